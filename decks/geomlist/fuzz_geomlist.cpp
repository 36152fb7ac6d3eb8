// geomlist on fuzzed answers and blade geometry input files.
#include <cstddef>
#include <cstdint>

#include "geomlist.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks whether the input file is named as an argument.
  if (size == 0) return 0;
  std::vector<std::string> args;
  if (data[0] % 2 == 1) args = {"blade.inp"};
  suite_fuzz::run_program(geomlist, data + 1, size - 1, {"blade.inp"}, args);
  return 0;
}
