// The contour point file: the plotting package's ASCII point format with
// one ordered zone. Three header lines (variables, zone title, dimensions
// ending in F=POINT), then one point record per point, the I index running
// fastest, then J, then K.
//
// Each writer of the suite has its own header form; the point records are
// (6G12.4) for noisepost and harmband and (4G15.7) for diskcontour. The
// file is only ever written by the suite: its reader is the plotting
// package.
#pragma once

#include <span>

namespace tio {
class Io;
}

namespace contourfile {

enum class Form {
  // noisepost, tables with three acoustic values: X, Y, Z, Thickness,
  // Loading, Overall; header lines in column 1.
  NoisepostThree,
  // noisepost, tables with four acoustic values: X, Y, Z, Thickness,
  // Loading, Broadband, Overall; every point spans two lines.
  NoisepostFour,
  // harmband: X, Y, Z and the three band levels; header lines written in
  // free format, so each begins with one blank.
  Harmband,
  // diskcontour: X, Y, Z, VAL; I and J only.
  Diskcontour,
};

// The number of values of one point record of `form`.
int values_per_point(Form form);

// Writes the three header lines of `form` on `unit` with the zone's point
// counts; `k` is not used by the Diskcontour form.
void write_header(tio::Io& io, int unit, Form form, int i, int j, int k = 1);

// Writes one point record: `values` in the order of the variables line,
// values_per_point(form) of them.
void write_point(tio::Io& io, int unit, Form form, std::span<const float> values);

}  // namespace contourfile
