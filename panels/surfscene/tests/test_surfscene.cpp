// surfscene: whole model and node files for a small panel file, every node
// choice, refusals and limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "surfscene.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

// A quadrilateral, a triangle and a quadrilateral of zero area, written
// the way people write them: values over several lines, commas, words after
// the counts and after the last corner, and a trailing-edge pair list that
// surfscene must not read.
const std::string kPanels =
    "3  panels follow\n"
    "4 a quadrilateral\n"
    "0.0 0.0 0.0 2.0 0.0 0.0\n"
    "2.0,2.0,0.0\n"
    "0 2 0  the last corner\n"
    "       3\n"
    "   0.000000       0.000000       1.000000    \n"
    "   3.000000       0.000000       1.000000    \n"
    "   0.000000       3.000000       1.000000    \n"
    "4\n"
    "0.05 -1234.5 1e-3\n"
    "0.05 -1234.5 1e-3\n"
    "0.05 -1234.5 1e-3\n"
    "0.05 -1234.5 1e-3\n"
    "       1\n"
    "      -3      -2\n";

// The lines below were checked against a single-precision program of our
// own compiled with gfortran (round-compatible editing).
const std::string kModel =
    "object\n"
    "poly3dn  4\n"
    "   0.000000       0.000000       0.000000    \n"
    "   2.000000       0.000000       0.000000    \n"
    "   2.000000       2.000000       0.000000    \n"
    "   0.000000       2.000000       0.000000    \n"
    "poly3dn  3\n"
    "   0.000000       0.000000       1.000000    \n"
    "   3.000000       0.000000       1.000000    \n"
    "   0.000000       3.000000       1.000000    \n"
    "poly3dn  4\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02\n"
    "end_object \n";

// Panel 1 is the square of side 2 wound counterclockwise about +z. Its normal filament runs from
// the centre (1, 1, 0) one unit along the normal.
const std::string kNormal1 =
    "vortex 2\n"
    "   1.000000       1.000000       0.000000    \n"
    "   1.000000       1.000000       1.000000    \n";
// The triangle's centre is the mean of (0,0,1), (3,0,1) and (0,3,1), which is (1, 1, 1). Its
// normal is also +z.
const std::string kNormal2 =
    "vortex 2\n"
    "   1.000000       1.000000       1.000000    \n"
    "   1.000000       1.000000       2.000000    \n";
// The panel of zero area has a zero normal: its filament has no length.
const std::string kNormal3 =
    "vortex 2\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02\n";

// One node per panel at its centre. The trailing integers carry the panel number in the second and
// fourth places and 0 in the first and third.
const std::string kCentres[3] = {
    "vortex 1\n"
    "   1.000000       1.000000       0.000000         0     1     0     1\n",
    "vortex 1\n"
    "   1.000000       1.000000       1.000000         0     2     0     2\n",
    "vortex 1\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02     0     3     0     3\n"};

// Each node is moved a fifth of the way from its corner toward the panel centre. For example, (3,
// 0, 1) toward (1, 1, 1) gives (2.6, 0.2, 1). The zero-area panel's corners already sit at its
// centre, so they stay.
const std::string kOffsetCorners[3] = {
    "vortex 1\n"
    "  0.2000000      0.2000000       0.000000         1     1     1     1\n"
    "vortex 1\n"
    "   1.800000      0.2000000       0.000000         2     1     2     1\n"
    "vortex 1\n"
    "   1.800000       1.800000       0.000000         3     1     3     1\n"
    "vortex 1\n"
    "  0.2000000       1.800000       0.000000         4     1     4     1\n",
    "vortex 1\n"
    "  0.2000000      0.2000000       1.000000         1     2     1     2\n"
    "vortex 1\n"
    "   2.600000      0.2000000       1.000000         2     2     2     2\n"
    "vortex 1\n"
    "  0.2000000       2.600000       1.000000         3     2     3     2\n",
    "vortex 1\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02     1     3     1     3\n"
    "vortex 1\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02     2     3     2     3\n"
    "vortex 1\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02     3     3     3     3\n"
    "vortex 1\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02     4     3     4     3\n"};

// One node at each corner, with the corner number in the first and third places.
const std::string kCorners[3] = {
    "vortex 1\n"
    "   0.000000       0.000000       0.000000         1     1     1     1\n"
    "vortex 1\n"
    "   2.000000       0.000000       0.000000         2     1     2     1\n"
    "vortex 1\n"
    "   2.000000       2.000000       0.000000         3     1     3     1\n"
    "vortex 1\n"
    "   0.000000       2.000000       0.000000         4     1     4     1\n",
    "vortex 1\n"
    "   0.000000       0.000000       1.000000         1     2     1     2\n"
    "vortex 1\n"
    "   3.000000       0.000000       1.000000         2     2     2     2\n"
    "vortex 1\n"
    "   0.000000       3.000000       1.000000         3     2     3     2\n",
    "vortex 1\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02     1     3     1     3\n"
    "vortex 1\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02     2     3     2     3\n"
    "vortex 1\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02     3     3     3     3\n"
    "vortex 1\n"
    "  0.5000000E-01  -1234.500      0.1000000E-02     4     3     4     3\n"};

const std::string kNodePrompt = " Nodes at panel centers (0) or corners (1) or omitted (-1): ";
const std::string kOffsetPrompt = " Nodes offset slightly from corners (0 for no, 1 for yes)? ";
const std::string kNormalPrompt = " Do you want normal vectors (1 for yes): ";
// NPNL is written right-justified in a field of width 13.
const std::string kHead = "  Reading in Surface Panel File\n  NPNL =            3\n";
// The open prompt line is longer than a free-format line may be, so this
// free-format line begins a line of its own.
const std::string kTail = "\n  Printing out the wvg plotting files\n";

struct Choice {
  const char* name;
  std::string answers;
  // The prompts are joined with no line break because each one leaves its line open.
  std::string prompts;  // the questions asked, each leaving its line open
  std::string nodes;    // the expected node file
};

TEST(surfscene_files, EveryNodeChoice) {
  // Answer 2 for nodes gives corners without the offset question. Only 1 asks for normals. A lone
  // comma and a slash give centres without normals.
  const Choice choices[] = {
      {"corners_offset_normals", "1\n1\n1\n", kNodePrompt + kOffsetPrompt + kNormalPrompt,
       kOffsetCorners[0] + kNormal1 + kOffsetCorners[1] + kNormal2 + kOffsetCorners[2] + kNormal3},
      {"corners_no_offset", "1\n0\n0\n", kNodePrompt + kOffsetPrompt + kNormalPrompt,
       kCorners[0] + kCorners[1] + kCorners[2]},
      {"corners_choice_2_asks_no_offset", "2\n1\n", kNodePrompt + kNormalPrompt,
       kCorners[0] + kNormal1 + kCorners[1] + kNormal2 + kCorners[2] + kNormal3},
      {"centres_normals", "0\n1\n", kNodePrompt + kNormalPrompt,
       kCentres[0] + kNormal1 + kCentres[1] + kNormal2 + kCentres[2] + kNormal3},
      {"centres_normal_answer_2", "0\n2\n", kNodePrompt + kNormalPrompt, kCentres[0] + kCentres[1] + kCentres[2]},
      {"omitted_normals", "-1\n1\n", kNodePrompt + kNormalPrompt, " \n" + kNormal1 + kNormal2 + kNormal3},
      {"omitted_nothing", "-1\n0\n", kNodePrompt + kNormalPrompt, " \n"},
      {"empty_answers_give_centres", ",\n/\n", kNodePrompt + kNormalPrompt, kCentres[0] + kCentres[1] + kCentres[2]},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.put("fort.97", kPanels);
    // The earlier node file is longer than some of the expected results, so the exact comparisons
    // show it is truncated, not written over in place.
    dir.put("fort.98", "a longer earlier node file\nwith two lines\n");
    auto r = suite_test::run(surfscene, c.answers, {}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kHead + c.prompts + kTail);
    EXPECT_EQ(dir.get("fort.99"), kModel);
    EXPECT_EQ(dir.get("fort.98"), c.nodes);
    // The panel file is only read and stays unchanged.
    EXPECT_EQ(dir.get("fort.97"), kPanels);
  }
}

// With zero panels the model is an empty object and the node file is empty, even though centres
// and normals were asked for.
TEST(surfscene_files, NoPanels) {
  CaseDir dir;
  dir.put("fort.97", "       0\n");
  dir.put("fort.98", "an earlier node file\n");
  auto r = suite_test::run(surfscene, "0\n1\n", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "  Reading in Surface Panel File\n  NPNL =            0\n" + kNodePrompt + kNormalPrompt + kTail);
  EXPECT_EQ(dir.get("fort.99"), "object\nend_object \n");
  EXPECT_EQ(dir.get("fort.98"), "");
}

// Without panels the node file is emptied where it stands: a link stays a
// link and its target is the file that is emptied.
TEST(surfscene_files, NoPanelsEmptiesALinkedNodeFileInPlace) {
  CaseDir dir;
  dir.put("fort.97", "       0\n");
  dir.put("nodes.graphics", "an earlier node file\n");
  // A relative link, resolved in the case directory.
  std::filesystem::create_symlink("nodes.graphics", dir / "fort.98");
  auto r = suite_test::run(surfscene, "-1\n0\n", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "fort.98"));
  EXPECT_EQ(dir.get("nodes.graphics"), "");
  EXPECT_EQ(dir.get("fort.99"), "object\nend_object \n");
}

struct Refusal {
  const char* name;
  std::string input;
  std::string out;
  int status;
};

TEST(surfscene_refusals, InputRefusedBeforeAnyOutput) {
  // Each bad panel file ends the run before either output is touched. A refusal prints its message
  // and exits with 1. A short or unreadable file exits with 2 and writes its message to standard
  // error. The panel limit is 200000, so 200001 is refused.
  const Refusal cases[] = {
      {"over_capacity", "200001\n",
       "  Reading in Surface Panel File\n"
       "  #ERROR: No. of panels exceeds max. array size\n"
       "          Increase max. array size in surfscene \n",
       1},
      {"negative_count", "-2\n", "  Reading in Surface Panel File\n #ERROR: No. of panels is negative: -2\n", 1},
      {"five_corners", "2\n3\n0 0 0 1 0 0 0 1 0\n5\n",
       "  Reading in Surface Panel File\n #ERROR: Panel 2 has 5 corners; a panel has 3 or 4\n", 1},
      {"two_corners", "1\n2\n0 0 0 1 0 0\n",
       "  Reading in Surface Panel File\n #ERROR: Panel 1 has 2 corners; a panel has 3 or 4\n", 1},
      {"zero_corners", "1\n0\n", "  Reading in Surface Panel File\n #ERROR: Panel 1 has 0 corners; a panel has 3 or 4\n",
       1},
      {"huge_coordinates", "1\n3\n0 0 0 3e38 0 0 0 3e38 0\n",
       "  Reading in Surface Panel File\n #ERROR: Panel 1 has coordinates out of range\n", 1},
      {"ends_early", "2\n3\n0 0 0 1 0 0 0 1 0\n4\n0 0 0\n", "  Reading in Surface Panel File\n", 2},
      {"unreadable", "1\n3\n0 0 0 1 x 0 0 1 0\n", "  Reading in Surface Panel File\n", 2},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.put("fort.97", c.input);
    dir.put("fort.98", "earlier nodes\n");
    dir.put("fort.99", "earlier model\n");
    auto r = suite_test::run(surfscene, "0\n1\n", {}, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    // Only exit status 2 comes with text on standard error.
    if (c.status == 2) {
      EXPECT_NE(r.err, "");
    }
    EXPECT_EQ(dir.get("fort.98"), "earlier nodes\n");
    EXPECT_EQ(dir.get("fort.99"), "earlier model\n");
  }
}

// With no fort.97 the run ends at the heading and creates none of the three files.
TEST(surfscene_refusals, MissingInput) {
  CaseDir dir;
  auto r = suite_test::run(surfscene, "0\n1\n", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "  Reading in Surface Panel File\n");
  EXPECT_NE(r.err.find("fort.97"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.has("fort.97"));
  EXPECT_FALSE(dir.has("fort.98"));
  EXPECT_FALSE(dir.has("fort.99"));
}

// The largest file it takes: 200000 panels.
TEST(surfscene_limits, CapacityPasses) {
  std::string in = "200000\n";
  // 200000 copies of the same unit right triangle.
  for (int i = 0; i < 200000; ++i) in += "3\n0 0 0 1 0 0 0 1 0\n";
  CaseDir dir;
  dir.put("fort.97", in);
  auto r = suite_test::run(surfscene, "-1\n0\n", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  NPNL =       200000\n"), std::string::npos);
  // Omitted nodes and no normals leave only the one-blank line in the node file.
  EXPECT_EQ(dir.get("fort.98"), " \n");
}

// The executable reads the unit named by FORT97 when it is set.
TEST(surfscene_binary, InputFromEnvironment) {
  CaseDir dir;
  // Only panels.txt exists, so a successful run shows that FORT97 named the input. The outputs
  // still go to the default fort.98 and fort.99.
  dir.put("panels.txt", kPanels);
  setenv("FORT97", (dir / "panels.txt").c_str(), 1);
  auto r = suite_test::run_binary("panels/surfscene/surfscene", "1\n1\n1\n", {}, dir.path());
  unsetenv("FORT97");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("fort.99"), kModel);
  EXPECT_EQ(dir.get("fort.98"),
            kOffsetCorners[0] + kNormal1 + kOffsetCorners[1] + kNormal2 + kOffsetCorners[2] + kNormal3);
}

// FORT98 and FORT99 naming one file: the node file would replace the model
// just written. The run ends with the layer's diagnostic and the file
// keeps the model.
TEST(surfscene_files, OneFileForModelAndNodesIsRefused) {
  CaseDir dir;
  dir.put("fort.97", kPanels);
  // Both units name one file, the model unit is opened first, and the node unit's open is refused.
  setenv("FORT98", "both.wvg", 1);
  setenv("FORT99", "both.wvg", 1);
  auto r = suite_test::run(surfscene, "1\n1\n1\n", {}, dir.path());
  unsetenv("FORT98");
  unsetenv("FORT99");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file open on another unit, unit 98, file both.wvg\n");
  // The model written before the refusal stays in the shared file.
  EXPECT_EQ(dir.get("both.wvg"), kModel);
}

}  // namespace
