// bladeform on fuzzed answers and station tables.
#include <cstddef>
#include <cstdint>

#include "bladeform.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks whether the table is named as an argument.
  if (size == 0) return 0;
  std::vector<std::string> args;
  if (data[0] % 2 == 1) args = {"table.tab"};
  suite_fuzz::run_program(bladeform, data + 1, size - 1, {"table.tab"}, args);
  return 0;
}
