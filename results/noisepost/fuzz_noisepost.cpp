// noisepost on fuzzed observer definitions and acoustic result files: the
// observer file, then the function files of the level, spectrum and metric
// kinds and a single-observer file, in that order unless the bytes name
// them.
#include <cstddef>
#include <cstdint>

#include "noisepost.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  suite_fuzz::run_program(noisepost, data, size,
                          {"torvaobs.inp", "OASPLdB.fn", "spl_spectrum.fn", "spl_SELdBA.fn", "OASPLdB.tec"});
  return 0;
}
