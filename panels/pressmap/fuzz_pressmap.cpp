// pressmap on fuzzed condensed pressure files, colour tables and options.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pressmap.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the options, so that every path is seen.
  if (size == 0) return 0;
  std::vector<std::string> args;
  switch (data[0] % 4) {
    case 0: args = {"-f", "cp"}; break;
    case 1: args = {"-c", "-f", "cp"}; break;
    case 2: args = {"-cl", "-0.5", "0.4", "-f", "cp"}; break;
    default: args = {"-r", "t", "-c", "-f", "cp"}; break;
  }
  suite_fuzz::run_program(pressmap, data + 1, size - 1, {"cp", "t"}, args);
  return 0;
}
