// thrustbatch on fuzzed answers and baseline decks.
#include <cstddef>
#include <cstdint>

#include "program_fuzz.h"
#include "thrustbatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(thrustbatch, data, size, {"base.inp", "baserw.inp"});
  return 0;
}
