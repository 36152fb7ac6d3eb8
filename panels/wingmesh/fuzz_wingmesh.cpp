// wingmesh on fuzzed answers and component decks ("fort.99" unless the
// bytes name the file).
#include <cstddef>
#include <cstdint>

#include "program_fuzz.h"
#include "wingmesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(wingmesh, data, size, {"fort.99"});
  return 0;
}
