// geomlist: station tables of bladegen's and bladeform's files and of a
// PLENO-order file, half and full wings, compared whole with tables written
// by an independent Fortran program (tests/oracle); the dialogue; the ends
// of the file the program stops at itself and those the layer reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geomlist.h"
#include "testing/testing.h"

namespace {

using suite_test::lines_of;

using suite_test::CaseDir;

std::string read_fixture(const std::string& rel) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/" + rel));
}

std::string pad80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

const std::string kBanner =
    " Enter output file name\n"
    "\n"
    "  GEOMLIST VERSION 6.0 for PLENO & TORVA \n"
    "             VERSION DATE 5-1-2018\n"
    "\n"
    " Enter file format (PLENO=0; TORVA=1): ";

const std::string kThickness = " Are there NSEG+1 thickness values (y/n)? ";
const std::string kMirror = " Convert from 1/2-wing to full wing (y/n)? ";

TEST(geomlist_Dialogue, WholeScreenOfABladeformFile) {
  CaseDir dir;
  dir.put("rotorbg.inp", read_fixture("files/rotorbg.inp"));
  const auto r = suite_test::run(geomlist, "rotorbg.inp\nrotor.lst\n1\ny\ny\n", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string table = read_fixture("expected/rotorbg_full.lst");
  EXPECT_EQ(r.out, " Enter input file name\n" + kBanner +
                       pad80("rotorbg.inp: TORVA Blade Geometry Input File made from rotor.tab") + "\n" +
                       kThickness + kMirror + table);
  EXPECT_EQ(dir.get("rotor.lst"), table);
  EXPECT_EQ(r.err, "");
}

TEST(geomlist_Tables, BothOrdersHalfAndFullWingsMatchTheOracle) {
  struct Case {
    std::string file;      // under tests/files/
    std::string answers;   // format, then the y/n answers
    bool thickness_asked;  // the count of the first thickness line differs
    std::string expected;  // under tests/expected/
  };
  const Case cases[] = {
      // bladegen's file: 13 values in 12 columns, 7 counted in 80 columns.
      {"meanbg.inp", "1\ny\nn\n", true, "meanbg.lst"},
      // bladeform's file: five values a line; "n" reads NSEG values and
      // repeats the last one at the tip.
      {"rotorbg.inp", "1\ny\ny\n", true, "rotorbg_full.lst"},
      {"rotorbg.inp", "1\nn\nn\n", true, "rotorbg_short.lst"},
      // The PLENO order by 0 and by any value other than 1.
      {"pleno.inp", "0\nn\n", false, "pleno.lst"},
      {"pleno.inp", "-1\ny\n", false, "pleno_full.lst"},
      // No KBGEOM record; a root point of three comma-separated values; all
      // NSEG+1 thickness values on the first line: no question.
      {"halfwing.inp", "1\ny\n", false, "halfwing_full.lst"},
      // bladeform's file of a mirrored, centred wing: the root point puts
      // the middle station at radius 0.
      {"centrebg.inp", "1\ny\nn\n", true, "centrebg.lst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    CaseDir dir;
    dir.put("blade.inp", read_fixture("files/" + c.file));
    dir.put("out.lst", std::string(5000, 'x'));  // replaced whole
    const auto r = suite_test::run(geomlist, "out.lst\n" + c.answers, {"blade.inp"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string table = read_fixture("expected/" + c.expected);
    EXPECT_EQ(dir.get("out.lst"), table);
    const std::string tail = (c.thickness_asked ? kThickness : "") + kMirror + table;
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    EXPECT_EQ(r.out.substr(0, kBanner.size()), kBanner);  // no input name asked
  }
}

TEST(geomlist_Tables, TipAtRadiusZeroShowsAsterisksForRoverR) {
  CaseDir dir;
  dir.put("blade.inp", read_fixture("files/zerotip.inp"));
  // One thickness value on the first line: the question; "y" reads both.
  const auto r = suite_test::run(geomlist, "out.lst\n1\ny\nn\n", {"blade.inp"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("out.lst"),
            "    r         rbar      le        te       chord    anhedral    twist    t/c       1/4chord\n"
            "   -1.0000**********   -0.1250    0.3750    0.5000    0.0000    2.0000    0.1200    0.0000\n"
            "    0.0000**********   -0.1250    0.3750    0.5000    0.0000    1.0000    0.1200    0.0000\n");
}

// The file cut after a given number of lines.
std::string first_lines(const std::string& text, int n) {
  std::size_t at = 0;
  for (int k = 0; k < n; ++k) at = text.find('\n', at) + 1;
  return text.substr(0, at);
}

TEST(geomlist_Ends, FileEndedBeforeLabelsAndValues) {
  const std::string whole = read_fixture("files/halfwing.inp");
  struct Case {
    int lines;   // lines kept
    int status;  // 1: the program's own stop; 2: the layer's diagnostic
  };
  const Case cases[] = {
      {1, 1},   // the NSEG label (second line) missing
      {3, 1},   // the CUTOUT label missing
      {4, 2},   // the CUTOUT value line missing
      {6, 2},   // the SL values missing
      {20, 1},  // the first thickness value line missing
      {22, 2},  // the KFLAP values missing
      {27, 1},  // the FLDEFL label missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    CaseDir dir;
    dir.put("blade.inp", first_lines(whole, c.lines));
    dir.put("out.lst", "earlier\n");
    const auto r = suite_test::run(geomlist, "out.lst\n1\nn\n", {"blade.inp"}, dir.path());
    EXPECT_EQ(r.status, c.status);
    if (c.status == 1) {
      // The message's own leading blank follows the blank that begins
      // every free-format line.
      EXPECT_EQ(lines_of(r.out).back(), "  file ended before I thought");
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.err, "error: end of file, unit 10, file blade.inp\n");
    }
    EXPECT_EQ(dir.get("out.lst"), "earlier\n");
  }
}

TEST(geomlist_Ends, WholeScreenWhenTheSecondLineIsMissing) {
  CaseDir dir;
  dir.put("blade.inp", "title only\n");
  const auto r = suite_test::run(geomlist, "out.lst\n1\n", {"blade.inp"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            " Enter output file name\n"
            "\n"
            "  GEOMLIST VERSION 6.0 for PLENO & TORVA \n"
            "             VERSION DATE 5-1-2018\n"
            "\n"
            " Enter file format (PLENO=0; TORVA=1): " +
                std::string("title only") + std::string(70, ' ') +
                "\n"
                "  file ended before I thought\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.get("out.lst"), "");
}

TEST(geomlist_Ends, CountsAndUnreadableValues) {
  const std::string whole = read_fixture("files/halfwing.inp");
  struct Case {
    std::string from, to;
    int status;
    std::string message;  // last line of standard output, or standard error
  };
  const Case cases[] = {
      {"NSEG\n2\n", "NSEG\n0\n", 1, " NSEG = 0: a blade has at least one segment"},
      {"NSEG\n2\n", "NSEG\n-4\n", 1, " NSEG = -4: a blade has at least one segment"},
      {"NSEG\n2\n", "NSEG\n100000\n", 1, " NSEG = 100000 is more than the file can hold"},
      {"3.0 5.0", "3.0 five", 2, "error: unreadable real, unit 10, file blade.inp\n"},
      {"0 0\n", "0 0.5\n", 2, "error: unreadable integer, unit 10, file blade.inp\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = whole;
    text.replace(text.find(c.from), c.from.size(), c.to);
    CaseDir dir;
    dir.put("blade.inp", text);
    dir.put("out.lst", "earlier\n");
    const auto r = suite_test::run(geomlist, "out.lst\n1\nn\n", {"blade.inp"}, dir.path());
    EXPECT_EQ(r.status, c.status);
    if (c.status == 1)
      EXPECT_EQ(lines_of(r.out).back(), c.message);
    else
      EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(dir.get("out.lst"), "earlier\n");
  }
}

TEST(geomlist_Ends, MissingInputFile) {
  CaseDir dir;
  const auto r = suite_test::run(geomlist, "nothere.inp\nout.lst\n", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file not found, unit 10, file nothere.inp\n");
  EXPECT_FALSE(dir.has("out.lst"));
}

}  // namespace
