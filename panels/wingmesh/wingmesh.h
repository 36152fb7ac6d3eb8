// wingmesh: surface panels for wings, tails and blades from the component
// deck fort.99, written as the surface-panel file fort.98.
#pragma once

#include "tio.h"

int wingmesh(tio::Io& io);
