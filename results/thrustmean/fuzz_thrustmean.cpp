// thrustmean on fuzzed answers and performance histories.
#include <cstddef>
#include <cstdint>

#include "program_fuzz.h"
#include "thrustmean.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(thrustmean, data, size, {"fort.2", "fort.8"});
  return 0;
}
