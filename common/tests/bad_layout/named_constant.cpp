// Must not compile: a named layout constant is checked as a literal is.
#include "tio.h"

constexpr tio::Layout kBad = "(' NSEG = ',I3";
