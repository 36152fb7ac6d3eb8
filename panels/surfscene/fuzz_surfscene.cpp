// surfscene on fuzzed answers and surface-panel files ("fort.97" unless the
// bytes name the file).
#include <cstddef>
#include <cstdint>

#include "program_fuzz.h"
#include "surfscene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(surfscene, data, size, {"fort.97"});
  return 0;
}
