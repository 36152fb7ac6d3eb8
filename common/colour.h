// The value colour scale: blue, cyan, green, yellow and red at the band
// borders of four equal bands. All arithmetic is in single precision.
#pragma once

namespace tio {

struct RealColour {
  float r, g, b;
};

struct IntColour {
  int ir, ig, ib;
  int iflag;  // -1 below the range, +1 above it, 0 within
};

// The band mapping of a scale position t (0..1) to a colour, each border
// belonging to the upper band. A position below 0 is taken as 0, above 1
// as 1, and one that is not a number as 1 (red), so that every component
// stays within 0..1.
RealColour band_colour(float t);

// The colour of `value` between the limits `cmin` and `cmax`, as integers
// 0..255 truncated toward zero, with the range flag. A value or a limit
// that is not a number is flagged +1 with the red of t = 1, so that the
// caller paints it in its out-of-range colour; it never reaches an
// integer conversion.
IntColour colorize(float value, float cmin, float cmax);

}  // namespace tio
