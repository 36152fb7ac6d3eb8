// surfscene: a surface-panel file fort.97 as the graphics model file fort.99
// (all panels, one object of polygons) and its node file fort.98 (node and
// normal filaments), the pair that the viewer opens together.
#pragma once

#include "tio.h"

int surfscene(tio::Io& io);
