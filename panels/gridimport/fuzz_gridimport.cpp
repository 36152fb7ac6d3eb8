// gridimport on a fuzzed conversion factor and grid file.
#include <cstddef>
#include <cstdint>

#include "gridimport.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(gridimport, data, size, {"input.grd", "outputpanel.inp"});
  return 0;
}
