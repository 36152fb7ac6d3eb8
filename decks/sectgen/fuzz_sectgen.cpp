// sectgen on fuzzed answers and cross-section input files.
#include <cstddef>
#include <cstdint>

#include "program_fuzz.h"
#include "sectgen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the arguments: none, or a base name.
  if (size == 0) return 0;
  std::vector<std::string> args;
  if (data[0] % 2 == 1) args = {"new"};
  suite_fuzz::run_program(sectgen, data + 1, size - 1, {"old.inp", "newcs.inp"}, args);
  return 0;
}
