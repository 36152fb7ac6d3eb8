// The fields of the decks: which values fit their edit (the layer's own
// rounding at the edges of the field), how a value is shown, and the words
// of the refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "deckfield.h"
#include "testing/testing.h"

namespace {

using deckfield::Edit;

TEST(deckfield_fits, IntegersAtTheEdgesOfTheirField) {
  const struct {
    int v;
    Edit e;
    bool fits;
  } cases[] = {
      {999, deckfield::I(3), true},        {1000, deckfield::I(3), false},
      {-99, deckfield::I(3), true},        {-100, deckfield::I(3), false},
      {9, deckfield::I(1), true},          {10, deckfield::I(1), false},
      {-1, deckfield::I(1), false},        {0, deckfield::I(1), true},
      {999999999, deckfield::I(9), true},  {2147483647, deckfield::I(9), false},
      {-99999999, deckfield::I(9), true},  {-100000000, deckfield::I(9), false},
      {999999999, deckfield::I(3), false}, {std::numeric_limits<int>::min(), deckfield::I(11), true},
  };
  for (const auto& c : cases) EXPECT_EQ(deckfield::fits(c.v, c.e), c.fits) << c.v << " under I" << c.e.w;
}

TEST(deckfield_fits, RealsAtTheEdgesOfTheirFieldWithTheLayersRounding) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    Edit e;
    bool fits;
  } cases[] = {
      {9999999.999999, deckfield::F(14, 6), true},
      // Rounds up to 10000000.000000, one column too many.
      {9999999.9999995, deckfield::F(14, 6), false},
      {-999999.999999, deckfield::F(14, 6), true},
      {-1000000.0, deckfield::F(14, 6), false},
      {-1.0e8, deckfield::F(14, 6), false},
      {9999.999, deckfield::F(8, 3), true},
      {9999.9996, deckfield::F(8, 3), false},
      {-999.999, deckfield::F(8, 3), true},
      {-1000.0, deckfield::F(8, 3), false},
      {999.999, deckfield::F(7, 3), true},
      {1000.0, deckfield::F(7, 3), false},
      {9999999.0, deckfield::F(10, 2), true},
      {100000000.0, deckfield::F(10, 2), false},
      // Gw.d turns to its exponent form: every finite value fits.
      {3.0e38, deckfield::G(12, 4), true},
      {-1.0e-30, deckfield::G(12, 4), true},
      {nan, deckfield::F(14, 6), false},
      {inf, deckfield::G(12, 4), false},
      {-inf, deckfield::F(10, 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(deckfield::fits(c.v, c.e), c.fits) << c.v << " under w=" << c.e.w;
}

TEST(deckfield_shown, ValuesAsAMessageShowsThem) {
  EXPECT_EQ(deckfield::shown(999999999), "999999999");
  EXPECT_EQ(deckfield::shown(-12), "-12");
  EXPECT_EQ(deckfield::shown(2.0e7f), "2.0000000E+07");
  EXPECT_EQ(deckfield::shown(12345.0f), "12345.00");
  EXPECT_EQ(deckfield::shown(-100000008.0), "-100000008.000000");
  EXPECT_EQ(deckfield::shown(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(deckfield::shown(std::numeric_limits<double>::infinity()), "Inf");
  EXPECT_EQ(deckfield::shown(-std::numeric_limits<float>::infinity()), "-Inf");
}

// The first misfit in the order checked is kept, with its words; widths up
// to ten are spelled out.
TEST(deckfield_check, FirstMisfitAndItsMessage) {
  deckfield::Check check;
  check("NPSI", 72, deckfield::I(3));
  EXPECT_FALSE(check.first());
  check("NCUT", 999999999, deckfield::I(6), {}, " in deck/fwdrw.inp");
  check("NPSI", 1000, deckfield::I(3));
  ASSERT_TRUE(check.first());
  EXPECT_EQ(deckfield::message(*check.first(), "deck/tandemRMfile1.inp"),
            " NCUT = 999999999 in deck/fwdrw.inp does not fit the six-column NCUT field of deck/tandemRMfile1.inp");

  deckfield::Check reals;
  reals("TWSTGD(1)", -100000008.0, deckfield::F(14, 6), "TWSTGD");
  EXPECT_EQ(deckfield::message(*reals.first(), "the file"),
            " TWSTGD(1) = -100000008.000000 does not fit the 14-column TWSTGD field of the file");

  deckfield::Check floats;
  floats("AOVLAP", 1.0e9f, deckfield::F(10, 2));
  EXPECT_EQ(deckfield::message(*floats.first(), "heliRM.inp"),
            " AOVLAP = 1.0000000E+09 does not fit the ten-column AOVLAP field of heliRM.inp");
}

// The refusal: the message on the terminal, status 1; after a question
// whose line is still open, on the prompt's line or on a line of its own.
TEST(deckfield_check, RefusalEndsTheRunWithStatusOne) {
  const struct {
    tio::Program program;
    const char* out;
  } cases[] = {
      {[](tio::Io& io) -> int {
         io.write(6, "('Answer: ',$)");
         deckfield::Check check;
         check("NOWAKE", 12, deckfield::I(1));
         deckfield::refuse(io, *check.first(), "wingRM.inp");
       },
       "Answer:  NOWAKE = 12 does not fit the one-column NOWAKE field of wingRM.inp\n"},
      {[](tio::Io& io) -> int {
         io.write(6, "('Answer: ',$)");
         deckfield::Check check;
         check("NOWAKE", 12, deckfield::I(1));
         deckfield::refuse(io, *check.first(), "wingRM.inp", true);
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

}  // namespace
