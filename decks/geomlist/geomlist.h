// geomlist: lists a blade geometry input file station by station. The file
// is read in the TORVA record order or the older PLENO order; the segment
// lengths, sweep, anhedral and twist increments are summed into station
// positions; a half wing can be mirrored into a full wing; the blade
// station table goes to the screen and to a file the user names.
#pragma once

#include "tio.h"

int geomlist(tio::Io& io);
