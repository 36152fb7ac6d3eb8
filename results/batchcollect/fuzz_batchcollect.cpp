// batchcollect on fuzzed case result, case parameter and collect files.
#include <cstddef>
#include <cstdint>

#include "batchcollect.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(batchcollect, data, size, {"fort.2", "fort.3", "collect"});
  return 0;
}
