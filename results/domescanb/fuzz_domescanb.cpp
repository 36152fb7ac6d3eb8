// domescanb on fuzzed answers.
#include <cstddef>
#include <cstdint>

#include "domescanb.h"
#include "program_fuzz.h"

// Returns 0 for every input, as the libFuzzer entry point requires.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(domescanb, data, size, {});
  return 0;
}
