// modegen end to end: every kind of rotor and mode, the blade dynamics
// input file and the information file compared whole with files written by
// an independent Fortran model (tests/oracle), the whole dialogues, the
// answers asked again, the refusals and the text layer's diagnostics with
// the files they leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modegen.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

std::string expected(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/expected/" + name));
}

struct Case {
  const char* name;
  const char* what;
};

// Each case's answers are expected/<name>.in, its dialogue <name>.out and
// its files <name>bd.inp and <name>bd.info.
const Case kCases[] = {
    {"artic", "articulated, hinge 0.05, K-beta 500 with OMEGA, sine flap shape, lag mode, delta-3 15"},
    {"cant", "cantilevered, linear torsion mode from GJ: OMEGA asked for it at the end"},
    {"gimb", "gimballed with a cross-section file: blade count asked, sine torsion, file ends at IFXMDE"},
    {"rigid", "articulated rigid blade with a lag mode: no shape or torsion questions"},
    {"tors0", "rigid torsion mode with default mass: torsion Lock number asked, GJ -1, frequency typed"},
    {"tors2", "sine torsion mode with typed frequency and mass, delta-3 29.5, MKS density"},
    {"teeter", "teetering with a cross-section file: no lag question, IART written as 2, rigid"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ModegenCase : public ::testing::TestWithParam<Case> {};

TEST_P(ModegenCase, WholeFilesAndDialogue) {
  const Case c = GetParam();
  CaseDir dir;
  auto r = suite_test::run(modegen, expected(std::string(c.name) + ".in"), {c.name}, dir.path());
  EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, expected(std::string(c.name) + ".out")) << c.what;
  EXPECT_EQ(dir.get(std::string(c.name) + "bd.inp"), expected(std::string(c.name) + "bd.inp")) << c.what;
  EXPECT_EQ(dir.get(std::string(c.name) + "bd.info"), expected(std::string(c.name) + "bd.info")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Branches, ModegenCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The built program gives the same run.
TEST(modegen_binary, ArticulatedCase) {
  CaseDir dir;
  auto r = suite_test::run_binary("decks/modegen/modegen", expected("artic.in"), {"artic"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected("artic.out"));
  EXPECT_EQ(dir.get("articbd.inp"), expected("articbd.inp"));
  EXPECT_EQ(dir.get("articbd.info"), expected("articbd.info"));
}

const std::string kIart =
    " Is this a cantilevered (fixed root) rotor (0) \n     or an articulated (hinged) rotor (1) \n"
    "     or a gimballed rotor (2) \n     or a teetering rotor (3)? ";
const std::string kHead = "\n Modegen for TORVA VERSION 6.2 (6-20-2017): \n\n"
                          "Are you supplying a Blade Cross Section Input File (1 for yes)? ";

// Every answer outside the offered values or the allowed range is asked
// again after a one-line message (expected/reask.in: IART 4 and -1, HINGE
// 1.0 and -0.01, OMEGA 0 and -40, R 0 and -16, IRIGID 2, ISHAPE 0 and 3,
// lag -1, torsion 5, chord 0, density 0, Lock number -8.5); the run then
// ends as the articulated case does.
TEST(modegen_answers, AskedAgainUntilAllowed) {
  CaseDir dir;
  auto r = suite_test::run(modegen, expected("reask.in"), {"artic"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected("reask.out"));
  EXPECT_EQ(dir.get("articbd.inp"), expected("articbd.inp"));
  EXPECT_EQ(dir.get("articbd.info"), expected("articbd.info"));
}

// The torsion type is asked again, and a GJ below 0 other than -1.
TEST(modegen_answers, TorsionTypeAndGjAskedAgain) {
  CaseDir dir;
  const std::string input = "0\n0\n0.08\n0\n0\n10\n0\n1\n0\n1\n3\n1\n-1 -1\n0\n0.5\n0.002378\n6\n10\n-2\n2500\n35\n";
  auto r = suite_test::run(modegen, input, {"cant"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("   and (2) for a sine(r/R) torsion mode:   ??? Enter 0, 1 or 2 ???\n Enter (0)"),
            std::string::npos);
  EXPECT_NE(r.out.find("(-1 if you do not know it): \n  ??? GJ must be 0 or more, or -1 ???\n Enter GJ"),
            std::string::npos);
  EXPECT_EQ(dir.get("cantbd.inp"), expected("cantbd.inp"));
  EXPECT_EQ(dir.get("cantbd.info"), expected("cantbd.info"));
}

// A gimballed or teetering rotor needs a cross-section file: the three
// lines and status 1; an earlier deck is left as it was, no information
// file is written.
TEST(modegen_refusals, GimballedOrTeeteringWithoutCrossSectionFile) {
  for (const char* iart : {"2", "3"}) {
    CaseDir dir;
    dir.put("rotorbd.inp", "earlier deck\n");
    auto r = suite_test::run(modegen, std::string("0\n") + iart + "\n", {"rotor"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kHead + kIart +
                         "  ??? You can only use modegen for gimballed ???\n"
                         "  ??? or teetering rotor if you are providing   ???\n"
                         "  ??? blade cross section input file information ??\n");
    EXPECT_EQ(dir.get("rotorbd.inp"), "earlier deck\n");
    EXPECT_FALSE(dir.has("rotorbd.info"));
  }
}

// Answers whose values overflow single precision are refused before
// anything is written: a radius of 1e30 (I-beta), a K-beta so large that
// it has no value per radian.
TEST(modegen_refusals, ValuesBeyondSinglePrecision) {
  const char* inputs[] = {
      "0\n0\n0\n0\n0\n1e30\n0\n1\n0\n0\n0\n0.5\n0.002378\n6\n",
      "1\n2\n1e38\n30\n4\n0\n10\n1\n0\n0\n",
  };
  for (const char* input : inputs) {
    CaseDir dir;
    dir.put("rotorbd.inp", "earlier deck\n");
    auto r = suite_test::run(modegen, input, {"rotor"}, dir.path());
    EXPECT_EQ(r.status, 1) << input;
    const std::string tail = "  ??? These answers make values too large for single precision ???\n"
                             "  ??? Nothing has been written ???\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    EXPECT_EQ(dir.get("rotorbd.inp"), "earlier deck\n");
    EXPECT_FALSE(dir.has("rotorbd.info"));
  }
}

// With a cross-section file the shapes are not written, so shapes that
// overflow single precision (a radius of 1e38 outboard of a hinge at 0.9:
// the lag shape inboard) refuse nothing: the deck ends at the IFXMDE lines.
TEST(modegen_refusals, ShapesNotWrittenAreNotChecked) {
  CaseDir dir;
  auto r = suite_test::run(modegen, "1\n1\n0.9\n0\n0\n1e38\n0\n1\n1\n0\n0\n", {"big"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(dir.get("bigbd.inp"),
            "bigbd.inp\n ISTRM\n   2\nISTRIP  IFPC  IAERO\n  -1     0      1  \nICOMP  IRVFLO  ISTFLO\n"
            "  1      0       1   \n IART  HINGE  PRECONE\n  1   0.900   0.000\n NMODE\n   3\n"
            " NMDFLP  NMDTOR  NMDLAG  NMDELG\n   2       0       1       0\n IFXMDE\n   0\n");
  EXPECT_EQ(dir.get("bigbd.info"),
            " bigbd.info: Information related to bd.inp creation\n"
            "               Radius = ********** feet or meters\n"
            "                Chord =     0.0000 feet or meters\n"
            "              Density =    0.000     slug/ft^3 or kg/m^3\n"
            "         Hinge offset =     0.9000 normalized by radius\n"
            "        Precone angle =     0.0000 degrees\n"
            "        Delta 3 angle =     0.0000 degrees\n"
            "Flap spring stiffness =     0.0000 ft-lb/deg\n"
            "          Lock number =     0.0000 based on 2pi lift curve slope\n"
            "  Torsion Lock number =     0.0000\n"
            "               I-beta =     0.0000\n"
            " Calculated frequencies and generalized masses equal:\n"
            "   Mode  1:    0.000       0.000    \n"
            "   Mode  2:    0.000       0.000    \n"
            "   Mode  3:    0.000       0.000    \n");
}

// A negative spring stiffness can leave the flap frequency's square root
// without a value: the run is refused with a message that says so, and
// nothing is written.
TEST(modegen_refusals, StiffnessMakingTheFlapFrequencyImaginary) {
  CaseDir dir;
  dir.put("rotorbd.inp", "earlier deck\n");
  auto r = suite_test::run(modegen, "0\n1\n0\n-100\n10\n0\n10\n1\n0\n0\n0.5\n0.002378\n8\n", {"rotor"},
                           dir.path());
  EXPECT_EQ(r.status, 1);
  const std::string tail = "  Enter the Lock number based on TWOPI lift curve slope\n"
                           "  (typically between 8 and 10 for hinged rotors): \n"
                           "  ??? The spring stiffness leaves the flap frequency without a value ???\n"
                           "  ??? Nothing has been written ???\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  EXPECT_EQ(dir.get("rotorbd.inp"), "earlier deck\n");
  EXPECT_FALSE(dir.has("rotorbd.info"));
}

// The simulation reads the deck: a value too wide for its field is refused
// before anything is written, naming the value and the field. A blade
// radius of 999999999 in the articulated case: the whole dialogue, which
// is the articulated case's up to its last question.
TEST(modegen_refusals, RadiusTooLargeForTheShapeFieldsWholeDialogue) {
  CaseDir dir;
  dir.put("articbd.inp", "earlier deck\n");
  auto r = suite_test::run(modegen, "0\n1\n0.05\n500\n40\n2.5\n999999999\n0\n2\n1\n0\n15\n1.2\n0.002378\n8.5\n",
                           {"artic"}, dir.path());
  EXPECT_EQ(r.status, 1);
  const std::string dialogue = expected("artic.out");
  const std::string last = "  (typically between 8 and 10 for hinged rotors): ";
  ASSERT_NE(dialogue.find(last), std::string::npos);
  EXPECT_EQ(r.out, dialogue.substr(0, dialogue.find(last) + last.size()) +
                       "\n Component 3 of the Rigid flap mode at station 4 = 1.0526314E+07 does not fit the"
                       " eight-column SHAPES field of articbd.inp\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.get("articbd.inp"), "earlier deck\n");
  EXPECT_FALSE(dir.has("articbd.info"));
}

// Each field that answers can drive out: the precone angle as typed, a
// typed torsion frequency, the flap frequencies of a hinge just short of
// the tip, the torsion value of a delta-3 angle of 90 degrees. The deck is
// left as it was and no information file is written.
TEST(modegen_refusals, ValuesTooWideForTheirFields) {
  const struct {
    const char* input;
    const char* message;
  } cases[] = {
      {"0\n1\n0.05\n500\n40\n10000\n16\n0\n2\n1\n0\n15\n1.2\n0.002378\n8.5\n",
       " PRECONE = 10000.00 does not fit the eight-column PRECONE field of rotorbd.inp\n"},
      {"0\n1\n0.05\n500\n40\n-1000\n16\n0\n2\n1\n0\n15\n1.2\n0.002378\n8.5\n",
       " PRECONE = -1000.000 does not fit the eight-column PRECONE field of rotorbd.inp\n"},
      {"0\n1\n0.06\n0\n2\n20\n0\n2\n0\n1\n2\n1000 0.25\n29.5\n1.1\n1.225\n9.5\n10\n",
       " FREQMD(3) = 1000.000 does not fit the seven-column FREQMD field of rotorbd.inp\n"},
      {"0\n1\n0.99999\n0\n2.5\n16\n0\n1\n1\n0\n15\n1.2\n0.002378\n8.5\n",
       " FREQMD(2) = 1006.291 does not fit the seven-column FREQMD field of rotorbd.inp\n"},
      {"0\n1\n0.05\n0\n2.5\n16\n0\n1\n0\n0\n90\n1.2\n0.002378\n8.5\n",
       " Component 4 of the Rigid flap mode at station 1 = 2.2877334E+07 does not fit the eight-column SHAPES"
       " field of rotorbd.inp\n"},
  };
  for (const auto& c : cases) {
    CaseDir dir;
    dir.put("rotorbd.inp", "earlier deck\n");
    auto r = suite_test::run(modegen, c.input, {"rotor"}, dir.path());
    EXPECT_EQ(r.status, 1) << c.input;
    const std::string tail = std::string("\n") + c.message;
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    EXPECT_EQ(dir.get("rotorbd.inp"), "earlier deck\n");
    EXPECT_FALSE(dir.has("rotorbd.info"));
  }
}

// A typed torsion frequency that just fits its field is written.
TEST(modegen_refusals, TorsionFrequencyThatJustFits) {
  CaseDir dir;
  auto r = suite_test::run(modegen, "0\n1\n0.06\n0\n2\n20\n0\n2\n0\n1\n2\n999.999 0.25\n29.5\n1.1\n1.225\n9.5\n10\n",
                           {"rotor"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(dir.get("rotorbd.inp").find(" FREQMD   GMASS     for Mode 3\n999.999  0.2500    \n"), std::string::npos);
}

// A word typed for a number, and answers that end early, end the run with
// the layer's diagnostic; nothing has been written.
TEST(modegen_diagnostics, UnreadableAnswerAndEarlyEnd) {
  struct D {
    const char* input;
    const char* kind;
  };
  for (const D& d : {D{"0\none\n", "unreadable integer"}, D{"0\n1\n0.05\nstiff\n", "unreadable real"},
                     D{"0\n1\n0.05\n", "end of file"}}) {
    CaseDir dir;
    dir.put("rotorbd.inp", "earlier deck\n");
    auto r = suite_test::run(modegen, d.input, {"rotor"}, dir.path());
    EXPECT_EQ(r.status, 2) << d.input;
    EXPECT_NE(r.err.find(d.kind), std::string::npos) << r.err;
    EXPECT_EQ(dir.get("rotorbd.inp"), "earlier deck\n");
    EXPECT_FALSE(dir.has("rotorbd.info"));
  }
}

// Without an argument, or with a blank one, the base name is "temp".
TEST(modegen_names, NoOrBlankArgumentGivesTemp) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"   "}}) {
    CaseDir dir;
    auto r = suite_test::run(modegen, expected("teeter.in"), args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 85),
              " usage: modegen outfile  creates outfilebd.inp\n        outfile is being set to temp\n\n");
    EXPECT_EQ(dir.get("tempbd.inp").substr(0, 11), "tempbd.inp\n");
    EXPECT_EQ(dir.get("tempbd.info").substr(0, 52), " tempbd.info: Information related to bd.inp creation");
  }
}

// A base name of any length: the names are whole in the files and on the
// screen.
TEST(modegen_names, LongBaseName) {
  CaseDir dir;
  const std::string base(80, 'b');
  auto r = suite_test::run(modegen, expected("teeter.in"), {base}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get(base + "bd.inp").substr(0, base.size() + 7), base + "bd.inp\n");
  EXPECT_NE(r.out.find(" Your Blade Dynamics Input File resides in   " + base + "bd.inp\n"), std::string::npos);
  EXPECT_NE(r.out.find(" Information about supplied inputs resides in  " + base + "bd.info\n"), std::string::npos);
  EXPECT_TRUE(dir.has(base + "bd.info"));
}

}  // namespace
