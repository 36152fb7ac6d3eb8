/*
 * Runs domescan with its three console answers (radius, azimuth step, declination step) in a fresh
 * case directory and checks the console output and hemiscan.inp. It compares whole grids with
 * fixture files, then checks single lines at known offsets, the largest side count, refusals that
 * must leave an older file untouched, and the widest radius that fits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "domescan.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

std::string fixture(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/" + name));
}

// The prompts end without a newline, so a successful run prints all three on one line, then the
// closing line.
const std::string kDialogue =
    " In spherical coordinates enter \n"
    "   Radius (ft or m):    Azimuthal divisions (degs):    Declination divisions (degs): \n"
    "  Your file is in hemiscan.inp\n";

// Counting entries shows that a refused run creates no file besides those the test put there.
int files_in(const CaseDir& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++n;
  }
  return n;
}

struct GridCase {
  std::string folder;  // tests/fixtures/<folder>/hemiscan.inp, written by oracle/make_fixtures.sh
  std::string input;
};

TEST(domescan_Grid, FilesMatchTheOracle) {
  const GridCase cases[] = {
      // 6 x 7: the first point on the horizon at (R, 0, 0), the fourth the
      // zenith; the points of b = 0 carry exact zeros of either sign.
      {"r10_30_30", "10\n30\n30\n"},
      // 4 x 6: trunc(4.5) and trunc(6.0).
      {"r10_45_40", "10\n45\n40\n"},
      {"r7.5_22.5_15", "7.5\n22.5\n15\n"},
      // A negative step gives a negative count: the header only.
      {"r3_-60_50", "3\n-60\n50\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    CaseDir dir;
    // The older file is longer than any fixture, so a run that kept its tail would fail the
    // comparison.
    dir.put("hemiscan.inp", "an older grid, longer than the new one will be\n");
    const auto r = suite_test::run(domescan, c.input, {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kDialogue);
    EXPECT_EQ(dir.get("hemiscan.inp"), fixture(c.folder + "/hemiscan.inp"));
  }
}

TEST(domescan_Grid, SpecialPointsAndSigns) {
  CaseDir dir;
  ASSERT_EQ(suite_test::run(domescan, "10\n30\n30\n", {}, dir.path()).status, 0);
  // The header is 14 characters ("   1\n" plus the 9-character count line) and every point line is
  // 46, which the offsets below rely on.
  const std::string got = dir.get("hemiscan.inp");
  // Header, then the horizon point behind azimuth -180, with the tiny
  // negative values of sin and cos near their zeros kept as -0.00000.
  EXPECT_EQ(got.substr(0, 14 + 46 * 4),
            "   1\n"
            "   6   7\n"
            "       10.00000       -0.00000       -0.00000\n"
            "        8.66025       -0.00000        5.00000\n"
            "        5.00000       -0.00000        8.66025\n"
            "        0.00000        0.00000       10.00000\n");
}

TEST(domescan_Grid, LargestCountOnASide) {
  // 180 / 0.0180018 + 0.5 gives 9999 azimuths; one declination.
  CaseDir dir;
  // A declination step of 1000 leaves a single declination, so the file holds 9999 points.
  const auto r = suite_test::run(domescan, "1\n0.0180018\n1000\n", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  const std::string got = dir.get("hemiscan.inp");
  EXPECT_EQ(got.substr(0, 14), "   1\n9999   1\n");
  // 14 header characters plus 46 × 9999 point lines; any extra or wider line changes the size.
  EXPECT_EQ(got.size(), 14u + 46u * 9999u);
}

struct Refusal {
  std::string what;
  std::string input;
  std::string out_tail;
  int status;
};

TEST(domescan_Refusals, NothingWritten) {
  const std::string az = " In spherical coordinates enter \n   Radius (ft or m):    Azimuthal divisions (degs): \n";
  const std::string dec = " In spherical coordinates enter \n"
                          "   Radius (ft or m):    Azimuthal divisions (degs):    Declination divisions (degs): \n";
  // out_tail is the whole console output. An azimuth refusal comes before the declination prompt,
  // so those cases show only two prompts.
  const Refusal cases[] = {
      {"zero azimuth step", "10\n0\n30\n", az + " ??? Azimuthal divisions must not be 0 ???\n", 1},
      {"negative zero azimuth step", "10\n-0.0\n30\n", az + " ??? Azimuthal divisions must not be 0 ???\n", 1},
      {"zero declination step", "10\n30\n0\n", dec + " ??? Declination divisions must not be 0 ???\n", 1},
      {"10000 azimuths", "10\n0.018\n30\n", az + " ??? Azimuthal divisions give a point count outside -999 to 9999 ???\n",
       1},
      {"tiny azimuth step", "10\n1e-30\n30\n",
       az + " ??? Azimuthal divisions give a point count outside -999 to 9999 ???\n", 1},
      {"-1057 declinations", "10\n30\n-0.17\n",
       dec + " ??? Declination divisions give a point count outside -999 to 9999 ???\n", 1},
      // A radius whose points do not fit the grid file's fields (nine
      // digits before the point, eight when negative).
      {"radius beyond the point fields", "1e12\n30\n30\n",
       dec + " X = 1.0000000E+12 (point 1, radius 1.0000000E+12)\n"
             " does not fit the 15-column X field of hemiscan.inp\n",
       1},
      {"radius beyond the negative points", "5e8\n30\n30\n",
       dec + " X = -2.5000000E+08 (point 5, radius 5.0000000E+08)\n"
             " does not fit the 15-column X field of hemiscan.inp\n",
       1},
      {"unreadable radius", "ten\n30\n30\n", " In spherical coordinates enter \n   Radius (ft or m): ", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("hemiscan.inp", "an older grid\n");
    const auto r = suite_test::run(domescan, c.input, {}, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out_tail);
    // Every refusal comes before hemiscan.inp is opened, so the older content survives byte for
    // byte.
    EXPECT_EQ(dir.get("hemiscan.inp"), "an older grid\n");
    EXPECT_EQ(files_in(dir), 1);
  }
  // With no older file, an unreadable declination must leave the directory empty, and the failure
  // is reported on standard error with status 2.
  CaseDir dir;
  const auto r = suite_test::run(domescan, "10\n30\nnone\n", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: unreadable real, unit 5, file standard input\n");
  EXPECT_EQ(files_in(dir), 0);
}

TEST(domescan_Grid, WidestRadiusThatFits) {
  // Eight digits before the point hold the negative coordinates too.
  CaseDir dir;
  const auto r = suite_test::run(domescan, "99999992\n30\n30\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  // This is the first point line after the header. At this radius the float residues near the
  // zeros of sin and cos grow to several units, yet the negative values still fit their fields.
  EXPECT_EQ(dir.get("hemiscan.inp").substr(14, 46), " 99999992.00000       -8.74228       -4.37114\n");
}

}  // namespace
