// gridimport: a multi-block structured surface grid in the PLOT3D
// whole-grid text layout (input.grd) as a surface-panel file
// (outputpanel.inp), scaled, turned into the simulation's axes and cleaned
// of coincident corners and collapsed cells.
#pragma once

#include "tio.h"

int gridimport(tio::Io& io);
