// The numeric fields of the files other programs read: which values fit
// their edit (the layer's own rounding at the edges of the field), how a
// value is shown, the words of the refusal, and the refusal under a layout
// or in free format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "edit.h"
#include "fieldfit.h"
#include "testing/testing.h"

namespace {

using fieldfit::Edit;

TEST(fieldfit_fits, IntegersAtTheEdgesOfTheirField) {
  const struct {
    int v;
    Edit e;
    bool fits;
  } cases[] = {
      {999, fieldfit::I(3), true},        {1000, fieldfit::I(3), false},
      {-99, fieldfit::I(3), true},        {-100, fieldfit::I(3), false},
      {9, fieldfit::I(1), true},          {10, fieldfit::I(1), false},
      {-1, fieldfit::I(1), false},        {0, fieldfit::I(1), true},
      {999999999, fieldfit::I(9), true},  {2147483647, fieldfit::I(9), false},
      {-99999999, fieldfit::I(9), true},  {-100000000, fieldfit::I(9), false},
      {999999999, fieldfit::I(3), false}, {std::numeric_limits<int>::min(), fieldfit::I(11), true},
  };
  for (const auto& c : cases) EXPECT_EQ(fieldfit::fits(c.v, c.e), c.fits) << c.v << " under I" << c.e.w;
}

TEST(fieldfit_fits, RealsAtTheEdgesOfTheirFieldWithTheLayersRounding) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    Edit e;
    bool fits;
  } cases[] = {
      {9999999.999999, fieldfit::F(14, 6), true},
      // Rounds up to 10000000.000000, one column too many.
      {9999999.9999995, fieldfit::F(14, 6), false},
      {-999999.999999, fieldfit::F(14, 6), true},
      {-1000000.0, fieldfit::F(14, 6), false},
      {-1.0e8, fieldfit::F(14, 6), false},
      {9999.999, fieldfit::F(8, 3), true},
      {9999.9996, fieldfit::F(8, 3), false},
      {-999.999, fieldfit::F(8, 3), true},
      {-1000.0, fieldfit::F(8, 3), false},
      {999.999, fieldfit::F(7, 3), true},
      {1000.0, fieldfit::F(7, 3), false},
      {9999999.0, fieldfit::F(10, 2), true},
      {100000000.0, fieldfit::F(10, 2), false},
      // Gw.d turns to its exponent form: every finite value fits.
      {3.0e38, fieldfit::G(12, 4), true},
      {-1.0e-30, fieldfit::G(12, 4), true},
      {nan, fieldfit::F(14, 6), false},
      {inf, fieldfit::G(12, 4), false},
      {-inf, fieldfit::F(10, 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(fieldfit::fits(c.v, c.e), c.fits) << c.v << " under w=" << c.e.w;
}

TEST(fieldfit_shown, ValuesAsAMessageShowsThem) {
  EXPECT_EQ(fieldfit::shown(999999999), "999999999");
  EXPECT_EQ(fieldfit::shown(-12), "-12");
  EXPECT_EQ(fieldfit::shown(2.0e7f), "2.0000000E+07");
  EXPECT_EQ(fieldfit::shown(12345.0f), "12345.00");
  EXPECT_EQ(fieldfit::shown(-100000008.0), "-100000008.000000");
  EXPECT_EQ(fieldfit::shown(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(fieldfit::shown(std::numeric_limits<double>::infinity()), "Inf");
  EXPECT_EQ(fieldfit::shown(-std::numeric_limits<float>::infinity()), "-Inf");
}

// The first misfit in the order checked is kept, with its words; widths up
// to ten are spelled out.
TEST(fieldfit_check, FirstMisfitAndItsMessage) {
  fieldfit::Check check;
  check("NPSI", 72, fieldfit::I(3));
  EXPECT_FALSE(check.first());
  check("NCUT", 999999999, fieldfit::I(6), {}, " in deck/fwdrw.inp");
  check("NPSI", 1000, fieldfit::I(3));
  ASSERT_TRUE(check.first());
  EXPECT_EQ(fieldfit::message(*check.first(), "deck/tandemRMfile1.inp"),
            " NCUT = 999999999 in deck/fwdrw.inp does not fit the six-column NCUT field of deck/tandemRMfile1.inp");

  fieldfit::Check reals;
  reals("TWSTGD(1)", -100000008.0, fieldfit::F(14, 6), "TWSTGD");
  EXPECT_EQ(fieldfit::message(*reals.first(), "the file"),
            " TWSTGD(1) = -100000008.000000 does not fit the 14-column TWSTGD field of the file");

  fieldfit::Check floats;
  floats("AOVLAP", 1.0e9f, fieldfit::F(10, 2));
  EXPECT_EQ(fieldfit::message(*floats.first(), "heliRM.inp"),
            " AOVLAP = 1.0000000E+09 does not fit the ten-column AOVLAP field of heliRM.inp");
}

// The refusal: the message on the terminal, status 1; after a question
// whose line is still open, on the prompt's line or on a line of its own.
TEST(fieldfit_check, RefusalEndsTheRunWithStatusOne) {
  const struct {
    tio::Program program;
    const char* out;
  } cases[] = {
      {[](tio::Io& io) -> int {
         io.write(6, "('Answer: ',$)");
         fieldfit::Check check;
         check("NOWAKE", 12, fieldfit::I(1));
         fieldfit::refuse_layout(io, *check.first(), "wingRM.inp");
       },
       "Answer:  NOWAKE = 12 does not fit the one-column NOWAKE field of wingRM.inp\n"},
      {[](tio::Io& io) -> int {
         io.write(6, "('Answer: ',$)");
         fieldfit::Check check;
         check("NOWAKE", 12, fieldfit::I(1));
         fieldfit::refuse_layout(io, *check.first(), "wingRM.inp", true);
       },
       "Answer: \n NOWAKE = 12 does not fit the one-column NOWAKE field of wingRM.inp\n"},
  };
  for (const auto& c : cases) {
    suite_test::CaseDir dir;
    const auto r = suite_test::run(c.program, "", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

bool written_whole_f(double v, int w, int d) {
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
TEST(fieldfit_fits, RealFieldsAgreeWithTheWriterAtTheirEnds) {
  for (int w = 3; w <= 16; ++w) {
    for (int d = 0; d <= 8 && d <= w - 2; ++d) {
      for (int sign : {1, -1}) {
        const int digits = w - 1 - d - (sign < 0 ? 1 : 0);
        if (digits < 0 || digits > 38) continue;
        const float edge = static_cast<float>(sign * (std::pow(10.0, digits) - 0.5 * std::pow(10.0, -d)));
        float v = edge;
        for (int k = 0; k < 200; ++k) v = std::nextafter(v, 0.0f);
        for (int k = 0; k < 400; ++k, v = std::nextafter(v, sign * std::numeric_limits<float>::infinity()))
          ASSERT_EQ(fieldfit::fits(v, fieldfit::F(w, d)), written_whole_f(v, w, d))
              << v << " under F" << w << "." << d;
      }
    }
  }
}

// Values that stand clearly inside a field are taken without editing: on
// both sides of where that shortcut ends, and over a spread of magnitudes,
// the answer is the writer's.
TEST(fieldfit_fits, TheShortcutInsideAFieldAgreesWithTheWriter) {
  for (int w = 3; w <= 20; ++w) {
    for (int d = 0; d <= 8 && d <= w - 3; ++d) {
      for (int sign : {1, -1}) {
        const float bound = static_cast<float>(sign * (std::pow(10.0, w - d - 2) - 1.0));
        float v = bound;
        for (int k = 0; k < 100; ++k) v = std::nextafter(v, 0.0f);
        for (int k = 0; k < 200; ++k, v = std::nextafter(v, sign * std::numeric_limits<float>::infinity()))
          ASSERT_EQ(fieldfit::fits(v, fieldfit::F(w, d)), written_whole_f(v, w, d))
              << v << " under F" << w << "." << d;
        for (double m = 1e-3; m < 1e20; m *= 1.37) {
          const double x = sign * m;
          ASSERT_EQ(fieldfit::fits(x, fieldfit::F(w, d)), written_whole_f(x, w, d)) << x << " under F" << w << "." << d;
        }
      }
    }
  }
}

TEST(fieldfit_fits, FieldsOfTheResultsFiles) {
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
    EXPECT_EQ(fieldfit::fits(c.v, fieldfit::F(c.w, c.d)), c.fits) << c.v << " under F" << c.w << "." << c.d;
    EXPECT_EQ(written_whole_f(c.v, c.w, c.d), c.fits) << c.v << " under F" << c.w << "." << c.d;
  }
}

TEST(fieldfit_fits, IntegerFields) {
  const int values[] = {0,          9,          10,          -9,          -10,        99999,      100000,
                        -9999,      -10000,     999999999,   -99999999,   -100000000, 2147483647, -2147483647 - 1};
  for (int w : {1, 2, 3, 5, 9, 10}) {
    for (int v : values)
      EXPECT_EQ(fieldfit::fits(v, fieldfit::I(w)), written_whole_i(v, w)) << v << " under I" << w;
  }
}

TEST(fieldfit_message, NamesTheValueAndTheField) {
  EXPECT_EQ(fieldfit::shown(1e12f), "1.0000000E+12");
  EXPECT_EQ(fieldfit::shown(10000.0f), "10000.00");
  EXPECT_EQ(fieldfit::shown(-std::numeric_limits<float>::infinity()), "-Inf");
  EXPECT_EQ(fieldfit::shown(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(fieldfit::shown(-12), "-12");
  EXPECT_EQ(fieldfit::free_message("X", "1.0000000E+12", " (Grid 1)", 15, "X", "grid"),
            "X = 1.0000000E+12 (Grid 1) does not fit the 15-column X field of grid");
  EXPECT_EQ(fieldfit::free_message("NX", "999999999", "", 5, "I", "oaspldBtek.dat"),
            "NX = 999999999 does not fit the five-column I field of oaspldBtek.dat");
}

TEST(fieldfit_message, RefusalOnOneLineOrTwo) {
  suite_test::CaseDir dir;
  auto r = suite_test::run(
      [](tio::Io& io) -> int { fieldfit::refuse_free(io, "NX", "999999999", "", 5, "I", "oaspldBtek.dat"); }, "", {},
      dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, " NX = 999999999 does not fit the five-column I field of oaspldBtek.dat\n");
  // 80 columns with the leading blank: too long for one line.
  r = suite_test::run(
      [](tio::Io& io) -> int {
        fieldfit::refuse_free(io, "Thickness", "1.0000000E+08", " (observer 1, step 2)", 12, "Thickness",
                          "pressure.dat");
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            " Thickness = 1.0000000E+08 (observer 1, step 2)\n"
            " does not fit the 12-column Thickness field of pressure.dat\n");
  // 79 characters and the leading blank: one line; one more: two.
  r = suite_test::run(
      [](tio::Io& io) -> int { fieldfit::refuse_free(io, "X", "1.0000000E+12", "", 15, "X", std::string(23, 'g')); }, "",
      {}, dir.path());
  EXPECT_EQ(r.out, " X = 1.0000000E+12 does not fit the 15-column X field of " + std::string(23, 'g') + "\n");
  r = suite_test::run(
      [](tio::Io& io) -> int { fieldfit::refuse_free(io, "X", "1.0000000E+12", "", 15, "X", std::string(24, 'g')); }, "",
      {}, dir.path());
  EXPECT_EQ(r.out, " X = 1.0000000E+12\n does not fit the 15-column X field of " + std::string(24, 'g') + "\n");
}

}  // namespace
