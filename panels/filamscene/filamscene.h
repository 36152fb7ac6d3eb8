// filamscene: a surface-panel file as a graphics model file on standard
// output, every panel an object of its own; on request coloured, with the
// panels on either side of each trailing edge standing out, and with flat
// green wake panels running from each trailing edge along the free stream.
#pragma once

#include "tio.h"

int filamscene(tio::Io& io);
