// Free-format reading of arbitrary input, on the console and from a text:
// every input gives values or the layer's diagnostic, never a crash.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "tio.h"

// Inputs above 4096 bytes are skipped; the rest become one console stream, read by up to 64 rounds
// and then once as a text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::ostringstream out, err;
  tio::Io io(in, out, err, {}, ".");
  int i = 0, j = 0;
  float x = 0;
  double d = 0;
  std::string any, fixed8;
  for (int round = 0; round < 64; ++round) {
    try {
      bool more = true;
      // The rounds cycle through four kinds of read: free items, a fixed-width text with a double
      // and an integer, a whole line, and a layout. A false return stops the loop.
      switch (round % 4) {
        case 0: more = io.read_end(5, i, x, any); break;
        case 1: more = io.read_end(5, tio::fixed(fixed8, 8), d, j); break;
        case 2: more = io.read_line_end(5, any); break;
        default: more = io.read_fmt_end(5, "(I3,F6.2,A4)", i, x, any); break;
      }
      if (!more) break;
    } catch (const tio::RunEnd& e) {
      // Status 2 is the only ending a read may give; any other status traps.
      if (e.status != 2) __builtin_trap();
    }
    // Once read, the fixed(…, 8) text holds exactly eight characters; otherwise it stays empty.
    if (fixed8.size() != 0 && fixed8.size() != 8) __builtin_trap();
  }
  try {
    // substr keeps at most the first 200 bytes, and the whole input when it is shorter.
    io.read_text(std::string_view(input).substr(0, 200), i, x, any);
  } catch (const tio::RunEnd& e) {
    if (e.status != 2) __builtin_trap();
  }
  return 0;
}
