// filamscene: whole models for a small panel file with a trailing-edge
// section under every option, the wake's geometry, and the runs it refuses
// with what they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filamscene.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

std::string fixture(const char* name) { return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, name)); }

// An upper and a lower panel meeting at the trailing edge x = 1, a triangle
// and a panel above them, free-format over and across lines; pairs (1, 2)
// and (3, 2), so that only panel 4 is not a trailing-edge panel. The
// expected models come from a single-precision twin compiled with gfortran
// (tests/oracle/filamscene_twin.f90).
struct Case {
  const char* name;
  std::vector<std::string> args;
  const char* model;
};

TEST(filamscene_model, EveryOption) {
  const Case cases[] = {
      {"plain", {"-f", "wing.panels"}, "wing.plain.wvg"},
      {"colour", {"-c", "-f", "wing.panels"}, "wing.colour.wvg"},
      // The pair panels at the middle of the scale: green.
      {"limits_0_2", {"-cl", "0", "2", "-f", "wing.panels"}, "wing.limits_0_2.wvg"},
      // The other panel below the range: dark grey.
      {"limits_half_2", {"-f", "wing.panels", "-cl", "0.5", "2.0"}, "wing.limits_half_2.wvg"},
      {"wake", {"-f", "wing.panels", "-w"}, "wing.wake.wvg"},
      {"colour_wake", {"-c", "-f", "wing.panels", "-w"}, "wing.colour_wake.wvg"},
      // The scan ends at -w: the -c after it is not seen.
      {"c_after_w_not_seen", {"-f", "wing.panels", "-w", "-c"}, "wing.wake.wvg"},
      // The colour table changes no colour.
      {"colour_table_ignored", {"-r", "table", "-c", "-f", "wing.panels"}, "wing.colour.wvg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.put("wing.panels", fixture("tests/fixtures/wing.panels"));
    dir.put("table", "0.0 0.0 0.0 1.0\n1.0 1.0 0.0 0.0\n");
    auto r = suite_test::run(filamscene, "", c.args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, fixture((std::string("tests/fixtures/") + c.model).c_str()));
    EXPECT_EQ(dir.get("wing.panels"), fixture("tests/fixtures/wing.panels"));
  }
}

const std::string kSquare =
    "1\n"
    "4\n"
    "0 0 0\n"
    "0 0 1\n"
    "10 0 1\n"
    "10 0 0\n";
const std::string kSquareModel =
    "object\n"
    "end_object\n"
    "object\n"
    "poly3d  4\n"
    " 0.00000E+00  0.00000E+00  0.00000E+00\n"
    " 0.00000E+00  0.00000E+00  1.00000E+00\n"
    " 1.00000E+01  0.00000E+00  1.00000E+00\n"
    " 1.00000E+01  0.00000E+00  0.00000E+00\n"
    "end_object\n";
const std::string kSquareBlue =
    "object\n"
    "end_object\n"
    "object\n"
    "color    0    0  255\n"
    "poly3d  4\n"
    " 0.00000E+00  0.00000E+00  0.00000E+00\n"
    " 0.00000E+00  0.00000E+00  1.00000E+00\n"
    " 1.00000E+01  0.00000E+00  1.00000E+00\n"
    " 1.00000E+01  0.00000E+00  0.00000E+00\n"
    "end_object\n";

struct Edge {
  const char* name;
  std::vector<std::string> args;
  std::string panels;
  std::string out;
  std::string err;
};

TEST(filamscene_model, EdgeCases) {
  const Edge cases[] = {
      {"no_section_with_wake", {"-f", "p", "-w"}, kSquare, kSquareModel, ""},
      {"no_pairs_coloured_blue", {"-c", "-f", "p"}, kSquare + "0\n", kSquareBlue, ""},
      {"zero_pairs_with_wake", {"-f", "p", "-w"}, kSquare + "0\n", kSquareModel, ""},
      // No pair is read, the free stream is; no wake panel.
      {"negative_pair_count", {"-f", "p", "-w"}, kSquare + "-2\n1 0 0\n", kSquareModel, ""},
      {"no_panels", {"-c", "-f", "p", "-w"}, "0\n", "", ""},
      // Without a corner there is no body to measure the wake by.
      {"no_panels_pairs_and_wake", {"-f", "p", "-w"}, "0\n1\n1 2\n0 0 0 0 0 1\n-1 0 0\n", "",
       "??? Trailing-edge pair 1 names panel 1, outside 1 to 0: it is not coloured ???\n"
       "??? Trailing-edge pair 1 names panel 2, outside 1 to 0: it is not coloured ???\n"},
      {"panel_without_corners", {"-f", "p"}, "1\n0\n", "object\nend_object\nobject\npoly3d  0\nend_object\n", ""},
      // Panel numbers outside 1..NPNL colour nothing; the wake is still built.
      {"pair_outside",
       {"-c", "-f", "p", "-w"},
       kSquare + "1\n0 2\n10 0 0 10 0 1\n-4 0 0\n",
       kSquareBlue +
           "object\n"
           "color    0  255    0\n"
           "poly3d  4\n"
           " 1.00000E+01  0.00000E+00  0.00000E+00\n"
           " 1.00000E+01  0.00000E+00  1.00000E+00\n"
           "-2.00000E+00  0.00000E+00  1.00000E+00\n"
           "-2.00000E+00  0.00000E+00  0.00000E+00\n"
           "end_object\n",
       "??? Trailing-edge pair 1 names panel 0, outside 1 to 1: it is not coloured ???\n"
       "??? Trailing-edge pair 1 names panel 2, outside 1 to 1: it is not coloured ???\n"},
  };
  for (const Edge& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.put("p", c.panels);
    auto r = suite_test::run(filamscene, "", c.args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// The free stream along minus x: every wake panel ends on the plane x =
// cut-off, a fifth of the body's x extent below its smallest x (the
// trailing-edge end points do not enter the extent); along other
// directions the offset keeps its length.
TEST(filamscene_model, WakeGeometry) {
  const std::string panels = kSquare +
                             "2\n"
                             "1 1\n"
                             "10 0 0\n"
                             "12 0 1\n"
                             "1 1\n"
                             "40 5 0 30 5 0\n"
                             "-0.5 0 0\n";
  CaseDir dir;
  dir.put("p", panels);
  auto r = suite_test::run(filamscene, "", {"-f", "p", "-w"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kSquareModel +
                       "object\n"
                       "color    0  255    0\n"
                       "poly3d  4\n"
                       " 1.00000E+01  0.00000E+00  0.00000E+00\n"
                       " 1.20000E+01  0.00000E+00  1.00000E+00\n"
                       " 0.00000E+00  0.00000E+00  1.00000E+00\n"
                       "-2.00000E+00  0.00000E+00  0.00000E+00\n"
                       "end_object\n"
                       "object\n"
                       "color    0  255    0\n"
                       "poly3d  4\n"
                       " 4.00000E+01  5.00000E+00  0.00000E+00\n"
                       " 3.00000E+01  5.00000E+00  0.00000E+00\n"
                       "-2.00000E+00  5.00000E+00  0.00000E+00\n"
                       " 8.00000E+00  5.00000E+00  0.00000E+00\n"
                       "end_object\n");

  // Along (0, 3, 4): the offset is 12 long, 3/5 of it in y and 4/5 in z.
  dir.put("p", kSquare + "1\n1 1\n10 0 0 10 0 1\n0 3 4\n");
  r = suite_test::run(filamscene, "", {"-f", "p", "-w"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kSquareModel +
                       "object\n"
                       "color    0  255    0\n"
                       "poly3d  4\n"
                       " 1.00000E+01  0.00000E+00  0.00000E+00\n"
                       " 1.00000E+01  0.00000E+00  1.00000E+00\n"
                       " 1.00000E+01  7.20000E+00  1.06000E+01\n"
                       " 1.00000E+01  7.20000E+00  9.60000E+00\n"
                       "end_object\n");
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string panels;  // the input file "p"; none when empty
  int status;
  std::string out;
  std::string err;
};

TEST(filamscene_refusals, StatusMessageAndOutput) {
  const Refusal cases[] = {
      {"no_f", {"-c", "-w"}, "", 1, "", "input from stdin is not supported\n"},
      {"f_without_name", {"-c", "-f"}, "", 1, "", "option -f needs a file name\n"},
      {"missing_file", {"-f", "p"}, "", 2, "", "error: end of file, unit 14, file p\n"},
      {"negative_panel_count", {"-f", "p"}, "-1\n", 1, "", " #ERROR: No. of panels is negative: -1\n"},
      {"five_corners", {"-f", "p"}, "2\n4\n0 0 0 1 0 0 1 1 0 0 1 0\n5\n", 1, "",
       " #ERROR: Panel 2 has 5 corners; a panel has at most 4\n"},
      {"negative_corner_count", {"-f", "p"}, "1\n-3\n", 1, "", " #ERROR: Panel 1 has a negative corner count: -3\n"},
      {"ends_inside_panels", {"-f", "p"}, "2\n4\n0 0 0 1 0 0 1 1 0 0 1 0\n3\n0 0 0\n", 2, "",
       "error: end of file, unit 14, file p\n"},
      {"ends_inside_section", {"-c", "-f", "p"}, kSquare + "2\n1 1\n10 0 0 10 0 1\n", 2, "",
       "error: end of file, unit 14, file p\n"},
      {"ends_before_free_stream", {"-f", "p", "-w"}, kSquare + "1\n1 1\n10 0 0 10 0 1\n", 2, "",
       "error: end of file, unit 14, file p\n"},
      {"unreadable_pair_number", {"-f", "p"}, kSquare + "1\n1 x\n", 2, "", "error: unreadable integer, unit 14, file p\n"},
      // The panels stay on standard output, the message follows on
      // standard error.
      {"zero_free_stream", {"-c", "-f", "p", "-w"}, kSquare + "1\n1 1\n10 0 0 10 0 1\n0 0 0\n", 1,
       // (the one panel, named in the pair, gives equal limits: blue)
       kSquareBlue,
       "  qinf = 0, cannot do wake panels \n"},
      // A free stream whose squares underflow has no length either.
      {"tiny_free_stream", {"-f", "p", "-w"}, kSquare + "1\n1 1\n10 0 0 10 0 1\n1e-30 0 0\n", 1, kSquareModel,
       "  qinf = 0, cannot do wake panels \n"},
      // A wake beyond the range of reals refuses the run before any line.
      {"wake_out_of_range", {"-f", "p", "-w"},
       "1\n3\n-3e38 0 0\n3e38 0 0\n0 1 0\n1\n1 1\n0 0 0 0 0 1\n1 0 0\n", 1, "",
       " #ERROR: Wake panel 1 has coordinates out of range\n"},
      {"wake_end_out_of_range", {"-f", "p", "-w"}, kSquare + "1\n1 1\n3e38 0 0 3e38 0 1\n1 0 0\n", 1, "",
       " #ERROR: Wake panel 1 has coordinates out of range\n"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    if (!c.panels.empty()) dir.put("p", c.panels);
    auto r = suite_test::run(filamscene, "", c.args, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    // The input is left as it was; a missing one is created empty once
    // the scan has its name.
    const bool named = c.err.find("input from") == std::string::npos && c.err.find("option") == std::string::npos;
    EXPECT_EQ(dir.has("p"), named || !c.panels.empty());
    if (dir.has("p")) {
      EXPECT_EQ(dir.get("p"), c.panels);
    }
  }
}

}  // namespace
