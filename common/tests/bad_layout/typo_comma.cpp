// Must not compile: the layout "(I3,,F5.2)" is refused by the layout parser.
#include "tio.h"

void bad_layout(tio::Io& io) { io.write(6, "(I3,,F5.2)", 1); }
