#include <gtest/gtest.h>

#include <cmath>

#include "colour.h"

namespace {

struct ColourCase {
  float value, cmin, cmax;
  int ir, ig, ib, iflag;
};

TEST(Colour, ColorizeTable) {
  const float nan = std::nanf("");
  const ColourCase cases[] = {
      {5.0f, 1.0f, 1.0f, 0, 0, 255, 0},        // equal limits: blue, in range
      {-1e30f, 1.0f, 1.0f, 0, 0, 255, 0},
      {0.0f, 0.0f, 1.0f, 0, 0, 255, 0},        // a value at either limit is within
      {1.0f, 0.0f, 1.0f, 255, 0, 0, 0},
      {0.25f, 0.0f, 1.0f, 0, 255, 255, 0},     // borders take the band above
      {0.5f, 0.0f, 1.0f, 0, 255, 0, 0},
      {0.75f, 0.0f, 1.0f, 255, 255, 0, 0},
      {0.125f, 0.0f, 1.0f, 0, 127, 255, 0},    // truncation, not rounding
      {0.1f, 0.0f, 1.0f, 0, 102, 255, 0},
      {0.3f, 0.0f, 1.0f, 0, 255, 203, 0},      // single-precision ramp
      {-0.5f, 0.0f, 1.0f, 0, 0, 255, -1},      // below: blue, flagged
      {1.5f, 0.0f, 1.0f, 255, 0, 0, 1},        // above: red, flagged
      {0.5f, 1.0f, 0.0f, 0, 0, 255, -1},       // reversed limits flag everything
      {2.0f, 1.0f, 0.0f, 255, 0, 0, 1},
      {nan, 0.0f, 1.0f, 255, 0, 0, 1},         // not a number: flagged above
      {0.5f, nan, 1.0f, 255, 0, 0, 1},
      {0.5f, 0.0f, nan, 255, 0, 0, 1},
  };
  for (const auto& c : cases) {
    const tio::IntColour got = tio::colorize(c.value, c.cmin, c.cmax);
    EXPECT_EQ(got.ir, c.ir) << c.value << " in " << c.cmin << ".." << c.cmax;
    EXPECT_EQ(got.ig, c.ig) << c.value << " in " << c.cmin << ".." << c.cmax;
    EXPECT_EQ(got.ib, c.ib) << c.value << " in " << c.cmin << ".." << c.cmax;
    EXPECT_EQ(got.iflag, c.iflag) << c.value << " in " << c.cmin << ".." << c.cmax;
  }
}

TEST(Colour, BandColourAnchorsAndClamping) {
  const struct {
    float t, r, g, b;
  } cases[] = {{0.0f, 0, 0, 1}, {0.25f, 0, 1, 1}, {0.5f, 0, 1, 0}, {0.75f, 1, 1, 0}, {1.0f, 1, 0, 0},
               {-3.0f, 0, 0, 1}, {7.0f, 1, 0, 0}, {std::nanf(""), 1, 0, 0}};
  for (const auto& c : cases) {
    const tio::RealColour got = tio::band_colour(c.t);
    EXPECT_EQ(got.r, c.r) << c.t;
    EXPECT_EQ(got.g, c.g) << c.t;
    EXPECT_EQ(got.b, c.b) << c.t;
  }
}

}  // namespace
