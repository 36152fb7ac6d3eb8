// Must not compile: the layout "(Q4)" is refused by the layout parser.
#include "tio.h"

void bad_layout(tio::Io& io) { io.write(6, "(Q4)", 1); }
