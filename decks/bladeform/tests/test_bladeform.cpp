// bladeform: station tables in all six layouts, conversion factors,
// thinning of long tables and half-wing mirroring, compared whole with files
// and screen lines written by an independent Fortran program
// (tests/oracle); the dialogue; the checks at their tolerance boundaries;
// the refusals and the files they leave.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bladeform.h"
#include "testing/testing.h"

namespace {

using suite_test::lines_of;

using suite_test::CaseDir;

std::string read_fixture(const std::string& rel) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/" + rel));
}

const std::string kStationHeader =
    "       r           rbar        le          te          chord     anhedral      twist     1/4chord     t/c\n";
const std::string kMirror = "\n Convert from 1/2-wing to full wing (y/n)? ";

std::string closing(const std::string& name) {
  return "\n\n Your Blade Geometry Input File resides in   " + name + std::string(72 - name.size(), ' ') + "\n\n";
}

// The banner and the question on the table's layout, as every run shows
// them after the file names.
const std::string kFormatMenu =
    "  \n"
    "  BLADEFORM VERSION for TORVA VERSION 6\n"
    "                11-14-2019            \n"
    "  \n"
    "  Enter the file format of the input file: \n"
    "     \"1\" for Kestrow format: \n"
    "     \"2\" for limited format (r rbar chord twist): \n"
    "     \"2\" for limited format (r rbar chord twist t/c): \n"
    "     \"3\" for Kestrow format + t/c column at end: \n"
    "     \"4\" for xyz LE, TE format + t/c column at end: \n"
    "     \"5\" for additional format: \n"
    "     \"6\" for Kestrow format overwriting chord & 1/4 chord\n";

TEST(bladeform_Dialogue, WholeScreenOfAKestrowTable) {
  CaseDir dir;
  dir.put("kestrow.tab", read_fixture("tables/kestrow.tab"));
  const auto r = suite_test::run(bladeform, "kestrow.tab\nk1.inp\n1\n1\nn\nn\n", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            " Enter input file name\n"
            " Enter output file name\n"
            + kFormatMenu +
            "  Enter the technique for building the blade:\n"
            "    \"0\" sweep and anhedral in plane of rotation\n"
            "         (standard TORVA format) \n"
            "    \"1\" sweep and anhedral in chordal plane\n"
            "         (standard KESTROW format) \n"
            "\n"
            "Do you want to enter conversion factors (y for yes)? " +
                kStationHeader + read_fixture("expected/k1.inp.scr") + kMirror + closing("k1.inp"));
  EXPECT_EQ(dir.get("k1.inp"), read_fixture("expected/k1.inp"));
  EXPECT_EQ(r.err, "");
}

struct TableCase {
  std::string table;    // under tests/tables/
  std::string name;     // output file; expected/<name> and expected/<name>.scr
  std::string answers;  // after the output file name
};

void run_table_cases(const std::vector<TableCase>& cases) {
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.put(c.table, read_fixture("tables/" + c.table));
    dir.put(c.name, std::string(3000, 'x'));  // replaced whole
    const auto r = suite_test::run(bladeform, c.name + "\n" + c.answers, {c.table}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.get(c.name), read_fixture("expected/" + c.name));
    const std::string screen = kStationHeader + read_fixture("expected/" + c.name + ".scr") + kMirror;
    EXPECT_NE(r.out.find(screen), std::string::npos) << r.out;
    const std::string end = closing(c.name);
    EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
  }
}

TEST(bladeform_Layouts, AllSixLayoutsMatchTheOracle) {
  run_table_cases({
      {"kestrow.tab", "k1.inp", "1\n1\nn\nn\n"},
      // Layout 6 replaces a chord column that disagrees with the edges.
      {"kestrow_badchord.tab", "k6.inp", "6\n0\nn\nn\n"},
      {"limited.tab", "lim.inp", "2\nn\nn\nn\n"},
      {"limited_tc.tab", "limtc.inp", "2\nY\nn\nn\n"},
      // Commas, and a station running onto the next line.
      {"kestrow_tc.tab", "k3conv.inp", "3\n0\ny\n0.3048\n2.0\n2.0\n8.0\nn\n"},
      // Edge points with t/c, a station whose edges differ only vertically
      // (twist 90), and edge points without t/c.
      {"xyz.tab", "xyz7.inp", "4\n0\nn\nn\n"},
      {"xyz6.tab", "xyz6.inp", "4\n1\nn\nn\n"},
      {"additional.tab", "add5.inp", "5\n0\nn\nn\n"},
  });
}

TEST(bladeform_Layouts, ThinningOfLongTables) {
  run_table_cases({
      {"long52.tab", "long52.inp", "2\nn\nn\nn\n"},
      {"long103.tab", "long103.inp", "2\nn\nn\nn\n"},
      {"long207.tab", "long207.inp", "2\nn\nn\nn\n"},
  });
  // The notes name the chosen lines: at most 51 stations, the last line kept.
  EXPECT_NE(read_fixture("expected/long103.inp.scr").find("skipped every  2 lines starting at line  1 ???\n"
                                                           "??? This yields 34 segments ???"),
            std::string::npos);
  EXPECT_NE(read_fixture("expected/long207.inp.scr").find("skipped every  4 lines starting at line  2 ???\n"
                                                           "??? This yields 41 segments ???"),
            std::string::npos);
}

TEST(bladeform_Layouts, MirroringAndCentring) {
  run_table_cases({
      {"halfwing.tab", "mirror.inp", "1\n0\nn\ny\nn\n"},
      {"halfwing.tab", "centre.inp", "1\n0\nn\ny\ny\n"},
  });
}

TEST(bladeform_Dialogue, RetriedLayoutDefaultFactorsAndAnswersThatMeanNo) {
  CaseDir dir;
  dir.put("kestrow.tab", read_fixture("tables/kestrow.tab"));
  dir.put("halfwing.tab", read_fixture("tables/halfwing.tab"));
  // Layouts 0 and 7 are asked again; factors of 0 or empty keep 1.0, and a
  // twist factor of 1 asks no twist at 75% R.
  auto r = suite_test::run(bladeform, "k1.inp\n0\n7\n1\n1\ny\n0\n,\n1\nn\n", {"kestrow.tab"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string retry = "  Currently only formats 1 2 3 4 5 and 6 are supported \n";
  EXPECT_NE(r.out.find("chord & 1/4 chord\n" + retry + retry + "  Enter the technique"), std::string::npos);
  EXPECT_NE(r.out.find("(y for yes)?   \n"
                       "  Enter conversion factor for radius (Def. = 1)\n"
                       "  \n"
                       "  Enter conversion factor for chord (Def. = 1)\n"
                       "  \n"
                       "  Enter conversion factor for twist (Def. = 1)\n" +
                       kStationHeader),
            std::string::npos);
  EXPECT_EQ(dir.get("k1.inp"), read_fixture("expected/k1.inp"));
  // An upper-case Y does not mirror.
  r = suite_test::run(bladeform, "h.inp\n1\n0\nn\nY\n", {"halfwing.tab"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines_of(dir.get("h.inp"))[4], "  3");
}

// A run that ends before writing: status, last lines of the screen, and the
// earlier output file left as it was.
struct Refusal {
  std::string table;    // contents
  std::string answers;  // after the output file name
  int status;
  std::string tail;  // the end of standard output (status 1) or standard error (2)
};

void run_refusals(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.tail);
    CaseDir dir;
    dir.put("t.tab", c.table);
    dir.put("out.inp", "earlier\n");
    const auto r = suite_test::run(bladeform, "out.inp\n" + c.answers, {"t.tab"}, dir.path());
    EXPECT_EQ(r.status, c.status);
    const std::string& text = c.status == 1 ? r.out : r.err;
    ASSERT_GE(text.size(), c.tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail);
    EXPECT_EQ(dir.get("out.inp"), "earlier\n");
  }
}

TEST(bladeform_Layouts, BlankLineShiftsTheThinnedStations) {
  // A blank line is counted but passed over by the reads: the stations
  // after it move on by one line, so that the last line is no longer
  // among them and the tip check fails.
  run_refusals({
      {read_fixture("tables/blank53.tab"), "2\nn\nn\n", 1,
       "  \n  ERROR: Last rbar value must be 1.0\n         instead of   0.980769000000000     \n"},
  });
}

std::string limited(const std::string& tip_rbar) {
  return "r rbar chord twist\n5.0 0.5 1.0 0.0\n10.0 " + tip_rbar + " 1.0 0.0\n";
}

TEST(bladeform_Checks, TipRbarAtItsTolerance) {
  for (const char* ok : {"1.00005", "1.0000999", "0.9999001"}) {
    SCOPED_TRACE(ok);
    CaseDir dir;
    dir.put("t.tab", limited(ok));
    EXPECT_EQ(suite_test::run(bladeform, "out.inp\n2\nn\nn\nn\n", {"t.tab"}, dir.path()).status, 0);
  }
  run_refusals({
      // 1.0E-4 in single precision lies just below 1.0001 - 1.
      {limited("1.0001"), "2\nn\nn\n", 1,
       "  \n  ERROR: Last rbar value must be 1.0\n         instead of    1.00010000000000     \n"},
      {limited("1.0002"), "2\nn\nn\n", 1,
       "  \n  ERROR: Last rbar value must be 1.0\n         instead of    1.00020000000000     \n"},
  });
}

TEST(bladeform_Checks, RadiusRatioAtItsTolerance) {
  auto table = [](const std::string& rbar) {
    return "r rbar chord twist\n5.0 " + rbar + " 1.0 0.0\n10.0 1.0 1.0 0.0\n";
  };
  for (const char* ok : {"0.5009", "0.501"}) {
    SCOPED_TRACE(ok);
    CaseDir dir;
    dir.put("t.tab", table(ok));
    EXPECT_EQ(suite_test::run(bladeform, "out.inp\n2\nn\nn\nn\n", {"t.tab"}, dir.path()).status, 0);
  }
  run_refusals({
      {table("0.502"), "2\nn\nn\n", 1,
       "  \n"
       "  ERROR: r/rbar mismatch for entry           1\n"
       "         rbar entry is   0.502000000000000     \n"
       "     computed value is   0.500000000000000     \n"},
      {table("0.5010001"), "2\nn\nn\n", 1,
       "  \n"
       "  ERROR: r/rbar mismatch for entry           1\n"
       "         rbar entry is   0.501000100000000     \n"
       "     computed value is   0.500000000000000     \n"},
  });
}

TEST(bladeform_Checks, MonotonicAndQuarterChord) {
  auto kestrow = [](const std::string& chord) {
    return "r rbar le te chord drop twist\n5.0 0.5 -0.25 0.75 " + chord + " 0.0 0.0\n10.0 1.0 -0.25 0.75 1.0 0.0 0.0\n";
  };
  {
    CaseDir dir;
    dir.put("t.tab", kestrow("1.00039"));
    EXPECT_EQ(suite_test::run(bladeform, "out.inp\n1\n0\nn\nn\n", {"t.tab"}, dir.path()).status, 0);
  }
  run_refusals({
      {"r rbar chord twist\n5.0 0.5 1.0 0.0\n5.005 0.5 1.0 0.0\n10.0 1.0 1.0 0.0\n", "2\nn\nn\n", 1,
       "  \n"
       "  ERROR: rbar must increase monotonically \n"
       "         Check entries           1           2\n"},
      // le + 0.25 chord lies 1.0E-4 from the quarter chord (a little less
      // in double): still beyond the single-precision tolerance.
      {kestrow("1.0004"), "1\n0\nn\n", 1,
       "  \n"
       "  ERROR: chord,qtr,le mismatch for entry           1\n"
       "         chord =    1.00040000000000     \n"
       "         le =  -0.250000000000000     \n"
       "     1/4 chord =   0.000000000000000E+000\n"
       "      le + .25*chord =   9.999999999998899E-005\n"
       "      1/4 chord should equal le + .25*chord\n"},
      {read_fixture("tables/kestrow_badchord.tab"), "1\n0\nn\n", 1,
       "  ERROR: chord,qtr,le mismatch for entry           2\n"
       "         chord =   0.951000000000000     \n"
       "         le =  -0.237500000000000     \n"
       "     1/4 chord =   2.775557561562891E-017\n"
       "      le + .25*chord =   2.500000000000002E-004\n"
       "      1/4 chord should equal le + .25*chord\n"},
      // The tip at x = 0 leaves r/R undefined: not a number fails the tip check.
      {"xyz\n1 0 0 1 1 0\n0 0 0 0 1 0\n", "4\n0\nn\n", 1,
       "  ERROR: Last rbar value must be 1.0\n         instead of ************************\n"},
  });
}

TEST(bladeform_Refusals, TablesThatGiveNoBlade) {
  std::string wide = "r rbar chord twist\n";
  for (int i = 1; i <= 27; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%d %.6f 1.0 0.0\n", i, i / 27.0);
    wide += line;
  }
  run_refusals({
      {"xyz\n1 0 0 1 1\n2 0 0 2 1 0\n", "4\n0\nn\n", 1,
       " ERROR: the first data line holds 5 values; an xyz LE, TE table needs 6 or 7\n"},
      {"xyz\n1 0 0 1 1 0 0.1 9\n2 0 0 2 1 0\n", "4\n0\nn\n", 1,
       " ERROR: the first data line holds 8 values; an xyz LE, TE table needs 6 or 7\n"},
      // One line of edge points gives the tip from that line, and one station.
      {"xyz\n1 0 0 1 1 0\n", "4\n0\nn\n", 1, " ERROR: a blade needs at least 2 stations; the table gives 1\n"},
      {"header only\n", "1\n0\nn\n", 1, " ERROR: a blade needs at least 2 stations; the table gives 0\n"},
      {"r rbar chord twist\n5.0 0.5 1.0 0.0\n5.0 1.0 1.0 0.0\n", "2\nn\nn\n", 1,
       " ERROR: the first and last stations lie at the same radius; the average chord is undefined\n"},
      {wide, "2\nn\nn\ny\n", 1,
       "\n ERROR: a half wing of 27 stations cannot be mirrored; the full wing would exceed 51 stations\n"},
      {limited("1.0"), "1\n1000\n", 1, " KBGEOM = 1000 does not fit the three-column KBGEOM field of the file\n"},
      {"r rbar chord twist\n5.0 0.5 1.0 0.0\n10.0 one 1.0 0.0\n", "2\nn\nn\n", 2,
       "error: unreadable real, unit 10, file t.tab\n"},
      // Twist factors that overflow double precision.
      {limited("1.0"), "2\nn\ny\n1\n1\n1e300\n1e300\nn\n", 1,
       "  \n  ERROR: the station values overflow; no file is written\n"},
  });
}

// The file is read by the simulation: a value too wide for its F14.6 or
// I3 field is refused before anything is written, as the twist step of a
// table whose tip twist is -1e8 degrees. The whole screen of that run.
TEST(bladeform_Refusals, ValueTooWideForItsFieldWholeScreen) {
  CaseDir dir;
  dir.put("t.tab", "r rbar chord twist\n5.0 0.5 1.0 0.0\n10.0 1.0 1.0 -1e8\n");
  dir.put("out.inp", "earlier\n");
  const auto r = suite_test::run(bladeform, "out.inp\n2\nn\nn\nn\n", {"t.tab"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            " Enter output file name\n"
            + kFormatMenu +
            "  Are you providing a t/c column (y/n)?\n"
            "\n"
            "Do you want to enter conversion factors (y for yes)? " +
                kStationHeader +
                "      5.00000     0.50000    -0.25000     0.75000     1.00000     0.00000     0.00000     0.00000"
                "     0.00000\n"
                "     10.00000     1.00000    -0.25000     0.75000     1.00000     0.00000************     0.00000"
                "     0.00000\n"
                "\n"
                " Average chord =    1.00000\n" +
                kMirror +
                "\n"
                " TWSTGD(1) = -100000000.000000 does not fit the 14-column TWSTGD field of the file\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.get("out.inp"), "earlier\n");
}

// Every record of reals has the same field; the first value that does not
// fit is named, whichever record it is in and whatever made it (a table
// value, a conversion factor, the mirroring). A value that just fits is
// written.
TEST(bladeform_Refusals, ValuesTooWideForTheirFields) {
  auto field = [](const std::string& name) {
    return "\n " + name + " does not fit the 14-column " + name.substr(0, name.find_first_of("( ")) +
           " field of the file\n";
  };
  run_refusals({
      {"r rbar chord twist\n1e7 0.5 1.0 0.0\n2e7 1.0 1.0 0.0\n", "2\nn\nn\nn\n", 1,
       field("CUTOUT(1) = 10000000.0000000")},
      {"r rbar chord twist\n1.0 0.00000005 1.0 0.0\n2e7 1.0 1.0 0.0\n", "2\nn\nn\nn\n", 1,
       field("SL(1) = 19999999.0000000")},
      {"r rbar chord twist\n5.0 0.5 1.0 0.0\n10.0 1.0 -1e6 0.0\n", "2\nn\nn\nn\n", 1,
       field("CHORD(2) = -1000000.00000000")},
      {"r rbar chord twist\n5.0 0.5 1.0 -1e7\n10.0 1.0 1.0 -1e7\n", "2\nn\nn\nn\n", 1,
       field("TWRD = -10000000.0000000")},
      {"r rbar chord twist\n5.0 0.5 1.0 0.0\n10.0 1.0 1.0 -1e6\n", "2\nn\nn\nn\n", 1,
       field("TWSTGD(1) = -1000000.00000000")},
      {"r rbar chord twist t/c\n5.0 0.5 1.0 0.0 0.12\n10.0 1.0 1.0 0.0 1e7\n", "2\ny\nn\nn\n", 1,
       field("THIKND(2) = 10000000.0000000")},
      // A radius factor puts the root beyond the field.
      {limited("1.0"), "2\nn\ny\n2e6\n1\n1\nn\n", 1, field("CUTOUT(1) = 10000000.0000000")},
      // Mirroring: the first segment runs from the mirrored tip at 0 to the
      // half-wing root, moved out by the tip radius.
      {"r rbar chord twist\n6e6 0.6 1.0 0.0\n1e7 1.0 1.0 0.0\n", "2\nn\nn\ny\nn\n", 1,
       field("SL(1) = 16000000.0000000")},
  });
  CaseDir dir;
  dir.put("t.tab", "r rbar chord twist\n5.0 0.5 1.0 0.0\n10.0 1.0 1.0 9999999\n");
  const auto r = suite_test::run(bladeform, "out.inp\n2\nn\nn\nn\n", {"t.tab"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(lines_of(dir.get("out.inp"))[18], "9999999.000000");
}

TEST(bladeform_Refusals, TableWithoutEnd) {
  // A device that never ends in place of the station table ends the run at
  // its open, before the output is written.
  CaseDir dir;
  dir.put("out.inp", "an earlier file\n");
  const auto r = suite_test::run(bladeform, "out.inp\n", {"/dev/urandom"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file is not a regular file, unit 10, file /dev/urandom\n");
  EXPECT_EQ(dir.get("out.inp"), "an earlier file\n");
}

TEST(bladeform_Refusals, MissingTable) {
  CaseDir dir;
  const auto r = suite_test::run(bladeform, "out.inp\n", {"nothere.tab"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file not found, unit 10, file nothere.tab\n");
  EXPECT_FALSE(dir.has("out.inp"));
}

}  // namespace
