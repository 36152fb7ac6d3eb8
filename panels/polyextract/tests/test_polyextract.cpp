// polyextract: whole panel files and dialogues for the statement forms,
// round trips from surfscene's and filamscene's models, refusals and the
// layer's diagnostics with the files each run leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "filamscene.h"
#include "polyextract.h"
#include "surfscene.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

std::string data(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/data/" + name));
}

std::set<std::string> files(const CaseDir& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
  return names;
}

std::string dialogue(int n) {
  const std::string count = std::to_string(n);
  return " Reading input file...\n polygons found:" + std::string(12 - count.size(), ' ') + count +
         "\n Writing output file...\n";
}

TEST(polyextract_Extract, StatementForms) {
  struct Case {
    const char* what;
    std::string model;
    int npoly;
    std::string panels;
  };
  const std::string tri =
      "       3\n"
      "   1.000000       2.000000       3.000000    \n"
      "   4.000000       5.000000       6.000000    \n"
      "  -7.000000       8.500000      0.1000000E-05\n";
  const std::string tri_lines = "1 2 3\n4,5,6\n-7 8.5 1e-6\n";
  const Case cases[] = {
      {"no polygons", "object\nline 2\n0 0 0\n1 1 1\nvortex 1\n0 0 0 1 1 1 0.5\nend_object\n", 0, "       0\n"},
      {"poly3dn, as surfscene writes it", "object\npoly3dn  3\n" + tri_lines + "end_object \n", 1, "       1\n" + tri},
      {"poly3d, as filamscene writes it", "object\ncolor  255    0    0\npoly3d  3\n" + tri_lines, 1,
       "       1\n" + tri},
      {"polygon", "polygon 3\n" + tri_lines, 1, "       1\n" + tri},
      // The count is the first integer of the field: a normal after it,
      // or characters past column 18, are not part of it.
      {"polygon with a normal", "polygon 3 0 0 1\n" + tri_lines, 1, "       1\n" + tri},
      {"a count followed by more", "poly3d  3      987654321\n" + tri_lines, 1, "       1\n" + tri},
      {"one leading blank", " poly3dn  3\n" + tri_lines, 1, "       1\n" + tri},
      {"two leading blanks", "  poly3dn  3\n" + tri_lines, 0, "       0\n"},
      // Capitals are no statement: it and its vertex lines are passed over.
      {"capitals", "POLYGON 3\n" + tri_lines + "POLY3D 3\n" + tri_lines, 0, "       0\n"},
      // Six values on a vertex line (position and normal) give three.
      {"vertex normals", "poly3d  2\n0 0 0 0 0 1\n1 2 3 4 5 6 polygon 4\n", 1,
       "       1\n"
       "       2\n"
       "   0.000000       0.000000       0.000000    \n"
       "   1.000000       2.000000       3.000000    \n"},
      {"no count", "poly3d\npolygon\npoly3dn\n", 3, "       3\n       0\n       0\n       0\n"},
      {"CR LF lines", "object\r\npoly3d  3\r\n1 2 3\r\n4 5 6\r\n-7 8.5 1e-6\r\nend_object\r\n", 1, "       1\n" + tri},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("in.wvg", c.model);
    dir.put("out.inp", std::string(300, 'x') + "\n");
    const auto r = suite_test::run(polyextract, "", {"in.wvg", "out.inp", "more"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, dialogue(c.npoly));
    EXPECT_EQ(dir.get("out.inp"), c.panels);
  }
}

// A vertex line with "polyline" in it is a vertex line: its first value is
// unreadable, so the run ends with the layer's diagnostic instead.
TEST(polyextract_Extract, VertexLineIsNeverAStatement) {
  CaseDir dir;
  dir.put("in.wvg", "poly3d  1\npolyline 1 1 1\n");
  const auto r = suite_test::run(polyextract, "", {"in.wvg", "out.inp"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: unreadable real, unit 10, file in.wvg\n");
  EXPECT_FALSE(dir.has("out.inp"));
}

// surfscene's model of a panel file gives that panel file back, byte for
// byte, and surfscene's model of the result is the same model.
TEST(polyextract_RoundTrip, FromSurfscene) {
  const std::string panels =
      "       3\n"
      "       4\n"
      "   0.000000       0.000000       0.000000    \n"
      "   2.000000       0.000000       0.000000    \n"
      "   2.000000       2.000000      0.1250000    \n"
      "   0.000000       2.000000      0.1250000    \n"
      "       3\n"
      "  0.1234567E-03  -1234.567       3.000000    \n"
      "   3.000000       0.000000       1.000000    \n"
      "   0.000000       3.000000       12345.67    \n"
      "       4\n"
      "  -1.500000      0.5000000E+08 -0.2500000    \n"
      "  -1.000000       1.000000     -0.2500000    \n"
      "  -1.000000       2.000000     -0.2500000    \n"
      "  -1.500000       3.000000     -0.2500000    \n";
  CaseDir dir;
  dir.put("fort.97", panels);
  ASSERT_EQ(suite_test::run(surfscene, "0\n0\n", {}, dir.path()).status, 0);
  const std::string model = dir.get("fort.99");
  const auto r = suite_test::run(polyextract, "", {"fort.99", "back.inp"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, dialogue(3));
  EXPECT_EQ(dir.get("back.inp"), panels);

  dir.put("fort.97", dir.get("back.inp"));
  ASSERT_EQ(suite_test::run(surfscene, "0\n0\n", {}, dir.path()).status, 0);
  EXPECT_EQ(dir.get("fort.99"), model);
}

// filamscene's model: an empty leading object, each panel an object with
// its colour, the corners under (3(1P,E12.5,TR1)), and a green wake panel.
// Every polygon, the wake panel too, becomes a panel, in file order.
TEST(polyextract_RoundTrip, FromFilamsceneModel) {
  CaseDir dir;
  dir.put("wing.wvg", data("filamscene.wvg"));
  const auto r = suite_test::run(polyextract, "", {"wing.wvg", "wing.inp"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, dialogue(4));
  EXPECT_EQ(dir.get("wing.inp"),
            "       4\n"
            "       4\n"
            "   0.000000       0.000000       0.000000    \n"
            "   1.500000       0.000000       0.000000    \n"
            "   1.500000       2.250000      0.1250000    \n"
            "   0.000000       2.250000      0.1250000    \n"
            "       3\n"
            "   1.500000       0.000000       0.000000    \n"
            "   3.000000     -0.5000000      -1.250000    \n"
            "   1.500000       2.250000      0.1250000    \n"
            "       4\n"
            "   3.000000     -0.5000000      -1.250000    \n"
            "   4.750000     -0.5000000      -1.250000    \n"
            "   4.750000       1.000000      -1.250000    \n"
            "   3.000000       1.000000      -1.250000    \n"
            "       4\n"
            "   1.500000       0.000000       0.000000    \n"
            "   1.500000       2.250000      0.1250000    \n"
            "  -1.250000       2.250000      0.1250000    \n"
            "  -1.250000       0.000000       0.000000    \n");
}

// filamscene's model as filamscene writes it today: the panels come back
// as they were (their values need no more than six digits, as filamscene
// writes them), the wake panel after them.
TEST(polyextract_RoundTrip, FromFilamscene) {
  const std::string panels =
      "       2\n"
      "       4\n"
      "   0.000000       0.000000       0.000000    \n"
      "   10.00000       0.000000       0.000000    \n"
      "   10.00000       0.000000       1.000000    \n"
      "   0.000000       0.000000       1.000000    \n"
      "       3\n"
      "  0.1234560E-03  -1234.560       3.000000    \n"
      "   3.000000     -0.2500000       1.000000    \n"
      "   0.000000       3.000000       12345.60    \n";
  const std::string wake =
      "       4\n"
      "   10.00000       0.000000       0.000000    \n"
      "   10.00000       0.000000       1.000000    \n"
      "   10.00000       7.200000       10.60000    \n"
      "   10.00000       7.200000       9.600000    \n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input, back;
  };
  const Case cases[] = {
      {"coloured, no wake", {"-f", "p", "-c"}, panels, panels},
      {"a trailing edge and its wake",
       {"-f", "p", "-c", "-w"},
       panels + "1\n1 1\n10 0 0 10 0 1\n0 3 4\n",
       "       3\n" + panels.substr(9) + wake},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("p", c.input);
    const auto f = suite_test::run(filamscene, "", c.args, dir.path());
    ASSERT_EQ(f.status, 0) << f.err;
    dir.put("model.wvg", f.out);
    const auto r = suite_test::run(polyextract, "", {"model.wvg", "back.inp"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, dialogue(c.args.size() == 3 ? 2 : 3));
    EXPECT_EQ(dir.get("back.inp"), c.back);
  }
}

// Refusals: status 1, the message on standard output, the output file not
// opened (an older one stays as it was).
TEST(polyextract_Refusals, UsageKeywordAndCounts) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string model, out;
  };
  const std::string read = " Reading input file...\n";
  const Case cases[] = {
      {"no arguments", {}, "poly3d  0\n", " usage: polyextract infile outfile\n"},
      {"one argument", {"in.wvg"}, "poly3d  0\n", " usage: polyextract infile outfile\n"},
      {"a blank argument", {"in.wvg", " "}, "poly3d  0\n", " usage: polyextract infile outfile\n"},
      {"a blank input name", {" ", "out.inp"}, "poly3d  0\n", " usage: polyextract infile outfile\n"},
      {"a blank output name", {"in.wvg", "", "more"}, "poly3d  0\n", " usage: polyextract infile outfile\n"},
      {"polyline", {"in.wvg", "out.inp"}, "poly3d  0\n polyline 2\n",
       read + " poly key word format error\n 12345678\n polyline\n"},
      {"poly", {"in.wvg", "out.inp"}, "poly\n", read + " poly key word format error\n 12345678\n poly    \n"},
      {"a negative count", {"in.wvg", "out.inp"}, "object\npoly3d  1\n1 2 3\n\npolygon -2\n",
       read + " Vertex count -2 below 0 on line 5\n"},
      {"five vertices", {"in.wvg", "out.inp"}, "poly3dn  5\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n",
       read + " Polygon on line 1 has 5 vertices; a panel has at most 4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("in.wvg", c.model);
    dir.put("out.inp", "an older panel file\n");
    const auto r = suite_test::run(polyextract, "", c.args, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.get("out.inp"), "an older panel file\n");
    EXPECT_EQ(files(dir), (std::set<std::string>{"in.wvg", "out.inp"}));
  }
}

// The layer's diagnostics: status 2, the output file not opened.
TEST(polyextract_Diagnostics, MissingShortAndUnreadable) {
  struct Case {
    const char* what;
    std::string model, err;
  };
  const Case cases[] = {
      {"no input file", "", "error: file not found, unit 10, file in.wvg\n"},
      {"an input without end", "/dev/urandom", "error: file is not a regular file, unit 10, file in.wvg\n"},
      {"ends inside the vertex lines", "poly3d  3\n0 0 0\n1 1 1\n", "error: end of file, unit 10, file in.wvg\n"},
      {"an unreadable count", "poly3d  x3\n", "error: unreadable integer, unit 10, file in.wvg, line 1\n"},
      {"a count with letters after it", "object\npoly3dn  3x\n", "error: unreadable integer, unit 10, file in.wvg, line 2\n"},
      {"a count that is no integer", "poly3d  1\n0 0 0\npoly3d 1.5\n",
       "error: unreadable integer, unit 10, file in.wvg, line 3\n"},
      {"an unreadable vertex", "polygon 1\n0 zero 0\n", "error: unreadable real, unit 10, file in.wvg\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    if (c.model == "/dev/urandom") {
      std::filesystem::create_symlink(c.model, dir / "in.wvg");
    } else if (!c.model.empty()) {
      dir.put("in.wvg", c.model);
    }
    const auto r = suite_test::run(polyextract, "", {"in.wvg", "out.inp"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, " Reading input file...\n");
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(dir.has("out.inp"));
  }
}

}  // namespace
