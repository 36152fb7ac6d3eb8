// polyextract on a fuzzed model file; the first byte picks the arguments.
#include <cstddef>
#include <cstdint>

#include "polyextract.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> args;
  switch (data[0] % 3) {
    case 1: args = {"model.wvg"}; break;
    case 2: args = {"model.wvg", "panels.inp", "more"}; break;
    default: args = {"model.wvg", "panels.inp"}; break;
  }
  suite_fuzz::run_program(polyextract, data + 1, size - 1, {"model.wvg", "panels.inp"}, args);
  return 0;
}
