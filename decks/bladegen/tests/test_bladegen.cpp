// bladegen: the chord and twist laws against files and plotting lines
// written by an independent Fortran program (tests/oracle), the whole
// dialogue, the refusals and the files they leave, and blades of more than
// 30 segments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bladegen.h"
#include "testing/testing.h"

namespace {

using suite_test::lines_of;

using suite_test::CaseDir;

// Reads a reference file kept under tests/expected in the source tree; each written file is
// compared with it byte for byte.
std::string expected(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/expected/" + name));
}

const std::string kBanner =
    "\n"
    "  BLADEGEN VERSION 4.0 for TORVA VERSION 4.0\n"
    "             VERSION DATE 06-29-09\n"
    "\n";

// Ends with the KBGEOM prompt and no newline, so the next prompt appears on the same output line.
const std::string kExplanation =
    "\n"
    " ------------------------------------------------\n"
    " ------------------------------------------------\n"
    "\n"
    "\n"
    " There are now two options for building the blade:\n"
    "\n"
    " The blade is constructed by applying twist - then sweep - then anhedral,\n"
    " so sweep and anhedral are displacements in - and perpendicular to - \n"
    " the plane of rotation respectively (KBGEOM=0).\n"
    "\n"
    " The blade is constructed by applying sweep - then anhedral - then twist,\n"
    " so sweep and anhedral are displacements parallel and perpendicular to\n"
    " the chordal plane (KBGEOM=1).\n"
    "\n"
    "Enter KBGEOM value (0 for prior TORVA default): ";

// Pads the name with blanks to 72 columns; for example, "testbg.inp" (10 characters) is followed
// by 62 blanks.
std::string closing(const std::string& name) {
  return "\n\n Your Blade Geometry Input File resides in   " + name + std::string(72 - name.size(), ' ') + "\n\n";
}

TEST(bladegen_Dialogue, PrefixFromTheCommandLineConstantChordRotorTwist) {
  CaseDir dir;
  // With the prefix "test" given as an argument, no prefix is asked for. The answers are: KBGEOM
  // 0, 10 segments, radius 10, cutout 1, constant chord 0.5, rotor twist of -8, thickness/chord
  // 0.12 and 20 spanwise divisions.
  const auto r = suite_test::run(bladegen, "0\n10\n10\n1\n0\n0.5\n0\n-8\n0.12\n20\n", {"test"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kBanner + kExplanation +
                       " Enter number of blade segments\n"
                       " Enter blade radius\n"
                       " Enter blade cutout\n"
                       " Constant chord (0) or tapered chord (1)... \n"
                       " Enter blade chord\n"
                       " Rotor twist (0) or propeller twist (1)... \n"
                       " Enter total blade twist (- for washout)\n"
                       " Enter blade thickness / chord\n"
                       " Enter number of spanwise divisions\n" +
                       closing("testbg.inp"));
  EXPECT_EQ(dir.get("testbg.inp"), expected("testbg.inp"));
  EXPECT_EQ(r.err, "");
}

TEST(bladegen_Dialogue, TaperedMethodsPropellerTwistAndTryAgain) {
  CaseDir dir;
  // Method 3 is answered with "Try again"; method 2 then asks its pair.
  const auto r = suite_test::run(bladegen, "mean\n0\n12\n3\n0.45\n1\n3\n2\n0.8 0.5\n0.5\n2\n1\n0.6\n0.09\n72\n", {},
                                 dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string methods =
      " Method 1: Enter root chord and tip chord\n"
      " Method 2: Enter mean chord and taper ratio\n"
      " Enter method: Method 1 (1) or Method 2 (2)\n";
  // With no prefix argument, the prefix prompt is printed without a newline, and the KBGEOM
  // explanation follows straight after it.
  const std::string head = kBanner + "Enter output file name prefix (no bg.inp) " + kExplanation +
                           " Enter number of blade segments\n"
                           " Enter blade radius\n"
                           " Enter blade cutout\n"
                           " Constant chord (0) or tapered chord (1)... \n" +
                           methods + " Try again\n" + methods +
                           " Enter mean chord and taper ratio\n"
                           " Taper begins at rbar = \n"
                           " Linear taper (1), Quadratic (2), Other (enter power)\n"
                           " Rotor twist (0) or propeller twist (1)... \n"
                           " Enter pitch (p) for prop twist tan(theta)=p/2*pi*rbar\n"
                           "   Note, that is rbar in the denominator, not r\n"
                           "   If your p is in units of length, divide by radius\n"
                           " Enter blade thickness / chord\n"
                           " Enter number of spanwise divisions\n";
  // Only the dialogue head is compared here; the closing lines and plotting tables are checked in
  // bladegen_Laws.
  ASSERT_EQ(r.out.substr(0, head.size()), head);
  EXPECT_EQ(dir.get("meanbg.inp"), expected("meanbg.inp"));
}

// Each chord and twist law: the whole file, and the closing output with its
// plotting tables.
TEST(bladegen_Laws, FilesAndPlottingTablesMatchTheOracle) {
  struct Case {
    std::string name;
    std::string input;  // prefix and answers
    int nseg;
    bool twist_table;  // KTW = 1
    bool chord_table;  // KCH > 0
  };
  // The first case repeats the dialogue test, with the prefix typed as the first answer instead.
  const Case cases[] = {
      {"testbg.inp", "test\n0\n10\n10\n1\n0\n0.5\n0\n-8\n0.12\n20\n", 10, false, false},
      // Linear taper from r/R 0.3, method 1.
      {"linbg.inp", "lin\n1\n8\n20\n2\n1\n1\n1.2 0.6\n0.3\n1\n0\n-12\n0.1\n48\n", 8, false, true},
      // Quadratic taper rescaled to the mean chord, propeller twist.
      {"meanbg.inp", "mean\n0\n12\n3\n0.45\n1\n2\n0.8 0.5\n0.5\n2\n1\n0.6\n0.09\n72\n", 12, true, true},
      // KCH -1 tapers without a chord table; KTW 2 is propeller twist
      // without a pitch table.
      {"powbg.inp", "pow\n1\n6\n5\n0.5\n-1\n1\n0.4,0.2\n0.2\n1.5\n2\n1.2\n0.15\n36\n", 6, false, false},
      // Thirty segments: every array on one value line.
      {"fullbg.inp", "full\n0\n30\n30\n3\n0\n1.5\n0\n-10\n0.12\n99\n", 30, false, false},
      {"propbg.inp", "prop\n0\n5\n1\n0.2\n0\n0.1\n1\n0.75\n0.12\n30\n", 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    const auto r = suite_test::run(bladegen, c.input, {}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.get(c.name), expected(c.name));

    std::string tail = closing(c.name);
    // The .plot reference holds the twist rows first and then the chord rows.
    const auto plot = c.twist_table || c.chord_table ? lines_of(expected(c.name + ".plot"))
                                                     : std::vector<std::string>{};
    std::size_t at = 0;
    if (c.twist_table) {
      tail += " Here is the propeller twist for plotting: \n     r/R      pitch\n";
      // The twist table has one row per station, so nseg+1 rows: 13 for the 12-segment "mean"
      // case. The chord table then takes every line that remains.
      for (int k = 0; k <= c.nseg; ++k) tail += plot[at++] + "\n";
    }
    if (c.chord_table) {
      tail += " Here is the blade chord for plotting: \n     r/R      chord\n";
      while (at < plot.size()) tail += plot[at++] + "\n";
    }
    ASSERT_GE(r.out.size(), tail.size());
    // The tables come after the closing message, so the expected tail is compared against the end
    // of standard output.
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  }
}

TEST(bladegen_Laws, TaperStartingAtTheTipKeepsTheRootChord) {
  for (const char* rbs : {"1.0", "1.5"}) {
    SCOPED_TRACE(rbs);
    CaseDir dir;
    // Prefix t, 4 segments, radius 10, cutout 2, tapered by method 1 with root 1.0 and tip 0.5,
    // taper starting at rbs with a linear law, rotor twist -8, thickness/chord 0.12 and 24
    // divisions.
    const auto r = suite_test::run(
        bladegen, std::string("0\n4\n10\n2\n1\n1\n1.0 0.5\n") + rbs + "\n1\n0\n-8\n0.12\n24\n", {"t"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = lines_of(dir.get("tbg.inp"));
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[10], "   1.000       1.000       1.000       1.000       1.000    ");
  }
}

TEST(bladegen_Names, BlankAndLongPrefixes) {
  {
    CaseDir dir;
    const auto r = suite_test::run(bladegen, "   \n0\n1\n10\n1\n0\n0.5\n0\n-8\n0.12\n20\n", {}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    // An all-blank prefix gives the file "bg.inp", and the file's first line, its title, is that
    // name.
    EXPECT_EQ(lines_of(dir.get("bg.inp"))[0], "bg.inp");
  }
  {
    // A prefix of any length is kept whole, trailing blanks dropped.
    CaseDir dir;
    const std::string prefix(80, 'p');
    // Two trailing blanks follow the 80-character prefix; they are dropped from the file name.
    const auto r = suite_test::run(bladegen, prefix + "  \n0\n1\n10\n1\n0\n0.5\n0\n-8\n0.12\n20\n", {}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines_of(dir.get(prefix + "bg.inp"))[0], prefix + "bg.inp");
    // The name here is longer than closing pads, so the message is searched for rather than built.
    EXPECT_NE(r.out.find(" Your Blade Geometry Input File resides in   " + prefix + "bg.inp\n"), std::string::npos);
  }
}

TEST(bladegen_Limits, MoreThanThirtySegmentsWarnAfterTheFile) {
  CaseDir dir;
  // 31 segments over radius 31 with cutout 0 gives segment lengths of 1.0; the chord is constant
  // at 1.0 with no twist and 99 divisions.
  const auto r = suite_test::run(bladegen, "0\n31\n31\n0\n0\n1.0\n0\n0\n0.12\n99\n", {"long"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string warn =
      " Enter number of spanwise divisions\n"
      " ??? NSEG > 30 ???\n"
      " ??? Increase values in FORMAT STATEMENT 1020 ???\n"
      " ??? formats 31G12.4 ???\n";
  ASSERT_GE(r.out.size(), warn.size());
  // The three warning lines end standard output directly after the last prompt, with no closing
  // message after them.
  EXPECT_EQ(r.out.substr(r.out.size() - warn.size()), warn);
  // The 31st segment length and the 32nd chord go on over a further line.
  const auto lines = lines_of(dir.get("longbg.inp"));
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[7], "SL(ISEG)");
  // 30 values of 12 columns make 360 columns; station records take 31 values, or 372 columns,
  // before the rest moves to the next line.
  EXPECT_EQ(lines[8].size(), 360u);
  EXPECT_EQ(lines[9], "   1.000    ");
  EXPECT_EQ(lines[10], "CHORD(ISEG)");
  EXPECT_EQ(lines[11].size(), 372u);
  EXPECT_EQ(lines[12], "   1.000    ");
  // The last line holds NCHORD 1, NSPAN 99 and ICOS 0.
  EXPECT_EQ(lines.back(), "  1      99    0");
}

// Refusals: status 1, the message, and an earlier file of the same name
// left as it was.
TEST(bladegen_Refusals, BadAnswersLeaveTheEarlierFile) {
  struct Case {
    std::string input;
    std::string message;  // the last line of standard output
  };
  // Each input stops at the answer that is refused. For example, "0\n4\n10\n10\n" gives a cutout
  // equal to the radius, and "0\n4\n10\n0\n0\n0.5\n1\n" asks for propeller twist with a zero
  // cutout.
  const Case cases[] = {
      {"0\n0\n", " NSEG = 0: a blade has at least one segment"},
      {"0\n-3\n", " NSEG = -3: a blade has at least one segment"},
      {"0\n1000\n", " NSEG = 1000 does not fit the three-column NSEG field of the file (at most 999)"},
      {"1000\n", " KBGEOM = 1000 does not fit the three-column KBGEOM field of the file"},
      {"0\n4\n0\n", " A blade radius of 0 leaves r/R undefined"},
      {"0\n4\n10\n10\n", " The cutout equals the radius: the blade has no length"},
      {"0\n4\n10\n1\n1\n2\n0.5 -1\n", " A taper ratio of -1 leaves the root chord undefined"},
      {"0\n4\n10\n1\n1\n2\n0 0.5\n", " A mean chord of 0 leaves the chord scaling undefined"},
      {"0\n4\n10\n0\n0\n0.5\n1\n", " You cannot have a zero cutout prop"},
      {"0\n4\n10\n1\n0\n0.5\n0\n-8\n0.12\n1000\n", " NSPAN = 1000 does not fit the three-column NSPAN field of the file"},
      // A blade beyond the tip (cutout above the radius) tapered with a huge
      // power overflows.
      {"0\n4\n10\n12\n1\n1\n1 0.5\n0\n1e10\n0\n-8\n0.12\n20\n",
       " The answers give a blade value that is not a finite number: no file is written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    CaseDir dir;
    // A file already present under the output name must come through a refusal unchanged.
    dir.put("oldbg.inp", "earlier file\n");
    const auto r = suite_test::run(bladegen, c.input, {"old"}, dir.path());
    // Every refusal ends with status 1, and its message is the last line printed.
    EXPECT_EQ(r.status, 1);
    const auto out = lines_of(r.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), c.message);
    EXPECT_EQ(dir.get("oldbg.inp"), "earlier file\n");
  }
}

TEST(bladegen_Refusals, UnreadableAnswerIsTheLayersDiagnostic) {
  CaseDir dir;
  dir.put("oldbg.inp", "earlier file\n");
  // "ten" is the blade radius answer; the read fails in the I/O layer, which gives status 2 and
  // writes its message to standard error rather than standard output.
  const auto r = suite_test::run(bladegen, "0\n4\nten\n", {"old"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: unreadable real, unit 5, file standard input\n");
  EXPECT_EQ(dir.get("oldbg.inp"), "earlier file\n");
}

}  // namespace
