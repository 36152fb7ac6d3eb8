// harmband: sums, for every observer, the levels of a band of blade-passage
// harmonics out of noisepost's spectrum table, and writes the band level
// table, its contour point file and the peak levels of both rotor sides.
//
//   harmband [prefix] [lowest harmonic] [highest harmonic]
#pragma once

namespace tio {
class Io;
}

int harmband(tio::Io& io);
