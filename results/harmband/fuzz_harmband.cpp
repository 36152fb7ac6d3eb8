// harmband on fuzzed answers, arguments and tables.
#include <cstddef>
#include <cstdint>

#include "harmband.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the arguments, so that every naming branch is seen.
  if (size == 0) return 0;
  std::vector<std::string> args;
  switch (data[0] % 4) {
    case 1: args = {"case"}; break;
    case 2: args = {"case", "2"}; break;
    case 3: args = {"case", "1", "3"}; break;
    default: break;
  }
  suite_fuzz::run_program(harmband, data + 1, size - 1, {"oaspldB.dat", "spl_spectrum.dat"}, args);
  return 0;
}
