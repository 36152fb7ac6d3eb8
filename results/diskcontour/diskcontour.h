// diskcontour: turns a rotor-disk data file (one row per azimuth, one
// column per radial station r/R) into a contour point file of the plotting
// package, each table point placed on the disk plane.
//
//   diskcontour name        reads name.dat, writes nametek.dat
//   diskcontour name.dat    the same
#pragma once

namespace tio {
class Io;
}

int diskcontour(tio::Io& io);
