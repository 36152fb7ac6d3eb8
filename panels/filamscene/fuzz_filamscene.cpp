// filamscene on fuzzed panel files, colour tables and options.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "filamscene.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the options, so that every path is seen.
  if (size == 0) return 0;
  std::vector<std::string> args;
  switch (data[0] % 6) {
    case 0: args = {"-f", "p"}; break;
    case 1: args = {"-c", "-f", "p", "-w"}; break;
    case 2: args = {"-cl", "0.5", "2", "-f", "p", "-w"}; break;
    case 3: args = {"-r", "t", "-c", "-f", "p"}; break;
    case 4: args = {"-f", "p", "-w"}; break;
    default: args = {"-cl", "-1", "1", "-r", "t", "-f", "p"}; break;
  }
  suite_fuzz::run_program(filamscene, data + 1, size - 1, {"p", "t"}, args);
  return 0;
}
