// sectgen: a cross-section input file with a new twist, scaled to another
// blade and converted between English and MKS units, written as
// <base>cs.inp with its plot table <base>cs.inp.dat.
#pragma once

namespace tio {
class Io;
}

int sectgen(tio::Io& io);
