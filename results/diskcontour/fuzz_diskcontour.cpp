// diskcontour on fuzzed arguments, rotor-disk tables and answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "diskcontour.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the argument, so that every naming branch is seen.
  if (size == 0) return 0;
  std::vector<std::string> args;
  switch (data[0] % 5) {
    case 1: args = {"rotor"}; break;
    case 2: args = {"rotor.dat"}; break;
    case 3: args = {"dat"}; break;
    case 4: args = {" "}; break;
    default: break;
  }
  suite_fuzz::run_program(diskcontour, data + 1, size - 1, {"rotor.dat", "dat"}, args);
  return 0;
}
