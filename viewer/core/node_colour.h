// The colour of a node at scale position t (0..1): the value colour
// scale's band mapping (tio::band_colour), to the bit, computed without
// branches. Node values lie anywhere in their range, where the scale's
// tests of the band, taken as branches, would be mispredicted for most
// nodes. Each component is one of 0, 1, u and 1 - u, with u the position
// within the band times 4: the very operations of the scale, in its order.
#pragma once

#include "scene.h"

namespace trelvix {

inline Colour node_colour(float t) {
  t = t < 1.0f ? t : 1.0f;  // above the range or not a number: red
  t = t < 0.0f ? 0.0f : t;
  int band = int(4.0f * t);  // exact: 4t is a float; each border starts its band
  band = band < 3 ? band : 3;
  const float u = (t - 0.25f * float(band)) * 4.0f;  // the difference is exact
  const float values[4] = {0.0f, 1.0f, u, 1.0f - u};
  static constexpr unsigned char kRed[4] = {0, 0, 2, 1}, kGreen[4] = {2, 1, 1, 3}, kBlue[4] = {1, 3, 0, 0};
  return Colour{values[kRed[band]], values[kGreen[band]], values[kBlue[band]]};
}

}  // namespace trelvix
