/*
 * Maps a value to an 8-bit RGB colour along band_colour's scale between cmin and cmax, with a flag
 * of -1, 0 or 1 for below, within or above the range.
 */
#include "colour.h"

#include <cmath>

namespace tio {

IntColour colorize(float value, float cmin, float cmax) {
  float t;
  int iflag;
  // A NaN anywhere takes the top colour and flag 1; equal limits take the bottom colour.
  if (std::isnan(value) || std::isnan(cmin) || std::isnan(cmax)) {
    t = 1.0f;
    iflag = 1;
  } else if (cmax == cmin) {
    t = 0.0f;
    iflag = 0;
  } else if (value < cmin) {
    t = 0.0f;
    iflag = -1;
  } else if (value > cmax) {
    t = 1.0f;
    iflag = 1;
  } else {
    t = (value - cmin) / (cmax - cmin);
    iflag = 0;
  }
  const RealColour c = band_colour(t);
  return {static_cast<int>(255.0f * c.r), static_cast<int>(255.0f * c.g),
          static_cast<int>(255.0f * c.b), iflag};
}

}  // namespace tio
