// sectconv on fuzzed answers and CS table files.
#include <cstddef>
#include <cstdint>

#include "program_fuzz.h"
#include "sectconv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(sectconv, data, size, {"table.txt", "csfile.inp"});
  return 0;
}
