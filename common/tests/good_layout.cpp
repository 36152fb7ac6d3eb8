// Must compile: the twin of the sources under bad_layout/ with sound
// layouts, so that their failing proves the layouts' check.
#include "tio.h"

void good_layout(tio::Io& io) {
  io.write(6, "(I3,F5.2)", 1, 2.0f);
  io.write(6, "(2(I3,F5.2))", 1, 2.0f);
  constexpr tio::Layout kNamed = "(' NSEG = ',I3)";
  io.write(6, kNamed, 3);
}
