#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "domescanb.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

std::string fixture(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/" + name));
}

const std::string kDialogue =
    " In spherical coordinates enter \n"
    "   Radius (ft or m):    Azimuthal divisions (degs):    Declination divisions (degs): \n"
    "  Your file is in hemiscan.inp\n";

int files_in(const CaseDir& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++n;
  }
  return n;
}

struct GridCase {
  std::string folder;  // tests/fixtures/<folder>/, written by oracle/make_fixtures.sh
  std::string input;
};

TEST(domescanb_Grid, FilesAndListingsMatchTheOracle) {
  const GridCase cases[] = {
      // 5 x 3: closed rings, the last one five copies of the zenith.
      {"r10_90_45", "10\n90\n45\n"},
      // 37 x 19: 703 points, numbered within the listing's three columns.
      {"r10_10_5", "10\n10\n5\n"},
      // 25 x 46: 1150 points, asterisks in the number field from 1000 on.
      {"r10_15_2", "10\n15\n2\n"},
      // A negative declination count: the headers only.
      {"r100_45_-30", "100\n45\n-30\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    CaseDir dir;
    dir.put("hemiscan2.inp", "an older listing, longer than the new one will be\n");
    const auto r = suite_test::run(domescanb, c.input, {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kDialogue);
    EXPECT_EQ(dir.get("hemiscan.inp"), fixture(c.folder + "/hemiscan.inp"));
    EXPECT_EQ(dir.get("hemiscan2.inp"), fixture(c.folder + "/hemiscan2.inp"));
  }
}

TEST(domescanb_Grid, FirstRingAndZenith) {
  CaseDir dir;
  ASSERT_EQ(suite_test::run(domescanb, "10\n90\n45\n", {}, dir.path()).status, 0);
  const std::string grid = dir.get("hemiscan.inp");
  // The horizon ring starts at (-R, 0, 0) and closes on itself; the exact
  // zeros of either sign are written unsigned, the tiny negatives as -0.
  EXPECT_EQ(grid.substr(0, 14 + 46 * 5),
            "   1\n"
            "   5   3\n"
            "      -10.00000        0.00000       -0.00000\n"
            "        0.00000      -10.00000       -0.00000\n"
            "       10.00000        0.00000       -0.00000\n"
            "       -0.00000       10.00000       -0.00000\n"
            "      -10.00000       -0.00000       -0.00000\n");
  EXPECT_EQ(grid.substr(grid.size() - 46), "        0.00000        0.00000       10.00000\n");
  const std::string listing = dir.get("hemiscan2.inp");
  EXPECT_EQ(listing.substr(listing.size() - 79),
            " 15           0.00           0.00          10.00         360.00           0.00\n");
}

struct Refusal {
  std::string what;
  std::string input;
  std::string out;
  int status;
};

TEST(domescanb_Refusals, NothingWritten) {
  const std::string az = " In spherical coordinates enter \n   Radius (ft or m):    Azimuthal divisions (degs): \n";
  const std::string dec = " In spherical coordinates enter \n"
                          "   Radius (ft or m):    Azimuthal divisions (degs):    Declination divisions (degs): \n";
  const Refusal cases[] = {
      {"zero azimuth step", "10\n0\n30\n", az + " ??? Azimuthal divisions must not be 0 ???\n", 1},
      {"zero declination step", "10\n30\n0.0\n", dec + " ??? Declination divisions must not be 0 ???\n", 1},
      // trunc(360 / 0.036004 + 0.5) + 1 = 10000.
      {"10000 azimuths", "10\n0.036004\n30\n",
       az + " ??? Azimuthal divisions give a point count outside -999 to 9999 ???\n", 1},
      {"10000 declinations", "10\n30\n0.009\n",
       dec + " ??? Declination divisions give a point count outside -999 to 9999 ???\n", 1},
      // A radius whose points do not fit the grid file's fields (nine
      // digits before the point, eight when negative).
      {"radius beyond the point fields", "1e12\n30\n30\n",
       dec + " X = -1.0000000E+12 (point 1, radius 1.0000000E+12)\n"
             " does not fit the 15-column X field of hemiscan.inp\n",
       1},
      {"radius beyond the negative points", "5e8\n30\n30\n",
       dec + " X = -5.0000000E+08 (point 1, radius 5.0000000E+08)\n"
             " does not fit the 15-column X field of hemiscan.inp\n",
       1},
      {"-1198 azimuths", "10\n-0.3\n30\n",
       az + " ??? Azimuthal divisions give a point count outside -999 to 9999 ???\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("hemiscan.inp", "an older grid\n");
    dir.put("hemiscan2.inp", "an older listing\n");
    const auto r = suite_test::run(domescanb, c.input, {}, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(dir.get("hemiscan.inp"), "an older grid\n");
    EXPECT_EQ(dir.get("hemiscan2.inp"), "an older listing\n");
    EXPECT_EQ(files_in(dir), 2);
  }
}

TEST(domescanb_Grid, LargestCountsOnASide) {
  // trunc(360 / 0.03601 + 0.5) + 1 = 9998 azimuths on one ring.
  CaseDir dir;
  const auto r = suite_test::run(domescanb, "1\n0.03601\n1000\n", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.get("hemiscan.inp").substr(0, 14), "   1\n9998   1\n");
}

TEST(domescanb_Grid, WidestRadiusThatFits) {
  // Eight digits before the point hold the negative coordinates too.
  CaseDir dir;
  const auto r = suite_test::run(domescanb, "99999992\n30\n30\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(dir.get("hemiscan.inp").substr(14, 46), "-99999992.00000        0.00000       -4.37114\n");
  // The listing's wider fields hold the same points.
  EXPECT_EQ(dir.get("hemiscan2.inp").substr(14, 79),
            "  1   -99999992.00           0.00          -4.37           0.00         -90.00\n");
}

}  // namespace
