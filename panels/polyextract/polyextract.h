// polyextract: the polygons of a graphics model file back into a
// surface-panel file; `polyextract infile outfile`.
#pragma once

#include "tio.h"

int polyextract(tio::Io& io);
