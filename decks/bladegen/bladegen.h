// bladegen: builds a straight blade's geometry input file from a few
// answers: segment count, radius, cutout, a chord law (constant, or tapered
// from a chosen r/R with a chosen power), a twist law (linear rotor twist,
// or propeller twist from a pitch), one thickness/chord value and the
// number of spanwise divisions. The file is named after a prefix and
// "bg.inp"; for a tapered chord or propeller twist the chord and twist
// against r/R are printed for plotting.
#pragma once

#include "tio.h"

int bladegen(tio::Io& io);
