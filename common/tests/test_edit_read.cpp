// Tables of single-value input conversions: fields under Iw and Fw.d, and
// free-format values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "edit.h"

namespace {

using namespace tio::edit;

// Each row is an input text, whether the reader should accept it, and the value expected on
// success; v is never checked on rows that expect failure.
struct IntCase {
  const char* text;
  bool ok;
  std::int32_t v;
};

// A blank or empty field reads as zero, and blanks inside the digits are dropped. The full int32
// range is accepted and one past either end is refused. Tabs, points, trailing signs and a sign
// with no digits fail.
TEST(EditRead, IntegerField) {
  const IntCase cases[] = {
      {"     5", true, 5},
      {"      ", true, 0},
      {"", true, 0},
      {" -  12", true, -12},  // blanks anywhere are ignored
      {"1 2 3 ", true, 123},
      {"+7", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999", false, 0},
      {"1.0", false, 0},
      {"a*", false, 0},
      {"12-", false, 0},
      {"1\t2", false, 0},
      {"-", false, 0},
  };
  for (const auto& c : cases) {
    // v starts at -99 so that a reader which reports success without storing anything fails every
    // row whose expected value differs.
    std::int32_t v = -99;
    // The streamed text names the failing row, and the quotes make its blanks visible.
    EXPECT_EQ(get_int_field(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.v) << "'" << c.text << "'";
    }
  }
}

// Unlike the field reader, empty input fails here instead of reading zero, and any point or
// exponent makes the integer read fail; leading zeros are accepted.
TEST(EditRead, IntegerFree) {
  const IntCase cases[] = {
      {"5", true, 5},         {"-12", true, -12},     {"+3", true, 3},
      {"007", true, 7},       {"", false, 0},         {"-", false, 0},
      {"1.", false, 0},       {"1e3", false, 0},      {"2147483647", true, 2147483647},
      {"2147483648", false, 0}, {"-2147483648", true, -2147483647 - 1}, {"x", false, 0},
  };
  for (const auto& c : cases) {
    std::int32_t v = -99;
    EXPECT_EQ(get_int_free(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.v) << "'" << c.text << "'";
    }
  }
}

struct RealCase {
  const char* text;
  // d is the decimal count of Fw.d and is used only by the field readers; free-format rows pass 0.
  int d;
  bool ok;
  float v;
};

// With no point the digits are scaled by 10^-d: "  1250" with d=2 gives 1250 x 10^-2 = 12.5, and
// "15E1  " gives 0.15 x 10^1 = 1.5. A written point overrides d, as "12.5  " shows.
TEST(EditRead, RealField) {
  const RealCase cases[] = {
      {"  12  ", 2, true, 0.12f},  // implied decimal places
      {"  1250", 2, true, 12.5f},
      {"12.5  ", 2, true, 12.5f},
      {"  -1.5", 2, true, -1.5f},
      {"      ", 2, true, 0.0f},
      {"1.5E2 ", 2, true, 150.0f},
      {"1.5D-1", 2, true, 0.15f},
      {"1.5e+1", 2, true, 15.0f},
      {"1.5+1 ", 2, true, 15.0f},  // a bare sign starts the exponent
      {"1.5-1 ", 2, true, 0.15f},
      {"15E1  ", 2, true, 1.5f},   // implied places hold with an exponent
      {"1 2.5 ", 2, true, 12.5f},
      {"   .5 ", 2, true, 0.5f},
      {"   5. ", 2, true, 5.0f},
      {"0.1   ", 2, true, 0.1f},
      {"1.5Q2 ", 2, false, 0},
      {"1.5E  ", 2, false, 0},
      {"abc   ", 2, false, 0},
      {"1.2.3 ", 2, false, 0},
      {"  .   ", 2, true, 0.0f},   // a point or a sign alone reads as zero
      {"  -   ", 2, true, 0.0f},
      {" +.   ", 2, true, 0.0f},
      {" --1  ", 2, false, 0},
      {"1e    ", 2, false, 0},
      {"1e99  ", 2, false, 0},     // too large for a real
      {"1e-99 ", 2, true, 0.0f},   // too small: zero
  };
  for (const auto& c : cases) {
    float v = -99;
    EXPECT_EQ(get_real_field(c.text, c.d, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      // EXPECT_EQ on floats needs the exact expected float, not a tolerance, so rows like 0.1f
      // check that the nearest float is produced.
      EXPECT_EQ(v, c.v) << "'" << c.text << "'";
    }
  }
  // The double reader follows the same rules at double precision. "1e99" is too large for a float
  // but fits a double, and with no point d=2 still applies, giving 1e97.
  double dv = 0;
  EXPECT_TRUE(get_double_field("  1250", 2, dv));
  EXPECT_EQ(dv, 12.5);
  EXPECT_TRUE(get_double_field("0.1", 2, dv));
  EXPECT_EQ(dv, 0.1);
  EXPECT_TRUE(get_double_field("1e99", 2, dv));  // implied places here too
  EXPECT_EQ(dv, 1e97);
  EXPECT_TRUE(get_double_field("1.e99", 2, dv));
  EXPECT_EQ(dv, 1e99);
}

// Unlike fields, a lone point or sign fails here, a bare sign cannot start an exponent, and Q is
// an exponent letter. Overflow (1e39) fails, while underflow gives a zero that keeps its sign.
TEST(EditRead, RealFree) {
  const RealCase cases[] = {
      {"5", 0, true, 5.0f},       {"5.", 0, true, 5.0f},      {".5", 0, true, 0.5f},
      {"-.5", 0, true, -0.5f},    {"+2.5", 0, true, 2.5f},    {"1.5E2", 0, true, 150.0f},
      {"1.5e2", 0, true, 150.0f}, {"1.5D2", 0, true, 150.0f}, {"1.5d-2", 0, true, 0.015f},
      {"1.5Q2", 0, true, 150.0f}, {"1.5q+2", 0, true, 150.0f}, {"0.1", 0, true, 0.1f},
      {"1E5", 0, true, 1e5f},     {"", 0, false, 0},          {".", 0, false, 0},
      {"-", 0, false, 0},         {"1.5E", 0, false, 0},      {"1.5E+", 0, false, 0},
      {"1.5+2", 0, false, 0},     {"inf", 0, false, 0},       {"nan", 0, false, 0},
      {"1,5", 0, false, 0},       {"abc", 0, false, 0},       {"1.5x", 0, false, 0},
      {"1e39", 0, false, 0},      {"1e-50", 0, true, 0.0f},   {"-1e-50", 0, true, -0.0f},
      {"1.4e-45", 0, true, 1.4e-45f},
  };
  for (const auto& c : cases) {
    float v = -99;
    EXPECT_EQ(get_real_free(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.v) << "'" << c.text << "'";
      // EXPECT_EQ treats -0.0f and 0.0f as equal, so only this signbit check shows that "-1e-50"
      // reads as negative zero.
      EXPECT_EQ(std::signbit(v), std::signbit(c.v)) << "'" << c.text << "'";
    }
  }
}

TEST(EditRead, RealsAreConvertedStraightToFloat) {
  // 1.00000005960464477550 lies just above the midpoint between 1 and the
  // next float; through double it would round to the midpoint and then to
  // even (1.0). Straight to float it is the next float.
  float v = 0;
  // ASSERT stops the test on a failed read, so the comparison never looks at a stale v;
  // nextafter(1.0f, 2.0f) is the float just above 1.
  ASSERT_TRUE(get_real_free("1.00000005960464477550", v));
  EXPECT_EQ(v, std::nextafter(1.0f, 2.0f));
  ASSERT_TRUE(get_real_field("1.00000005960464477550", 2, v));
  EXPECT_EQ(v, std::nextafter(1.0f, 2.0f));
}

// With a D exponent, doubles reach 1e300, while 1D400 is beyond the double range and the read
// fails.
TEST(EditRead, DoubleFree) {
  double v = 0;
  EXPECT_TRUE(get_double_free("0.1", v));
  EXPECT_EQ(v, 0.1);
  EXPECT_TRUE(get_double_free("1D300", v));
  EXPECT_EQ(v, 1e300);
  EXPECT_FALSE(get_double_free("1D400", v));
  EXPECT_TRUE(get_double_free("-3", v));
  EXPECT_EQ(v, -3.0);
}

}  // namespace
