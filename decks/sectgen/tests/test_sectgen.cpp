// sectgen end to end: a 21-station file (arrays wrapping after twenty
// values, general-field boundaries, a zero washout), scaling and the three
// unit conversions compared whole with files written by an independent
// Fortran model (tests/oracle); rescaling in place; the answers asked
// again; the refusals and the text layer's diagnostics with the files they
// leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sectgen.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

std::string fixture(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/" + name));
}
std::string expected(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/expected/" + name));
}

const std::string kRead = "\n Would you like to read in an existing CS file (1 for yes)? ";
const std::string kName = " Enter the name of the file to read: ";
const std::string kTwist = " Would you like to change the twist distribution (1 for yes): ";
const std::string kWashout = " Enter washout (degs).  Code will assign zero twist at .75R: ";
const std::string kScale = "Would you like to apply scaling factors (1 for yes): ";
const std::string kRatios = " Enter the radial scale factor (R2/R1):  Enter the chord scale factor (C2/C1): "
                            " Enter the t/c scale factor ({t/c}1/{t/c}2):  Enter the radius of the new blade (R2): ";
const std::string kUnits =
    "Keep in current units (Enter 0)\nConvert English to MKS (Enter 1)\nConvert MKS to English (Enter 2): ";
std::string done(const std::string& base) {
  return " Output file " + base + "cs.inp has been created.\n  See file " + base + "cs.inp.dat for plotting.\n";
}

struct Case {
  const char* base;
  const char* input;  // the file read
  const char* answers;
  const char* what;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.base; }

const Case kCases[] = {
    {"zero", "st21.inp", "1\nst21.inp\n1\n0\n0\n0\n", "washout 0: TWISTI 0 everywhere, negative zeros without sign"},
    {"scale", "st21.inp", "1\nst21.inp\n1\n-8\n1\n1.25\n1.5\n0.9\n24\n0\n",
     "washout -8 and scaling; station 8 has MASS 0 and keeps its KP2"},
    {"unit", "st21.inp", "1\nst21.inp\n0\n1\n1\n1\n1\n10\n0\n", "ratios 1: only KP2 changes"},
    {"mks", "st21.inp", "1\nst21.inp\n0\n0\n1\n", "English to MKS"},
    {"english", "st21.inp", "1\nst21.inp\n0\n0\n2\n", "MKS to English"},
    {"back", "mkscs.inp", "1\nmkscs.inp\n0\n0\n2\n", "the MKS file converted back"},
};

class SectgenCase : public ::testing::TestWithParam<Case> {};

TEST_P(SectgenCase, WholeFiles) {
  const Case c = GetParam();
  CaseDir dir;
  dir.put("st21.inp", fixture("st21.inp"));
  dir.put("mkscs.inp", expected("mkscs.inp"));
  auto r = suite_test::run(sectgen, c.answers, {c.base}, dir.path());
  EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
  EXPECT_EQ(r.err, "");
  const std::string out = std::string(c.base) + "cs.inp";
  EXPECT_EQ(dir.get(out), expected(out)) << c.what;
  EXPECT_EQ(dir.get(out + ".dat"), expected(out + ".dat")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Runs, SectgenCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.base); });

TEST(sectgen_dialogue, WholeDialogueWithScalingAndMassWarning) {
  CaseDir dir;
  dir.put("st21.inp", fixture("st21.inp"));
  auto r = suite_test::run(sectgen, kCases[1].answers, {"scale"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kRead + kName + kTwist + kWashout + kScale + kRatios + kUnits +
                       " ??? MASS is 0 at station   8: its KP2 is kept ???\n" + done("scale"));
}

// The first question and the units question are asked again, and ratios
// and the radius of 0 or less (expected/reask.in: 0 and 2 to the first
// question, ratios 0, -1.5, 0 and -24, units 3 and -1).
TEST(sectgen_dialogue, AnswersAskedAgain) {
  CaseDir dir;
  dir.put("st21.inp", fixture("st21.inp"));
  auto r = suite_test::run(sectgen, expected("reask.in"), {"scale"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected("reask.out"));
  EXPECT_EQ(dir.get("scalecs.inp"), expected("scalecs.inp"));
}

// The input file may be the output file itself: it is read whole before
// anything is written.
TEST(sectgen_files, RescalingInPlace) {
  CaseDir dir;
  dir.put("scalecs.inp", fixture("st21.inp"));
  auto r = suite_test::run(sectgen, "1\nscalecs.inp\n1\n-8\n1\n1.25\n1.5\n0.9\n24\n0\n", {"scale"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("scalecs.inp"), expected("scalecs.inp"));
  EXPECT_EQ(dir.get("scalecs.inp.dat"), expected("scalecs.inp.dat"));
}

// Without an argument, or with a blank one, the base name is "temp"; a
// name of any length is used whole.
TEST(sectgen_files, BaseNames) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"  "}}) {
    CaseDir dir;
    dir.put("st21.inp", fixture("st21.inp"));
    auto r = suite_test::run(sectgen, "1\nst21.inp\n1\n0\n0\n0\n", args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 84),
              " usage: sectgen outfile  creates outfilecs.inp\n        outfile is being set to temp\n");
    EXPECT_EQ(dir.get("tempcs.inp"), expected("zerocs.inp"));
    EXPECT_EQ(dir.get("tempcs.inp.dat"), expected("zerocs.inp.dat"));
  }
  CaseDir dir;
  dir.put("st21.inp", fixture("st21.inp"));
  const std::string base(70, 'x');
  auto r = suite_test::run(sectgen, "1\nst21.inp\n1\n0\n0\n0\n", {base}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get(base + "cs.inp"), expected("zerocs.inp"));
  EXPECT_TRUE(dir.has(base + "cs.inp.dat"));
}

// A file of no stations: ten empty array lines, a plot table of its header
// alone; a short comment comes back as 72 characters and a wide line-2
// integer whole.
TEST(sectgen_files, NoStationsShortCommentWideCode) {
  CaseDir dir;
  dir.put("empty.inp", "short note\n 12345\n 0\n" + std::string(10, '\n'));
  auto r = suite_test::run(sectgen, "1\nempty.inp\n0\n0\n0\n", {"e"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("ecs.inp"), "short note" + std::string(62, ' ') + "\n12345\n           0\n" + std::string(10, '\n'));
  EXPECT_EQ(dir.get("ecs.inp.dat"),
            "   RI         TWISTI       MASS        XI          XC         KP2         EIZZ        EIXX"
            "        ITHETA      GJ\n");
}

// Refusals (status 1) leave an earlier output as it was and write no plot
// table.
TEST(sectgen_refusals, LeaveEarlierOutput) {
  struct R {
    const char* file;
    const char* answers;
    const char* tail;
  };
  const R cases[] = {
      {"", "1\nmissing.inp\n", " Input file not found\n"},
      {"", "1\n   \n", " Input file not found\n"},
      {"c\n0\n101\n", "1\nbig.inp\n", " ??? A cross-section file holds 0 to 100 stations; this one has 101 ???\n"},
      {"c\n0\n-1\n", "1\nbig.inp\n", " ??? A cross-section file holds 0 to 100 stations; this one has -1 ???\n"},
      {"c\n0\n1\n1\n2\n1e30\n0\n0\n1e-4\n1e10\n1e10\n1e30\n1e10\n", "1\nbig.inp\n0\n1\n1\n1e10\n1\n1\n0\n",
       "  ??? The scaled or converted values are too large for single precision ???\n"
       "  ??? Nothing has been written ???\n"},
  };
  for (const R& c : cases) {
    CaseDir dir;
    dir.put("newcs.inp", "earlier output\n");
    if (*c.file) dir.put("big.inp", c.file);
    auto r = suite_test::run(sectgen, c.answers, {"new"}, dir.path());
    EXPECT_EQ(r.status, 1) << c.answers;
    ASSERT_GE(r.out.size(), std::string(c.tail).size());
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(c.tail).size()), c.tail) << r.out;
    EXPECT_EQ(dir.get("newcs.inp"), "earlier output\n");
    EXPECT_FALSE(dir.has("newcs.inp.dat"));
  }
}

// A short or unreadable file, and a word typed for a number, end the run
// with the layer's diagnostic; the earlier output stays as it was.
TEST(sectgen_diagnostics, ShortOrUnreadableFile) {
  std::string st21 = fixture("st21.inp");
  const std::string shortfile = st21.substr(0, st21.rfind("6600"));
  std::string badvalue = st21;
  badvalue.replace(badvalue.find("9300"), 4, "93OO");
  struct D {
    std::string file;
    const char* answers;
    const char* kind;
  };
  const D cases[] = {
      {shortfile, "1\nin.inp\n", "end of file"},
      {badvalue, "1\nin.inp\n", "unreadable real"},
      {"title\nx\n3\n", "1\nin.inp\n", "unreadable integer"},
      {"title\n0\n0\n\n\n", "1\nin.inp\n0\n0\n0\n", "end of file, unit 11, file in.inp"},
      {st21, "yes\n", "unreadable integer"},
      {st21, "1\nin.inp\n1\nsome\n", "unreadable real"},
  };
  for (const D& d : cases) {
    CaseDir dir;
    dir.put("newcs.inp", "earlier output\n");
    dir.put("in.inp", d.file);
    auto r = suite_test::run(sectgen, d.answers, {"new"}, dir.path());
    EXPECT_EQ(r.status, 2) << d.answers;
    EXPECT_NE(r.err.find(d.kind), std::string::npos) << r.err;
    EXPECT_EQ(dir.get("newcs.inp"), "earlier output\n");
    EXPECT_FALSE(dir.has("newcs.inp.dat"));
  }
}

}  // namespace
