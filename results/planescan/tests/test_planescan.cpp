/*
 * Tests planescan by running it in a fresh case directory with typed answers, then checking the
 * dialogue on standard output, the exit status and the "grid" file it leaves behind. All dimension
 * questions come first, then all range questions, and the closing line follows the last one.
 * Successful runs are compared against fixture files or literal text. Refusals also check which
 * lines of the grid file were already written and that no other file appears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "planescan.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

// Reads tests/fixtures/<name> under SUITE_TEST_DIR: the .ans answers fed to standard input, or the
// expected .grid file.
std::string fixture(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/" + name));
}

const std::string kCount = " Enter number of grids (Limit 100): ";
std::string dims_question(int g) {
  // The grid number is joined as plain text here; the hundred-grid test checks the program's
  // two-column form separately.
  return " Enter NX, NY for Grid " + std::to_string(g) + "\n (negative value to switch coordinate with Z): ";
}
const std::string kClosing = "  Scan plane input file is in file \"grid\"\n";

// Counts every entry in the case directory, so the refusal test can show that only the grid file
// is left.
int files_in(const CaseDir& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++n;
  }
  return n;
}

struct GridCase {
  std::string name;  // fixtures/<name>.ans answers, <name>.grid the oracle's file
  std::string out;
};

TEST(planescan_Grids, FilesAndDialoguesMatch) {
  const GridCase cases[] = {
      {"plain", kCount + dims_question(1) + " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 1: \n" + kClosing},
      // A negative NX: Z and Y vary at constant X; the dimension line
      // shows 3 and 2.
      {"switchx", kCount + dims_question(1) + " Enter ZMIN,ZMAX,YMIN,YMAX,X for Grid 1: \n" + kClosing},
      {"switchy", kCount + dims_question(1) + " Enter XMIN,XMAX,ZMIN,ZMAX,Y for Grid 1: \n" + kClosing},
      // Both negative: NX is switched, NY stays negative, no points.
      {"bothneg", kCount + dims_question(1) + " Enter ZMIN,ZMAX,YMIN,YMAX,X for Grid 1: \n" + kClosing},
      {"none", kCount + kClosing},
      // Six grids: a falling range, a typed -0 (written unsigned), tiny
      // negatives (-0.00000), grids without points that still take their
      // answers, one-point ranges at their minimum.
      {"mixed", kCount + dims_question(1) + dims_question(2) + dims_question(3) + dims_question(4) +
                    dims_question(5) + dims_question(6) + " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 1: " +
                    " Enter XMIN,XMAX,ZMIN,ZMAX,Y for Grid 2: " + " Enter ZMIN,ZMAX,YMIN,YMAX,X for Grid 3: " +
                    " Enter XMIN,XMAX,ZMIN,ZMAX,Y for Grid 4: " + " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 5: " +
                    " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 6: \n" + kClosing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    // A stale file much longer than any expected grid: an exact match below shows that the old
    // file is replaced whole, not overwritten in place.
    dir.put("grid", std::string(5000, 'x') + "\n");  // an older, longer grid file
    // Status, standard output, and the file left in the directory all come from the same run.
    const auto r = suite_test::run(planescan, fixture(c.name + ".ans"), {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(dir.get("grid"), fixture(c.name + ".grid"));
  }
}

TEST(planescan_Grids, SpecifiedPointOrder) {
  CaseDir dir;
  // Three X values over 0..10 step by (10-0)/(3-1) = 5, giving 0, 5 and 10. Two Y values give -5
  // and 5.
  ASSERT_EQ(suite_test::run(planescan, "1\n3 2\n0 10 -5 5 2\n", {}, dir.path()).status, 0);
  // X varies slowest and Y fastest. Counts are ten-column integers, and each point is three
  // 15-column fields with five decimals.
  EXPECT_EQ(dir.get("grid"),
            "         1\n"
            "         3         2\n"
            "        0.00000       -5.00000        2.00000\n"
            "        0.00000        5.00000        2.00000\n"
            "        5.00000       -5.00000        2.00000\n"
            "        5.00000        5.00000        2.00000\n"
            "       10.00000       -5.00000        2.00000\n"
            "       10.00000        5.00000        2.00000\n");
}

TEST(planescan_Grids, HundredGridsNumberTheLastWithAsterisks) {
  std::string input = "100\n";
  for (int g = 1; g <= 100; ++g) input += "1 1\n";
  for (int g = 1; g <= 100; ++g) input += std::to_string(g) + " 0 0 0 0\n";
  CaseDir dir;
  const auto r = suite_test::run(planescan, input, {}, dir.path());
  EXPECT_EQ(r.status, 0);
  // The grid number has two columns: 99 still fits, and 100 is shown as asterisks.
  EXPECT_NE(r.out.find(" Enter NX, NY for Grid99\n"), std::string::npos);
  EXPECT_NE(r.out.find(" Enter NX, NY for Grid**\n"), std::string::npos);
  EXPECT_NE(r.out.find(" Enter XMIN,XMAX,YMIN,YMAX,Z for Grid**: \n" + kClosing), std::string::npos);
  const std::string grid = dir.get("grid");
  EXPECT_EQ(grid.substr(0, 11), "       100\n");
  // Each size is a field width plus a newline: one 10-column count line, 100 dimension lines of
  // 2×10 columns, and 100 one-point lines of 3×15 columns, giving 11 + 2100 + 4600 = 6711.
  EXPECT_EQ(grid.size(), 11u + 100u * 21u + 100u * 46u);
  // A one-point range sits at its minimum, so grid 100's X is the 100 typed as its XMIN.
  EXPECT_EQ(grid.substr(grid.size() - 46), "      100.00000        0.00000        0.00000\n");
}

struct Refusal {
  std::string what;
  std::string input;
  int status;
  std::string out;
  std::string grid;  // the grid file left behind
};

TEST(planescan_Refusals, StatusMessageAndFileLeft) {
  const std::string older = "an older grid file\n";
  const Refusal cases[] = {
      // The count is refused before its line is written: the older file
      // stays whole.
      {"101 grids", "101\n", 1, kCount + "\n ??? The number of grids must be 0 to 100 ???\n", older},
      {"negative count", "-1\n", 1, kCount + "\n ??? The number of grids must be 0 to 100 ???\n", older},
      {"unreadable count", "many\n", 2, kCount, older},
      // Later refusals keep the lines written at once before them.
      {"dimension beyond the line", "2\n3 4\n-1000000000 2\n", 1,
       kCount + dims_question(1) + dims_question(2) + "\n ??? NX and NY must lie between -999999999 and 999999999 ???\n",
       "         2\n         3         4\n"},
      {"most negative integer", "1\n-2147483648 2\n", 1,
       kCount + dims_question(1) + "\n ??? NX and NY must lie between -999999999 and 999999999 ???\n",
       "         1\n"},
      {"range beyond the reals", "1\n2 2\n-3e38 3e38 0 1 0\n", 1,
       kCount + dims_question(1) + " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 1: \n"
                                   " ??? The ranges of Grid 1 reach beyond the real numbers ???\n",
       "         1\n         2         2\n"},
      // Coordinates beyond the point fields (nine digits before the point,
      // eight when negative) are refused before the grid's points.
      {"range beyond the point fields", "1\n3 2\n0 1e12 -5 5 2\n", 1,
       kCount + dims_question(1) + " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 1: \n"
                                   " X = 1.0000000E+12 (Grid 1) does not fit the 15-column X field of grid\n",
       "         1\n         3         2\n"},
      {"switched fixed coordinate", "1\n-3 2\n0 10 -5 5 -1e8\n", 1,
       kCount + dims_question(1) + " Enter ZMIN,ZMAX,YMIN,YMAX,X for Grid 1: \n"
                                   " X = -1.0000000E+08 (Grid 1) does not fit the 15-column X field of grid\n",
       "         1\n         3         2\n"},
      {"second grid's range end", "2\n1 1\n2 3\n0 0 0 0 0\n0 0 1 1e9 0\n", 1,
       kCount + dims_question(1) + dims_question(2) + " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 1: " +
           " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 2: \n"
           " Y = 1.0000000E+09 (Grid 2) does not fit the 15-column Y field of grid\n",
       "         2\n         1         1\n         2         3\n        0.00000        0.00000        0.00000\n"},
      {"unreadable range", "2\n1 1\n1 1\n0 0 0 0 0\nx\n", 2,
       kCount + dims_question(1) + dims_question(2) + " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 1: " +
           " Enter XMIN,XMAX,YMIN,YMAX,Z for Grid 2: ",
       "         2\n         1         1\n         1         1\n        0.00000        0.00000        0.00000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    // The short older file shows how much was replaced: intact for a count refusal, and otherwise
    // only the lines written before the refusal remain.
    dir.put("grid", older);
    const auto r = suite_test::run(planescan, c.input, {}, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(dir.get("grid"), c.grid);
    // Only the grid file may remain, with nothing else left in the directory.
    EXPECT_EQ(files_in(dir), 1);
  }
}

TEST(planescan_Grids, WidestCoordinatesThatFit) {
  // Nine digits before the point, eight when negative; a grid without
  // points takes any range.
  CaseDir dir;
  // Grid 2 has NX of 0, so it has no points and its 1e12 and 1e30 values are accepted.
  const auto r = suite_test::run(planescan, "2\n1 2\n0 5\n-99999992 0 0 999999936 0\n0 1e12 0 0 1e30\n", {},
                                 dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  // Nine digits, a point and five decimals fill all 15 columns, so adjacent fields touch with no
  // blank between them. A minus sign takes one of those columns.
  EXPECT_EQ(dir.get("grid"),
            "         2\n"
            "         1         2\n"
            "         0         5\n"
            "-99999992.00000        0.00000        0.00000\n"
            "-99999992.00000999999936.00000        0.00000\n");
}

TEST(planescan_Refusals, CountRefusedWithoutAnOlderFile) {
  CaseDir dir;
  // 500 is above the limit of 100, so this count is refused before any line is written.
  const auto r = suite_test::run(planescan, "500\n", {}, dir.path());
  EXPECT_EQ(r.status, 1);
  // With no older file present, the grid file reads as empty after a refused count.
  EXPECT_EQ(dir.get("grid"), "");
}

}  // namespace
