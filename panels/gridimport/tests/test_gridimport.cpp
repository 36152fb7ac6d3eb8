// gridimport: whole panel files and dialogues for a grid in the exporter's
// layout, the scratch file, refusals and the layer's diagnostics with the
// files each run leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gridimport.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

std::string data(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/data/" + name));
}

// The names of the files in the case folder.
std::set<std::string> files(const CaseDir& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
  return names;
}

const std::string kPrompt = "Enter conversion factor: ";

// The exporter's layout: a block's values on one long line, lower-case
// exponents. The grid holds the 3 x 2 x 1 block whose first point (1, 2, 3)
// becomes (-2, 4, -6) under the factor 2; a 3 x 3 x 2 block whose second
// plane is read past; a block of size 1; one of IDM 1; and single cells
// with two consecutive coincident corners, coincident first and last
// corners, coincident opposite corners, collapsed to a line, collapsed to
// a point, and two corners 1E-7 apart that the first file's seven digits
// make one. The expected files were written by bench/twin.f90, a
// single-precision program of our own compiled with gfortran (round
// compatible).
TEST(gridimport_Convert, ExporterLayoutMatchesTheOracle) {
  CaseDir dir;
  dir.put("input.grd", data("exporter.grd"));
  const auto r = suite_test::run(gridimport, "2\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, data("exporter.out"));
  EXPECT_EQ(dir.get("outputpanel.inp"), data("exporter.panels"));
  EXPECT_EQ(dir.get("input.grd"), data("exporter.grd"));
  EXPECT_EQ(files(dir), (std::set<std::string>{"input.grd", "outputpanel.inp"}));
}

TEST(gridimport_Convert, SmallGrids) {
  struct Case {
    const char* what;
    std::string factor, grid, out, panels;
  };
  const Case cases[] = {
      {"no block", "1", "0\n", kPrompt + " you are done\n", "       0\n"},
      // A coordinate of 5.0E-7 is written as 0 in the end; the first file
      // holds it. Words after the dimensions and after the last z are passed
      // over; the values run over lines.
      {"a cell",
       "1.0",
       "1\n2 2 1 block one\n0 1 0 1\n0 0 1 1,\n5.0E-7 0 0 -5.0e-7 and words\n",
       kPrompt + " you are done\n",
       "       1\n"
       "       4\n"
       "   0.000000       0.000000       0.000000    \n"
       "  -1.000000       0.000000       0.000000    \n"
       "  -1.000000       1.000000       0.000000    \n"
       "   0.000000       1.000000       0.000000    \n"},
      // A slash ends the block's read: the coordinates it leaves are 0,
      // and the next block begins on the next line.
      {"a slash",
       "1.0",
       "2\n2 2 1\n2 2 1\n0 1 0 1 0 0 1 1 / 7 7\n0 1 0 1\n0 0 1 1\n0 0 0 0\n",
       kPrompt + " you are done\n",
       "       2\n"
       "       4\n"
       "   0.000000       0.000000       0.000000    \n"
       "  -1.000000       0.000000       0.000000    \n"
       "  -1.000000       1.000000       0.000000    \n"
       "   0.000000       1.000000       0.000000    \n"
       "       4\n"
       "   0.000000       0.000000       0.000000    \n"
       "  -1.000000       0.000000       0.000000    \n"
       "  -1.000000       1.000000       0.000000    \n"
       "   0.000000       1.000000       0.000000    \n"},
      // Every cell of a block collapsed: removal lines in phase-1 order.
      {"all removed", "3", "1\n3 2 1\n0 0 0 0 0 0\n0 0 0 1 1 1\n0 0 0 0 0 0\n",
       kPrompt + " Removing panel       1.  It has only 2 vertices\n" +
           " Removing panel       2.  It has only 2 vertices\n you are done\n",
       "       0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("input.grd", c.grid);
    // An older panel file is replaced.
    dir.put("outputpanel.inp", std::string(5000, 'x') + "\n");
    const auto r = suite_test::run(gridimport, c.factor + "\n", {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(dir.get("outputpanel.inp"), c.panels);
    EXPECT_EQ(files(dir), (std::set<std::string>{"input.grd", "outputpanel.inp"}));
  }
}

// The scratch file never takes the name of a file that is there: neither
// the classic name nor the first name the run would choose is touched.
TEST(gridimport_Scratch, NameOfItsOwnAndRemoved) {
  CaseDir dir;
  dir.put("input.grd", "1\n2 2 1\n0 1 0 1\n0 0 1 1\n0 0 0 0\n");
  const std::string first = "xyzzy." + std::to_string(::getpid()) + ".1.inp";
  dir.put("xyzzy.inp", "a user's file\n");
  dir.put(first, "another user's file\n");
  const auto r = suite_test::run(gridimport, "1\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("xyzzy.inp"), "a user's file\n");
  EXPECT_EQ(dir.get(first), "another user's file\n");
  EXPECT_EQ(files(dir), (std::set<std::string>{"input.grd", "outputpanel.inp", "xyzzy.inp", first}));
  EXPECT_EQ(dir.get("outputpanel.inp").substr(0, 18), "       1\n       4\n");
}

// A run that fails while the scratch file is written (here: the file size
// limit lets the first panel file through but not the scratch file, whose
// corner lines are longer) leaves no scratch file behind; the first panel
// file stays complete.
TEST(gridimport_Scratch, RemovedWhenTheRunFails) {
  CaseDir dir;
  // 40 x 50 cells: the first file 9 + 190 * 2000 bytes, the scratch file
  // 9 + 193 * 2000; the limit, 372 KiB, lies between them.
  std::ostringstream grid;
  grid << "1\n41 51 1\n";
  for (int c = 0; c < 3; ++c) {
    for (int j = 0; j < 51; ++j) {
      for (int i = 0; i < 41; ++i) grid << (c == 0 ? i : c == 1 ? j : i * j) << ' ';
      grid << '\n';
    }
  }
  dir.put("input.grd", grid.str());
  const std::string exe = std::string(SUITE_BIN_DIR) + "/panels/gridimport/gridimport";
  const auto r = suite_test::run_binary("/bin/bash", "1\n", {"-c", "ulimit -f 372; trap '' XFSZ; exec " + exe},
                                        dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, kPrompt);
  EXPECT_EQ(r.err.rfind("error: file cannot be written, unit 98, file xyzzy.", 0), 0u) << r.err;
  EXPECT_EQ(files(dir), (std::set<std::string>{"input.grd", "outputpanel.inp"}));
  EXPECT_EQ(dir.get("outputpanel.inp").size(), 9u + 190u * 2000u);
}

// Refusals: status 1, the message, and nothing written: an older panel
// file stays as it was.
TEST(gridimport_Refusals, BeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    std::string factor, grid, message;
  };
  const Case cases[] = {
      {"a dimension of 0", "1", "2\n2 2 1\n0 3 1\n0 0 0 0 0 0 0 0 0 0 0 0\n",
       " Block 2: IDM, JDM, KDM =       0       3       1; each must be 1 or more\n"},
      {"a negative dimension", "1", "1\n2 2 -1\n", " Block 1: IDM, JDM, KDM =       2       2      -1; each must be 1 or more\n"},
      {"a missing dimension", "1", "1\n2 2 /\n", " Block 1: IDM, JDM, KDM =       2       2       0; each must be 1 or more\n"},
      {"a negative block count", "1", "-1\n", " The block count NBLK =      -1 is negative\n"},
      {"a grid larger than its file", "1", "1\n1000 1000 1\n1 2 3 4\n",
       " Block 1: IDM, JDM, KDM =    1000    1000       1; input.grd is too short to hold its points\n"},
      {"too many panels", "1", "1\n10001 10001 1\n",
       " The grid gives more than 99999999 panels, the most the panel count field holds\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("input.grd", c.grid);
    dir.put("outputpanel.inp", "an older panel file\n");
    const auto r = suite_test::run(gridimport, c.factor + "\n", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kPrompt + c.message);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.get("outputpanel.inp"), "an older panel file\n");
    EXPECT_EQ(files(dir), (std::set<std::string>{"input.grd", "outputpanel.inp"}));
  }
}

// A factor that takes a coordinate out of the single-precision range is
// refused at its block; the blocks before it stay written.
TEST(gridimport_Refusals, CoordinateOutOfRange) {
  CaseDir dir;
  dir.put("input.grd", "2\n2 2 1\n2 2 1\n0 1 0 1 0 0 1 1 0 0 0 0\n0 1 0 1 0 0 1 1 0 0 0 1e10\n");
  const auto r = suite_test::run(gridimport, "1e30\n", {}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kPrompt + " Block 2: a coordinate times the conversion factor is out of range\n");
  EXPECT_EQ(dir.get("outputpanel.inp"),
            "       2\n"
            "       4\n"
            "   0.000000       0.000000       0.000000     -0.1000000E+31   0.000000       0.000000    "
            " -0.1000000E+31  0.1000000E+31   0.000000       0.000000      0.1000000E+31   0.000000    \n");
  EXPECT_EQ(files(dir), (std::set<std::string>{"input.grd", "outputpanel.inp"}));
}

// The layer's diagnostics: status 2, what was written so far stays, no
// scratch file.
TEST(gridimport_Diagnostics, MissingShortAndUnreadableGrids) {
  struct Case {
    const char* what;
    bool has_grid;
    std::string grid, err, panels;
  };
  const Case cases[] = {
      // The open creates the grid file empty; nothing is written.
      {"no grid file", false, "", "error: end of file, unit 99, file input.grd\n", ""},
      {"a grid that ends early", true, "2\n3 2 1\n2 2 1\n0 1 2 0 1 2\n0 0 0 1 1 1\n0 0 0 0 0 0\n1 2\n",
       "error: end of file, unit 99, file input.grd\n",
       "       3\n"
       "       4\n"
       "   0.000000       0.000000       0.000000      -1.000000       0.000000       0.000000    "
       "  -1.000000       1.000000       0.000000       0.000000       1.000000       0.000000    \n"
       "       4\n"
       "  -1.000000       0.000000       0.000000      -2.000000       0.000000       0.000000    "
       "  -2.000000       1.000000       0.000000      -1.000000       1.000000       0.000000    \n"},
      {"an unreadable value", true, "1\n2 2 1\n0 1 0 x1\n", "error: unreadable real, unit 99, file input.grd\n",
       "       1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    if (c.has_grid) dir.put("input.grd", c.grid);
    const auto r = suite_test::run(gridimport, "1\n", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, kPrompt);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(dir.get("input.grd"), c.grid);
    EXPECT_EQ(dir.get("outputpanel.inp"), c.panels);
    EXPECT_EQ(files(dir), (std::set<std::string>{"input.grd", "outputpanel.inp"}));
  }
}

}  // namespace
