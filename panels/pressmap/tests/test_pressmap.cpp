// pressmap: whole model, legend and console output for a small condensed
// pressure file under each option, the single-precision means, the edge
// cases, and the runs it refuses with the files they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pressmap.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

std::string fixture(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/" + name));
}

// Four panels over three steps, values over and across lines. The expected
// files come from a single-precision twin compiled with gfortran
// (tests/oracle/pressmap_twin.f90). Panel 4's pressure is 0.4 at every
// step: each step's share 0.4/3 added in single precision gives a mean a
// little above 0.4, so with the limits -0.5 and 0.4 it lies above the
// range (the mean of the sum would be 0.4 itself, inside it).
struct Case {
  const char* name;
  std::vector<std::string> args;
  const char* expected;  // body.<expected>.{out,98,99}
};

TEST(pressmap_files, EveryOption) {
  const Case cases[] = {
      {"plain", {"-f", "body.cp"}, "plain"},
      {"colour", {"-c", "-f", "body.cp"}, "colour"},
      {"limits", {"-f", "body.cp", "-cl", "-0.5", "0.4"}, "limits"},
      {"colour_table_ignored", {"-r", "table", "-c", "-f", "body.cp"}, "colour"},
      {"w_ends_the_scan", {"-f", "body.cp", "-w", "-c"}, "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.put("body.cp", fixture("body.cp"));
    dir.put("table", "0 0 0 1\n");
    dir.put("fort.98", "an older legend file, longer than the new one\n\n\n\n\n");
    dir.put("fort.99", "an older model\n");
    auto r = suite_test::run(pressmap, "", c.args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string e = std::string("body.") + c.expected;
    EXPECT_EQ(r.out, fixture(e + ".out"));
    EXPECT_EQ(dir.get("fort.98"), fixture(e + ".98"));
    EXPECT_EQ(dir.get("fort.99"), fixture(e + ".99"));
  }
}

const std::string kTriangle = "3\n0 0 0\n1 0 0\n0 1 0\n";
const std::string kTriangleModel = "poly3d  3\n"
                                   " 0.00000E+00  0.00000E+00  0.00000E+00\n"
                                   " 1.00000E+00  0.00000E+00  0.00000E+00\n"
                                   " 0.00000E+00  1.00000E+00  0.00000E+00\n"
                                   "end_object\n";

std::string legend(const std::string& cmin, const std::string& cmax) {
  return " vortex 2\n 0.0  0.0  0.0  1  1  1" + cmin + "\n 0.0  0.0  0.0  1  1  1" + cmax + "\n";
}

struct Edge {
  const char* name;
  std::vector<std::string> args;
  std::string cp;
  std::string out;
  std::string legend;
  std::string model;
};

TEST(pressmap_files, EdgeCases) {
  const std::string zero = "   0.000    ";
  const Edge cases[] = {
      // No step: every mean 0, equal limits, blue.
      {"no_steps",
       {"-c", "-f", "cp"},
       "2 0\n" + kTriangle + kTriangle,
       " Minimum CP value:    0.000    \n Maximum CP value:    0.000    \n",
       legend(zero, zero),
       "object\nend_object\nobject\ncolor    0    0  255\n" + kTriangleModel + "object\ncolor    0    0  255\n" +
           kTriangleModel},
      // One value c everywhere: the widened limits put it in the middle.
      {"same_value_green",
       {"-c", "-f", "cp"},
       "2 2\n" + kTriangle + kTriangle + "1\n0 0 0 -2.5 0 0\n0 0 0 -2.5 0 0\n2\n0 0 0 -2.5 0 0\n0 0 0 -2.5 0 0\n",
       " Minimum CP value:   -2.500    \n Maximum CP value:   -2.500    \n",
       legend("  -2.500    ", "  -2.500    "),
       "object\nend_object\nobject\ncolor    0  255    0\n" + kTriangleModel + "object\ncolor    0  255    0\n" +
           kTriangleModel},
      // Means above 99999 still make the range: it starts at the first mean.
      {"large_means",
       {"-c", "-f", "cp"},
       "2 1\n" + kTriangle + kTriangle + "1\n0 0 0 2e5 0 0\n0 0 0 3e5 0 0\n",
       " Minimum CP value:   0.2000E+06\n Maximum CP value:   0.3000E+06\n",
       legend("  0.2000E+06", "  0.3000E+06"),
       "object\nend_object\nobject\ncolor    0    0  255\n" + kTriangleModel + "object\ncolor  255    0    0\n" +
           kTriangleModel},
      // No panel: the legend, an empty model, no range lines.
      {"no_panels_colour", {"-c", "-f", "cp"}, "0 3\n1\n2\n3\n", "", legend(zero, zero), ""},
      {"no_panels_limits", {"-cl", "-1", "1", "-f", "cp"}, "0 1\n1\n", "", legend("  -1.000    ", "   1.000    "), ""},
      {"no_panels_plain", {"-f", "cp"}, "0 0\n", "", legend(zero, zero), ""},
      {"panel_without_corners", {"-f", "cp"}, "1 1\n0\n7\n1 2 3 4 5 6\n", "", legend(zero, zero),
       "object\nend_object\nobject\npoly3d  0\nend_object\n"},
  };
  for (const Edge& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.put("cp", c.cp);
    dir.put("fort.99", "an older model\n");
    auto r = suite_test::run(pressmap, "", c.args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(dir.get("fort.98"), c.legend);
    EXPECT_EQ(dir.get("fort.99"), c.model);
  }
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string cp;  // the input file "cp"; none when empty
  int status;
  std::string out;
  std::string err;
};

TEST(pressmap_refusals, StatusMessageAndFilesLeft) {
  const std::string body = "1 2\n" + kTriangle;
  std::string ten_largest = "1 10\n" + kTriangle;
  for (int s = 1; s <= 10; ++s) ten_largest += "1\n0 0 0 3.4028235e38 0 0\n";
  const Refusal cases[] = {
      {"no_f", {"-c"}, "", 1, "", "input from stdin is not supported\n"},
      {"r_without_name", {"-f", "cp", "-r"}, "", 1, "", "option -r needs a file name\n"},
      {"cl_one_limit", {"-f", "cp", "-cl", "1"}, "", 2, "", "error: end of file, argument 5\n"},
      {"not_condensed", {"-c", "-f", "cp"}, "3 -1\n", 1,
       "  \n"
       "  You need to process this file with the \n"
       "  utility program 'presschart' first to see   \n"
       "  CP values from the last rev as described \n"
       "  in the manual and the README file in the \n"
       "  UTILITIES subdirectory delivered with \n"
       "  the code.\n",
       ""},
      {"missing_file", {"-f", "cp"}, "", 2, "", "error: end of file, unit 14, file cp\n"},
      {"negative_panel_count", {"-f", "cp"}, "-2 1\n", 1, " #ERROR: No. of panels is negative: -2\n", ""},
      {"five_corners", {"-f", "cp"}, "2 1\n" + kTriangle + "5\n", 1,
       " #ERROR: Panel 2 has 5 corners; a panel has at most 4\n", ""},
      {"negative_corner_count", {"-f", "cp"}, "1 1\n-4\n", 1, " #ERROR: Panel 1 has a negative corner count: -4\n", ""},
      {"ends_inside_panels", {"-f", "cp"}, "2 1\n" + kTriangle + "4\n0 0 0\n", 2, "",
       "error: end of file, unit 14, file cp\n"},
      {"ends_inside_steps", {"-c", "-f", "cp"}, body + "1\n0 0 0 0.5 0 0\n2\n0 0 0 0.5\n", 2, "",
       "error: end of file, unit 14, file cp\n"},
      {"unreadable_value", {"-c", "-f", "cp"}, body + "1\n0 0 0 x 0 0\n", 2, "", "error: unreadable real, unit 14, file cp\n"},
      // Ten shares of the largest real add up beyond it.
      {"mean_out_of_range", {"-f", "cp"}, ten_largest, 1,
       " #ERROR: Mean CP value of panel 1 is out of range\n", ""},
      {"limits_out_of_range", {"-c", "-f", "cp"}, "1 1\n" + kTriangle + "1\n0 0 0 -3.4028e38 0 0\n", 1,
       " Minimum CP value:  -0.3403E+39\n Maximum CP value:  -0.3403E+39\n #ERROR: Colour limits out of range\n", ""},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    if (!c.cp.empty()) dir.put("cp", c.cp);
    dir.put("fort.98", "an older legend\n");
    dir.put("fort.99", "an older model\n");
    auto r = suite_test::run(pressmap, "", c.args, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(dir.get("fort.98"), "an older legend\n");
    EXPECT_EQ(dir.get("fort.99"), "an older model\n");
    if (dir.has("cp")) {
      EXPECT_EQ(dir.get("cp"), c.cp);
    }
  }
}

// The files are opened by name: FORT98 and FORT99 do not move them.
TEST(pressmap_files, NamesNotRedirected) {
  CaseDir dir;
  dir.put("cp", "1 0\n" + kTriangle);
  setenv("FORT98", (dir / "elsewhere.98").c_str(), 1);
  setenv("FORT99", (dir / "elsewhere.99").c_str(), 1);
  auto r = suite_test::run(pressmap, "", {"-f", "cp"}, dir.path());
  unsetenv("FORT98");
  unsetenv("FORT99");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dir.has("fort.98"));
  EXPECT_TRUE(dir.has("fort.99"));
  EXPECT_FALSE(dir.has("elsewhere.98"));
  EXPECT_FALSE(dir.has("elsewhere.99"));
}

}  // namespace
