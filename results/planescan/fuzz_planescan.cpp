// planescan on fuzzed answers.
#include <cstddef>
#include <cstdint>

#include "planescan.h"
#include "program_fuzz.h"

// Runs planescan with each fuzz input as its answers; always returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(planescan, data, size, {});
  return 0;
}
