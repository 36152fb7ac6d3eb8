/*
 * Checks the field tests of datafield against the text the editor actually writes, since a field
 * of asterisks is what the tests exist to prevent. Real fields are probed densely around both ends
 * of every width up to 16 and decimals up to 8, then at the fields the results files use. Integer
 * fields, the shown forms of values, and the one- or two-line refusal message follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "datafield.h"
#include "edit.h"
#include "testing/testing.h"

namespace {

// The writer fills an overflowing field with asterisks, so their absence means the value was
// written whole.
bool written_whole_f(float v, int w, int d) {
  std::string s;
  tio::edit::put_f(s, v, w, d, 0);
  return s.find('*') == std::string::npos;
}

bool written_whole_i(int v, int w) {
  std::string s;
  tio::edit::put_int(s, v, w);
  return s.find('*') == std::string::npos;
}

// Around each end of a field, a few hundred neighbouring values: the test
// agrees with the writer on every one of them.
TEST(datafield_Fits, RealFieldsAgreeWithTheWriterAtTheirEnds) {
  // Decimals stop at w - 2, leaving at least the point and one more column.
  for (int w = 3; w <= 16; ++w) {
    for (int d = 0; d <= 8 && d <= w - 2; ++d) {
      for (int sign : {1, -1}) {
        const int digits = w - 1 - d - (sign < 0 ? 1 : 0);
        // Past 38 digits the edge exceeds the largest float, about 3.4e38.
        if (digits < 0 || digits > 38) continue;
        // For F7.1 and a positive sign: digits = 7 - 1 - 1 = 5, so the edge is 99999.95, rounded
        // to the nearest float.
        const float edge = static_cast<float>(sign * (std::pow(10.0, digits) - 0.5 * std::pow(10.0, -d)));
        float v = edge;
        // Start 200 floats inside the edge, then step 400 floats outward across it, so both sides
        // are covered.
        for (int k = 0; k < 200; ++k) v = std::nextafter(v, 0.0f);
        for (int k = 0; k < 400; ++k, v = std::nextafter(v, sign * std::numeric_limits<float>::infinity()))
          ASSERT_EQ(datafield::fits_f(v, w, d), written_whole_f(v, w, d)) << v << " under F" << w << "." << d;
      }
    }
  }
}

// Each case is checked against both fits_f and the writer. For F15.5, digits = 15 - 1 - 5 = 9:
// 999999936 is the largest float below 1e9, so it fits while 1e9 does not.
TEST(datafield_Fits, FieldsOfTheResultsFiles) {
  struct Case {
    float v;
    int w, d;
    bool fits;
  };
  const Case cases[] = {
      // F15.5 of the grid files: nine digits, eight when negative.
      {999999936.0f, 15, 5, true},
      {1e9f, 15, 5, false},
      {-99999992.0f, 15, 5, true},
      {-1e8f, 15, 5, false},
      // F12.4 of the time histories, F12.2 and F13.2 of the spectra.
      {9999999.0f, 12, 4, true},
      {1e7f, 12, 4, false},
      {-999999.9375f, 12, 4, true},
      {-1e6f, 12, 4, false},
      {-99999992.0f, 12, 2, true},
      {-1e8f, 12, 2, false},
      {9999998976.0f, 13, 2, true},
      {1e10f, 13, 2, false},
      // F7.2 of the trim line, F7.1 of the collect line.
      {9999.99f, 7, 2, true},
      {9999.995f, 7, 2, false},
      {-999.99f, 7, 2, true},
      {-1000.0f, 7, 2, false},
      {99999.9f, 7, 1, true},
      {123456.0f, 7, 1, false},
      // A negative value that rounds to zero keeps its sign and fits.
      {-1e-9f, 7, 1, true},
      {std::numeric_limits<float>::quiet_NaN(), 15, 5, false},
      {std::numeric_limits<float>::infinity(), 15, 5, false},
      {-std::numeric_limits<float>::infinity(), 15, 5, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(datafield::fits_f(c.v, c.w, c.d), c.fits) << c.v << " under F" << c.w << "." << c.d;
    EXPECT_EQ(written_whole_f(c.v, c.w, c.d), c.fits) << c.v << " under F" << c.w << "." << c.d;
  }
}

// For I10, 2147483647 is below 10^10 and fits, but -2147483648 is not above -10^9 and needs eleven
// columns.
TEST(datafield_Fits, IntegerFields) {
  const int values[] = {0,          9,          10,          -9,          -10,        99999,      100000,
                        -9999,      -10000,     999999999,   -99999999,   -100000000, 2147483647, -2147483647 - 1};
  for (int w : {1, 2, 3, 5, 9, 10}) {
    for (int v : values) EXPECT_EQ(datafield::fits_int(v, w), written_whole_i(v, w)) << v << " under I" << w;
  }
}

// Large reals show in E form, others in F form, each without the free-format blanks.
TEST(datafield_Message, NamesTheValueAndTheField) {
  EXPECT_EQ(datafield::shown(1e12f), "1.0000000E+12");
  EXPECT_EQ(datafield::shown(10000.0f), "10000.00");
  EXPECT_EQ(datafield::shown(-std::numeric_limits<float>::infinity()), "-Inf");
  EXPECT_EQ(datafield::shown(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(datafield::shown(-12), "-12");
  EXPECT_EQ(datafield::message("X", "1.0000000E+12", " (Grid 1)", 15, "X", "grid"),
            "X = 1.0000000E+12 (Grid 1) does not fit the 15-column X field of grid");
  // Widths up to ten are spelled out, so 5 reads "five" where 15 stays in figures.
  EXPECT_EQ(datafield::message("NX", "999999999", "", 5, "I", "oaspldBtek.dat"),
            "NX = 999999999 does not fit the five-column I field of oaspldBtek.dat");
}

// refuse never returns, so the lambda needs no return statement.
TEST(datafield_Message, RefusalOnOneLineOrTwo) {
  suite_test::CaseDir dir;
  auto r = suite_test::run(
      [](tio::Io& io) -> int { datafield::refuse(io, "NX", "999999999", "", 5, "I", "oaspldBtek.dat"); }, "", {},
      dir.path());
  EXPECT_EQ(r.status, 1);
  // 69 characters with the leading blank: one line.
  EXPECT_EQ(r.out, " NX = 999999999 does not fit the five-column I field of oaspldBtek.dat\n");
  // 80 columns with the leading blank: too long for one line.
  r = suite_test::run(
      [](tio::Io& io) -> int {
        datafield::refuse(io, "Thickness", "1.0000000E+08", " (observer 1, step 2)", 12, "Thickness",
                          "pressure.dat");
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            " Thickness = 1.0000000E+08 (observer 1, step 2)\n"
            " does not fit the 12-column Thickness field of pressure.dat\n");
  // 79 characters and the leading blank: one line; one more: two.
  r = suite_test::run(
      [](tio::Io& io) -> int { datafield::refuse(io, "X", "1.0000000E+12", "", 15, "X", std::string(23, 'g')); }, "",
      {}, dir.path());
  EXPECT_EQ(r.out, " X = 1.0000000E+12 does not fit the 15-column X field of " + std::string(23, 'g') + "\n");
  r = suite_test::run(
      [](tio::Io& io) -> int { datafield::refuse(io, "X", "1.0000000E+12", "", 15, "X", std::string(24, 'g')); }, "",
      {}, dir.path());
  EXPECT_EQ(r.out, " X = 1.0000000E+12\n does not fit the 15-column X field of " + std::string(24, 'g') + "\n");
}

}  // namespace
