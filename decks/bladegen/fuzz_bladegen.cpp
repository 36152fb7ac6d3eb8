// bladegen on fuzzed answers.
#include <cstddef>
#include <cstdint>

#include "bladegen.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks whether the prefix comes as an argument.
  if (size == 0) return 0;
  std::vector<std::string> args;
  if (data[0] % 2 == 1) args = {"fz"};
  suite_fuzz::run_program(bladegen, data + 1, size - 1, {}, args);
  return 0;
}
