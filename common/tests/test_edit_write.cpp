// Tables of single-value output edits: each row is a value, an edit and
// the exact characters written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "edit.h"

namespace {

using namespace tio::edit;

// Rows with these values check that a non-finite value fills its whole field with asterisks.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct IntCase {
  std::int32_t v;
  int w;
  const char* want;
};

// A value wider than w, counting its minus sign, fills all w columns with asterisks; narrower
// values are right-justified with blanks, and w of 0 writes just the digits and sign.
TEST(EditWrite, Integers) {
  const IntCase cases[] = {
      {0, 3, "  0"},
      {5, 1, "5"},
      {-5, 2, "-5"},
      {-5, 1, "*"},
      {1000, 3, "***"},
      {999, 3, "999"},
      {-12, 0, "-12"},
      {0, 0, "0"},
      {7, 12, "           7"},
      {2147483647, 10, "2147483647"},
      {-2147483647 - 1, 11, "-2147483648"},
      {-2147483647 - 1, 10, "**********"},
      {-2147483647 - 1, 0, "-2147483648"},
  };
  for (const auto& c : cases) {
    // The output starts with "|" so the comparison also shows that put_int appends to out rather
    // than replacing it.
    std::string out = "|";
    put_int(out, c.v, c.w);
    EXPECT_EQ(out, std::string("|") + c.want) << c.v << " I" << c.w;
  }
}

struct RealCase {
  double v;
  // k is the scale factor kP: under F it multiplies the value by 10^k before rounding, and under E
  // and G it sets how many digits stand before the point.
  int w, d, k;
  const char* want;
};

// Ties round away from zero, judged on the exact binary value, so 1.005 stays 1.00. The zero
// before the point is dropped only when the field has no room for it.
TEST(EditWrite, Fixed) {
  const RealCase cases[] = {
      {1.5, 6, 2, 0, "  1.50"},
      {-1.5, 6, 2, 0, " -1.50"},
      {0.5, 4, 3, 0, ".500"},        // no room for the zero
      {0.5, 5, 3, 0, "0.500"},
      {-0.5, 5, 3, 0, "-.500"},
      {-0.5, 4, 3, 0, "****"},
      {-0.00001, 6, 3, 0, "-0.000"},  // rounds to zero, keeps its sign
      {-0.0, 6, 3, 0, " 0.000"},      // negative zero has none
      {0.0, 6, 3, 0, " 0.000"},
      {0.125, 5, 2, 0, " 0.13"},      // exact tie: away from zero
      {-0.125, 5, 2, 0, "-0.13"},
      {0.375, 5, 2, 0, " 0.38"},
      {2.5, 3, 0, 0, " 3."},
      {-2.5, 3, 0, 0, "-3."},
      {0.4, 2, 0, 0, "0."},
      {0.4, 1, 0, 0, "*"},
      {1.005, 6, 2, 0, "  1.00"},     // 1.005 is below the tie in binary
      {12345.678, 8, 2, 0, "12345.68"},
      {12345.678, 7, 2, 0, "*******"},
      {1e300, 10, 2, 0, "**********"},
      {9.995, 6, 2, 0, "  9.99"},      // binary value just below 9.995
      {9.9951, 5, 2, 0, "10.00"},
      {0.015625, 7, 5, 0, "0.01563"},
      {1.5, 8, 2, 1, "   15.00"},     // scale factor: times ten
      {1.5, 8, 2, -1, "    0.15"},
      {1.25, 8, 3, -1, "   0.125"},
      {25.0, 6, 0, -1, "    3."},     // rounding left of the point
      {15.0, 6, 0, -2, "    0."},
      {50.0, 6, 0, -2, "    1."},
      {kInf, 6, 2, 0, "******"},
      {-kInf, 6, 2, 0, "******"},
      {kNaN, 6, 2, 0, "******"},
      {687990235.49107361, 25, 15, 0, "687990235.491073608398438"},  // a tie 21 digits long
      {0.1, 30, 27, 0, " 0.100000000000000005551115123"},
      {1.0, 0, 3, 0, "1.000"},        // minimal width
      {-0.25, 0, 2, 0, "-0.25"},
  };
  for (const auto& c : cases) {
    std::string out;
    put_f(out, c.v, c.w, c.d, c.k);
    EXPECT_EQ(out, c.want) << c.v << " " << c.k << "P,F" << c.w << "." << c.d;
  }
}

// With k=0 the form is 0.dddd and the zero is dropped when w is short. With k=2 there are two
// digits before the point and d-k+1 decimals, as in 10.000E-01 for d=4. With k=-1 there is one
// zero after the point and d-1 significant digits. Exponents beyond 99 drop the letter and take
// three digits. Long rows print the exact binary digits, up to 39 of them.
TEST(EditWrite, Exponent) {
  const RealCase cases[] = {
      {123.456, 12, 5, 1, " 1.23456E+02"},
      {0.0, 12, 5, 1, " 0.00000E+00"},
      {-0.0, 12, 5, 1, " 0.00000E+00"},
      {-123.456, 12, 5, 1, "-1.23456E+02"},
      {-123.456, 11, 5, 1, "***********"},
      {9.999996, 12, 5, 1, " 1.00000E+01"},  // carry into the exponent
      {1.0e-10, 12, 5, 1, " 1.00000E-10"},
      {1.0e100, 12, 5, 1, " 1.00000+100"},  // three exponent digits
      {1.0e-100, 12, 5, 1, " 1.00000-100"},
      {12345.0, 10, 4, 0, "0.1235E+05"},   // exact tie: away
      {12345.0, 9, 4, 0, ".1235E+05"},
      {12345.0, 8, 4, 0, "********"},
      {-12345.0, 10, 4, 0, "-.1235E+05"},
      {0.0, 10, 4, 0, "0.0000E+00"},
      {0.125, 9, 1, 1, "  1.3E-01"},
      {kNaN, 9, 1, 1, "*********"},
      {1.0, 12, 4, 2, "  10.000E-01"},
      {828945886314645.75, 24, 15, 1, "   8.289458863146458E+14"},  // a tie at 16 digits
      {0.1, 30, 22, 1, "  1.0000000000000000555112E-01"},
      {1e300, 12, 5, 1, " 1.00000+300"},
      {0.1, 45, 38, 1, " 1.00000000000000005551115123125782702118E-01"},  // 39 digits
      {0.1, 44, 37, 1, " 1.0000000000000000555111512312578270212E-01"},
      {2.5, 45, 39, 1, "2.500000000000000000000000000000000000000E+00"},
      {-1e-300, 12, 5, 1, "-1.00000-300"},
      {5e-324, 12, 5, 1, " 4.94066-324"},
      {1.0, 12, 4, -1, "  0.0100E+02"},
  };
  for (const auto& c : cases) {
    std::string out;
    put_e(out, c.v, c.w, c.d, c.k);
    EXPECT_EQ(out, c.want) << c.v << " " << c.k << "P,E" << c.w << "." << c.d;
  }
}

// The value is first rounded to d significant digits. If the result lies in [0.1, 10^d), it is
// written in F form with d significant digits and four trailing blanks in place of the exponent;
// otherwise E form is used. For example, 9999.5 with d=4 rounds to 10000 and goes to E, while
// 0.099996 rounds to 0.1000 and stays F. Under 1P an F-form value is written unscaled, and only
// the E form takes the scale.
TEST(EditWrite, General) {
  const RealCase cases[] = {
      {1.5, 12, 4, 0, "   1.500    "},
      {1234.0, 12, 4, 0, "   1234.    "},
      {0.0, 12, 4, 0, "   0.000    "},
      {-0.0, 12, 4, 0, "   0.000    "},
      {12345.0, 12, 4, 0, "  0.1235E+05"},
      {0.05, 12, 4, 0, "  0.5000E-01"},
      {0.1, 12, 4, 0, "  0.1000    "},
      {-0.1, 12, 4, 0, " -0.1000    "},
      {9999.4, 12, 4, 0, "   9999.    "},
      {9999.5, 12, 4, 0, "  0.1000E+05"},  // rounds up to 10^4: E form
      {0.099996, 12, 4, 0, "  0.1000    "},  // rounds up to 0.1: F form
      {0.099994, 12, 4, 0, "  0.9999E-01"},
      {1.0f, 15, 7, 0, "   1.000000    "},
      {123.456f, 15, 7, 0, "   123.4560    "},
      {-1.0e-5, 15, 7, 0, " -0.1000000E-04"},
      {0.99999994f, 15, 7, 0, "  0.9999999    "},
      {0.099999994f, 15, 7, 0, "  0.9999999E-01"},
      {12345.0, 12, 4, 1, "  1.2345E+04"},  // scale factor: E form only
      {1.5, 12, 4, 1, "   1.500    "},
      {kInf, 12, 4, 0, "************"},
      {1.5, 5, 4, 0, "*****"},
  };
  for (const auto& c : cases) {
    std::string out;
    put_g(out, c.v, c.w, c.d, c.k);
    EXPECT_EQ(out, c.want) << c.v << " " << c.k << "P,G" << c.w << "." << c.d;
  }
}

// Where gfortran 12 writes otherwise: the value is rounded exactly to d
// significant digits before the F or E form is chosen, and a negative zero
// has no sign.
TEST(EditWrite, ExactRoundingChoosesTheForm) {
  // Float literals widen to double exactly, so these rows round the float's exact value.
  // 0.99999994f rounds to 0.9999999 and stays in F form, while 0.099999994f still rounds below 0.1
  // and goes to E.
  const RealCase cases[] = {
      {0.99999994f, 15, 7, 0, "  0.9999999    "},
      {-0.99999994f, 15, 7, 0, " -0.9999999    "},
      {0.099999994f, 15, 7, 0, "  0.9999999E-01"},
      {999999.938f, 15, 7, 0, "   999999.9    "},
      {9.99999905f, 15, 7, 0, "   9.999999    "},
      {0.999949992f, 12, 4, 0, "  0.9999    "},
      {9.94999981f, 8, 2, 0, " 9.9    "},
      {10.0f, 15, 7, 0, "   10.00000    "},
      {1.0f, 15, 7, 0, "   1.000000    "},
      {-0.0, 15, 7, 0, "   0.000000    "},
      {-0.0, 12, 4, 1, "   0.000    "},
  };
  for (const auto& c : cases) {
    std::string out;
    put_g(out, c.v, c.w, c.d, c.k);
    EXPECT_EQ(out, c.want) << c.v << " " << c.k << "P,G" << c.w << "." << c.d;
  }
  // The calls append to one string with no separator, so the expected text is the four fields run
  // together; none of the negative zeros writes a minus sign.
  std::string out;
  put_f(out, -0.0, 6, 2, 0);
  put_e(out, -0.0, 12, 5, 1);
  put_e(out, -0.0, 10, 4, 0);
  put_int(out, 0, 3);
  EXPECT_EQ(out, "  0.00 0.00000E+000.0000E+00  0");
}

// Each value fills 15 columns. Values from 0.1 up to 1234567 take F form with seven significant
// digits and four trailing blanks. Zero, 0.01 and 12345678 take E form with one digit before the
// point and seven decimals. 0.01f shows as 9.9999998E-03, the digits of the float nearest 0.01.
TEST(EditWrite, FreeReal) {
  struct C {
    float v;
    const char* want;
  };
  const C cases[] = {
      {0.0f, "  0.0000000E+00"},
      {-0.0f, "  0.0000000E+00"},
      {1.5f, "   1.500000    "},
      {-1.5f, "  -1.500000    "},
      {0.1f, "  0.1000000    "},
      {1234567.0f, "   1234567.    "},
      {12345678.0f, "  1.2345678E+07"},
      {-12345678.0f, " -1.2345678E+07"},
      {0.01f, "  9.9999998E-03"},
      {1.0e-20f, "  9.9999997E-21"},  // the float nearest 1e-20,
      {std::numeric_limits<float>::infinity(), "***************"},
  };
  for (const auto& c : cases) {
    std::string out;
    put_free_real(out, c.v);
    EXPECT_EQ(out, c.want) << c.v;
  }
}

// Each value fills 24 columns. F rows show 15 significant digits and five trailing blanks. E rows
// show one digit before the point, 15 decimals and a three-digit exponent that keeps its letter
// even at -300. Zero, 0.01 and 1e15 all take the E form, and NaN fills the field with asterisks.
TEST(EditWrite, FreeDouble) {
  struct C {
    double v;
    const char* want;
  };
  const C cases[] = {
      {0.0, "  0.000000000000000E+000"},
      {1.5, "   1.50000000000000     "},
      {-1.5, "  -1.50000000000000     "},
      {0.1, "  0.100000000000000     "},
      {1.0e15, "  1.000000000000000E+015"},
      {-1.0e-300, " -1.000000000000000E-300"},
      {0.01, "  1.000000000000000E-002"},
      {kNaN, "************************"},
  };
  for (const auto& c : cases) {
    std::string out;
    put_free_double(out, c.v);
    EXPECT_EQ(out, c.want) << c.v;
  }
}

}  // namespace
