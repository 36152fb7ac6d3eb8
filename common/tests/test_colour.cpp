#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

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

// The band mapping as the four bands state it, taken as branches: the
// arithmetic form must give the same bits on every position.
tio::RealColour bands_by_branches(float t) {
  if (std::isnan(t) || t > 1.0f) t = 1.0f;
  if (t < 0.0f) t = 0.0f;
  if (t < 0.25f) return {0.0f, 4.0f * t, 1.0f};
  if (t < 0.5f) return {0.0f, 1.0f, 1.0f - (t - 0.25f) * 4.0f};
  if (t < 0.75f) return {(t - 0.5f) * 4.0f, 1.0f, 0.0f};
  return {1.0f, 1.0f - (t - 0.75f) * 4.0f, 0.0f};
}

bool same_bits(float t) {
  const tio::RealColour want = bands_by_branches(t), got = tio::band_colour(t);
  return std::bit_cast<std::uint32_t>(got.r) == std::bit_cast<std::uint32_t>(want.r) &&
         std::bit_cast<std::uint32_t>(got.g) == std::bit_cast<std::uint32_t>(want.g) &&
         std::bit_cast<std::uint32_t>(got.b) == std::bit_cast<std::uint32_t>(want.b);
}

TEST(Colour, BandColourIsTheFourBandsToTheBit) {
  // Every 251st float from 0 to 1.25 and its negative, every float near
  // the band borders, and positions outside the range.
  const std::uint32_t top = std::bit_cast<std::uint32_t>(1.25f);
  for (std::uint32_t u = 0; u <= top; u += 251) {
    ASSERT_TRUE(same_bits(std::bit_cast<float>(u))) << std::bit_cast<float>(u);
    ASSERT_TRUE(same_bits(-std::bit_cast<float>(u))) << -std::bit_cast<float>(u);
  }
  for (float border : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    float below = border, above = border;
    for (int i = 0; i < 20000; ++i) {
      below = std::nextafter(below, -1.0f);
      above = std::nextafter(above, 2.0f);
      ASSERT_TRUE(same_bits(below)) << below;
      ASSERT_TRUE(same_bits(above)) << above;
    }
    ASSERT_TRUE(same_bits(border)) << border;
  }
  for (float t : {-0.0f, 2.0f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                  -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()})
    EXPECT_TRUE(same_bits(t)) << t;
}

}  // namespace
