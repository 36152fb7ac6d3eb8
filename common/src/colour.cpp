#include "colour.h"

#include <cmath>

namespace tio {

RealColour band_colour(float t) {
  if (std::isnan(t) || t > 1.0f) t = 1.0f;
  if (t < 0.0f) t = 0.0f;
  if (t < 0.25f) return {0.0f, 4.0f * t, 1.0f};
  if (t < 0.5f) return {0.0f, 1.0f, 1.0f - (t - 0.25f) * 4.0f};
  if (t < 0.75f) return {(t - 0.5f) * 4.0f, 1.0f, 0.0f};
  return {1.0f, 1.0f - (t - 0.75f) * 4.0f, 0.0f};
}

IntColour colorize(float value, float cmin, float cmax) {
  float t;
  int iflag;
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
