// deckport on fuzzed answers and decks: the RC input file, an RW input file
// and a blade geometry input file (named "case.inp", "rw.inp" and "bg.inp"
// unless the bytes name them).
#include <cstddef>
#include <cstdint>

#include "deckport.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(deckport, data, size, {"case.inp", "rw.inp", "bg.inp"});
  return 0;
}
