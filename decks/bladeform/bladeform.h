// bladeform: turns a table of blade or wing stations, in one of six column
// layouts, into a blade geometry input file. Long tables are thinned to at
// most 51 stations; the stations are checked (tip r/R of 1, r/R against
// r over the tip radius, r/R increasing, quarter chord against the leading
// edge and chord); a half wing can be mirrored into a full wing and
// centred; the segments, root point and spanwise divisions are derived and
// the file written. All arithmetic is in double precision.
#pragma once

#include "tio.h"

int bladeform(tio::Io& io);
