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
// belonging to the upper band:
//   t < 0.25:          r = 0,              g = 4t,               b = 1
//   0.25 <= t < 0.5:   r = 0,              g = 1,                b = 1 - (t - 0.25)·4
//   0.5 <= t < 0.75:   r = (t - 0.5)·4,    g = 1,                b = 0
//   t >= 0.75:         r = 1,              g = 1 - (t - 0.75)·4, b = 0
// A position below 0 is taken as 0, above 1 as 1, and one that is not a
// number as 1 (red), so that every component stays within 0..1.
//
// The viewer colours millions of nodes whose positions fall anywhere in
// the range, where tests of the band taken as branches would mostly be
// mispredicted; so the band is found by arithmetic instead. Each component
// is one of 0, 1, u and 1 - u, with u = (t - band border)·4: the very
// operations above, in their order, so the result is the same to the bit.
inline RealColour band_colour(float t) {
  t = t < 1.0f ? t : 1.0f;  // above the range or not a number: red
  t = t < 0.0f ? 0.0f : t;
  int band = static_cast<int>(4.0f * t);  // exact: 4t is a float; each border starts its band
  band = band < 3 ? band : 3;
  const float u = (t - 0.25f * static_cast<float>(band)) * 4.0f;  // the difference is exact
  const float values[4] = {0.0f, 1.0f, u, 1.0f - u};
  static constexpr unsigned char kRed[4] = {0, 0, 2, 1}, kGreen[4] = {2, 1, 1, 3}, kBlue[4] = {1, 3, 0, 0};
  return {values[kRed[band]], values[kGreen[band]], values[kBlue[band]]};
}

// The colour of `value` between the limits `cmin` and `cmax`, as integers
// 0..255 truncated toward zero, with the range flag. A value or a limit
// that is not a number is flagged +1 with the red of t = 1, so that the
// caller paints it in its out-of-range colour; it never reaches an
// integer conversion.
IntColour colorize(float value, float cmin, float cmax);

}  // namespace tio
