// deckport end to end: a tandem-rotor deck and a single-rotor deck turned
// into their module decks and FLX value dumps, compared whole with files
// written by an independent Fortran program; the three styles of blade
// geometry input file; the name completion; the refusals and the text
// layer's diagnostics with their status and the files they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "deckport.h"
#include "flx.h"
#include "testing/testing.h"

namespace {

namespace fs = std::filesystem;
using suite_test::CaseDir;

fs::path fixture(const std::string& name) { return suite_test::fixture(SUITE_TEST_DIR, "tests/" + name); }
std::string expected(const std::string& name) { return suite_test::read_file(fixture("expected/" + name)); }

// A case folder holding a copy of one of the deck sets.
void copy_deck(const CaseDir& dir, const std::string& set) {
  fs::copy(fixture(set), dir.path(), fs::copy_options::recursive);
}

// Replaces the one occurrence of `from` in a file of the case.
void edit(const CaseDir& dir, const std::string& file, const std::string& from, const std::string& to) {
  std::string s = dir.get(file);
  auto at = s.find(from);
  ASSERT_NE(at, std::string::npos) << file << ": " << from;
  ASSERT_EQ(s.find(from, at + 1), std::string::npos) << file << ": " << from;
  s.replace(at, from.size(), to);
  dir.put(file, s);
}

// The files of a folder (names relative to it), sorted.
std::vector<std::string> listing(const fs::path& p) {
  std::vector<std::string> v;
  for (const auto& e : fs::recursive_directory_iterator(p))
    if (e.is_regular_file()) v.push_back(fs::relative(e.path(), p).string());
  std::sort(v.begin(), v.end());
  return v;
}

const std::string kPrompt = " Enter the name of your XS code RC input file: ";
std::string creating(const std::string& base) {
  return " Creating Module Run Characteristics Input File: " + base + "RM.inp\n" +
         " Information to pass through FLX.INC can be found in: " + base + "FLX.inp\n";
}
std::string npsi_question(const std::string& npsi) {
  return "Would you like to change NPSI from " + npsi + "?\n  Enter 0 for no, Enter new NPSI for yes: ";
}

const std::string kTandemTranscript = kPrompt + creating("tandem") + npsi_question(" 72") +
                                      "  Rotor Module Input File for Component   1: deck/tandemRMfile1.inp\n"
                                      "  Rotor Module Input File for Component   2: deck/tandemRMfile2.inp\n";

void expect_tandem_outputs(const CaseDir& dir) {
  EXPECT_EQ(dir.get("tandemRM.inp"), expected("tandemRM.inp"));
  EXPECT_EQ(dir.get("deck/tandemRMfile1.inp"), expected("tandemRMfile1.inp"));
  EXPECT_EQ(dir.get("deck/tandemRMfile2.inp"), expected("tandemRMfile2.inp"));
  EXPECT_EQ(dir.get("tandemFLX.inp"), expected("tandemFLX.inp"));
}

// The tandem deck: two rotors, files under "../deck/" as the simulation
// sees them from its run folder, QUI lines, a TAB on the NROTOR value line,
// frame mode 2 with the aircraft block and the CG flag, IFV -1, an IRTOO
// list, a trim flag of 2, both wake-removal values, IDYNM and NHHI in the
// copied rest, a blade file from each writer; NPSI changed to 36.
TEST(deckport_end_to_end, TandemDeckWholeFiles) {
  CaseDir dir;
  copy_deck(dir, "tandem");
  auto r = suite_test::run_binary("decks/deckport/deckport", "tandem\n36\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kTandemTranscript);
  expect_tandem_outputs(dir);
  EXPECT_EQ(listing(dir.path()),
            (std::vector<std::string>{"deck/aftbg.inp", "deck/aftbg_old.inp", "deck/aftrw.inp", "deck/fwdbg.inp",
                                      "deck/fwdrw.inp", "deck/tandemRMfile1.inp", "deck/tandemRMfile2.inp",
                                      "tandem.inp", "tandemFLX.inp", "tandemRM.inp"}));
}

// A blade file without the KBGEOM record, its NSEG label in lower case
// after a blank, its title beginning with "NSEG", values typed with commas,
// TABs and repeats, lines ended by CR LF and nothing after TWSTGD: the same
// blade as the bladeform file, so the same decks.
TEST(deckport_end_to_end, HandMadeBladeFileReadsLikeTheWritersFiles) {
  CaseDir dir;
  copy_deck(dir, "tandem");
  fs::copy_file(dir / "deck/aftbg_old.inp", dir / "deck/aftbg.inp", fs::copy_options::overwrite_existing);
  auto r = suite_test::run(deckport, "tandem\n36\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kTandemTranscript);
  expect_tandem_outputs(dir);
}

// The single-rotor deck: a title that begins with "PATH", a blank path,
// frame mode 0 (the angle of attack sets the shaft matrix, the tilts do
// not), no CG line, IFV 0, NPSI kept, an IRTOO list of 14 values, a
// stopped rotor (KFWSIM 1), NOWAKE 9 (the widest its field takes), one
// wake-removal value, a copied line longer than 120 columns kept whole, the
// copy ending at the end of the file after IDYNM.
TEST(deckport_end_to_end, SingleRotorDeckWholeFiles) {
  CaseDir dir;
  copy_deck(dir, "wing");
  auto r = suite_test::run(deckport, "wing.inp\n0\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kPrompt + creating("wing") + npsi_question(" 48") +
                       "  Rotor Module Input File for Component   1: wingRMfile1.inp\n");
  EXPECT_EQ(dir.get("wingRM.inp"), expected("wingRM.inp"));
  EXPECT_EQ(dir.get("wingRMfile1.inp"), expected("wingRMfile1.inp"));
  EXPECT_EQ(dir.get("wingFLX.inp"), expected("wingFLX.inp"));
}

// The fleet deck: 30 rotors (the limit) under the path "cases/", sharing
// three RW input files and two blade geometry input files, each read again
// from its start for every rotor that names it. Two SSPD lines (the last
// counts), the INFLOW keyword, frame mode 1 over two lines, a CG line
// beginning " Aircraft", IFV 3 (only the IFVFW block), an NRTOO without a
// list, an RMVWAKEI of -1.0 with an RMVWAKEO (the short NPSI line), an NCUT
// line of three values (copied, and the previous rotor's NCUT, AOVLAP, ISKEW
// and IUNS kept), rotor numbers of two digits, and the dump's lines for more
// than 20 rotors going on over a second line.
TEST(deckport_end_to_end, ThirtyRotorsWholeFiles) {
  CaseDir dir;
  copy_deck(dir, "fleet");
  auto r = suite_test::run(deckport, "fleet\n0\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string transcript = kPrompt + creating("fleet") + npsi_question(" 36");
  for (int k = 1; k <= 30; ++k) {
    char line[80];
    std::snprintf(line, sizeof line, "  Rotor Module Input File for Component %3d: cases/fleetRMfile%d.inp\n", k, k);
    transcript += line;
  }
  EXPECT_EQ(r.out, transcript);
  EXPECT_EQ(dir.get("fleetRM.inp"), expected("fleetRM.inp"));
  EXPECT_EQ(dir.get("fleetFLX.inp"), expected("fleetFLX.inp"));
  for (const char* k : {"1", "2", "3", "12", "30"})
    EXPECT_EQ(dir.get(std::string("cases/fleetRMfile") + k + ".inp"), expected(std::string("fleetRMfile") + k + ".inp"))
        << "rotor " << k;
  for (int k = 1; k <= 30; ++k) EXPECT_TRUE(dir.has("cases/fleetRMfile" + std::to_string(k) + ".inp")) << k;
}

// NSEG is one value for the whole run: a blade file whose NSEG value line
// gives an empty value keeps the previous rotor's count, as every other
// value read in free format keeps its previous value.
TEST(deckport_end_to_end, EmptyNsegValueKeepsThePreviousRotorsCount) {
  CaseDir dir;
  copy_deck(dir, "tandem");
  std::string blade = dir.get("deck/fwdbg.inp");
  const std::string nseg = "NSEG\n 10\n";
  ASSERT_NE(blade.find(nseg), std::string::npos);
  blade.replace(blade.find(nseg), nseg.size(), "NSEG\n ,\n");
  dir.put("deck/aftbg.inp", blade);
  auto r = suite_test::run(deckport, "tandem\n36\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string dump = dir.get("tandemFLX.inp");
  EXPECT_NE(dump.find("\nRADSIM =   30.000  30.000\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\nCHDAVSIM =    1.875   1.875\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\nTH1SIM =  -12.000 -12.000\n"), std::string::npos) << dump;
}

// The deck's file names are 40-character texts: the rotor module input
// file writes them in 40 columns, and a longer name whole.
TEST(deckport_end_to_end, NamesLongerThanTheirFieldAreWrittenWhole) {
  CaseDir dir;
  copy_deck(dir, "tandem");
  const std::string dynamics = "fwd_blade_dynamics_from_the_2019_shake_test.inp";
  edit(dir, "tandem.inp", "fwdbd.inp\n", dynamics + "\n");
  auto r = suite_test::run(deckport, "tandem\n36\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  std::string want = expected("tandemRMfile1.inp");
  const std::string field = "../deck/fwdbd.inp                       \n";
  ASSERT_NE(want.find(field), std::string::npos);
  want.replace(want.find(field), field.size(), "../deck/" + dynamics + "\n");
  EXPECT_EQ(dir.get("deck/tandemRMfile1.inp"), want);
  EXPECT_EQ(dir.get("deck/tandemRMfile2.inp"), expected("tandemRMfile2.inp"));
}

// Lines that give a value nothing. A frame value line of three values sets
// no frame mode, so ISFRAME keeps its start value 0, and the line itself is
// passed over in place of the label line: the frame line after it still
// gives ALPHA. An NCUT line of three values is not taken: NCUT, AOVLAP,
// ISKEW and IUNS keep their start values 0 and the line is the first one
// copied.
TEST(deckport_end_to_end, LinesThatGiveNothingLeaveTheStartValues) {
  CaseDir dir;
  copy_deck(dir, "wing");
  edit(dir, "wing.inp", "SFRAME\n0\nVINF   ALPHA\n", "SFRAME\n0 0 0\n");
  edit(dir, "mainrw.inp", "  8,0.25,0,0,-0.5\n", "  8,0.25,0\n");
  auto r = suite_test::run(deckport, "wing\n0\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  std::string module = expected("wingRM.inp");
  const std::string wake = "  9        0        2       1       0      0.25\nKTIPV";
  ASSERT_NE(module.find(wake), std::string::npos);
  module.replace(module.find(wake), wake.size(), "  9        0        2       1       0      0.00\n  8,0.25,0\nKTIPV");
  EXPECT_EQ(dir.get("wingRM.inp"), module);
  std::string rotor = expected("wingRMfile1.inp");
  const std::string ncut = "NPSI  NCUT  ISKEW  IUNS  IFAST  RMVWAKEI\n 48     8     0     0     2    -0.500\n";
  ASSERT_NE(rotor.find(ncut), std::string::npos);
  rotor.replace(rotor.find(ncut), ncut.size(), "NPSI  NCUT  ISKEW  IUNS  IFAST\n 48     0     0     0     2\n");
  EXPECT_EQ(dir.get("wingRMfile1.inp"), rotor);
  EXPECT_EQ(dir.get("wingFLX.inp"), expected("wingFLX.inp"));
}

// An NROTOR value line of three values is taken for neither NRTSIM nor
// IMKS: no rotor, the dump's rotor lines hold only their labels.
TEST(deckport_end_to_end, NoRotorWhenTheNrotorLineHoldsThreeValues) {
  CaseDir dir;
  copy_deck(dir, "tandem");
  edit(dir, "tandem.inp", " 2\t1\n", " 2 1 0\n");
  auto r = suite_test::run(deckport, "tandem\n36\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kPrompt + creating("tandem") + npsi_question(" 72"));
  EXPECT_EQ(dir.get("tandemRM.inp"), expected("tandem0RM.inp"));
  EXPECT_EQ(dir.get("tandemFLX.inp"), expected("tandem0FLX.inp"));
  EXPECT_FALSE(dir.has("deck/tandemRMfile1.inp"));
}

// Name completion: the typed name, its module file and its dump. No RC
// input file of these names exists, so each run ends with the layer's
// diagnostic right after the creation message, before any output file is
// created.
TEST(deckport_dialogue, NameCompletionAndAMissingRcFile) {
  const struct {
    const char* answer;
    const char* xsfile;
    const char* base;
  } cases[] = {
      {"deck", "deck.inp", "deck"},
      {"deck.inp", "deck.inp", "deck"},
      {"deck.INP", "deck.INP.inp", "deck.INP"},
      {"a.inp", "a.inp", "a"},
      {".inp", ".inp.inp", ".inp"},
      {"   cases/run 7   ", "cases/run 7.inp", "cases/run 7"},
      {"a_deck_name_well_beyond_forty_characters_long_for_this_case", "", ""},
  };
  for (const auto& c : cases) {
    std::string base = c.base, xsfile = c.xsfile;
    if (xsfile.empty()) {
      base = c.answer;
      xsfile = base + ".inp";
    }
    CaseDir dir;
    auto r = suite_test::run(deckport, std::string(c.answer) + "\n", {}, dir.path());
    EXPECT_EQ(r.status, 2) << c.answer;
    EXPECT_EQ(r.out, kPrompt + creating(base)) << c.answer;
    EXPECT_NE(r.err.find(xsfile), std::string::npos) << c.answer << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_TRUE(listing(dir.path()).empty()) << c.answer;
  }
}

// A refused run writes its message, ends with status 1 and leaves every
// output file as it was: the earlier run's module file and dump stay, and
// no rotor module input file is created.
TEST(deckport_refusals, MessageStatusAndUntouchedFiles) {
  const std::string kEarlier = "an earlier run's file\n";
  const struct Case {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    const char* answers;
    std::string out;
  } cases[] = {
      {"no NROTOR line", "tandem.inp", "NROTOR  IMKS\n", "ROTORS  IMKS\n", "tandem\n",
       kPrompt + creating("tandem") + "  \n Never found an input line beginning with NROTOR\n  \n"},
      {"31 rotors", "tandem.inp", " 2\t1\n", "31\t1\n", "tandem\n",
       kPrompt + creating("tandem") + " NROTOR = 31 is more than the limit of 30 rotors\n"},
      {"a negative rotor count", "tandem.inp", " 2\t1\n", " -2\t1\n", "tandem\n",
       kPrompt + creating("tandem") + " NROTOR = -2 is negative: the number of rotors cannot be below 0\n"},
      {"an IRTOO list of 21 values", "deck/fwdrw.inp", "  2    1   2\n",
       " 21  1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n", "tandem\n36\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " NRTOO = 21 in deck/fwdrw.inp is more than the limit of 20 values in the IRTOO list\n"},
      {"99 segments", "deck/aftbg.inp", "NSEG\n 12\n", "NSEG\n 99\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " NSEG = 99 in deck/aftbg.inp is more than the limit of 98 segments\n"},
      {"no segment", "deck/fwdbg.inp", "NSEG\n 10\n", "NSEG\n  0\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " NSEG = 0 in deck/fwdbg.inp is below 1: a blade has at least one segment\n"},
      {"segments of no length", "deck/fwdbg.inp", "   2.700       2.700       2.700       2.700       2.700"
       "       2.700       2.700       2.700       2.700       2.700    \n",
       "   0.000       0.000       0.000       0.000       0.000       0.000       0.000       0.000       0.000"
       "       0.000    \n",
       "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " The segment lengths in deck/fwdbg.inp add up to zero: the blade has no mean chord and no twist\n"},
      {"a blank name", "tandem.inp", "", "", "    \n",
       kPrompt + " The XS code RC input file name is blank and cannot be completed\n"},
      // Values too wide for their fields in the module files, which the
      // simulation reads: NPSI answered or kept from the deck, and a value
      // of every kind of line.
      {"an NPSI answer of 999999999", "tandem.inp", "", "", "tandem\n999999999\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " NPSI = 999999999 does not fit the three-column NPSI field of tandemRM.inp\n"},
      {"an NPSI answer of -100", "tandem.inp", "", "", "tandem\n-100\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " NPSI = -100 does not fit the three-column NPSI field of tandemRM.inp\n"},
      {"the deck's NPSI of 1000 kept", "tandem.inp", "NPSI\n  72\n", "NPSI\n  1000\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question("***") +
           " NPSI = 1000 in tandem.inp does not fit the three-column NPSI field of tandemRM.inp\n"},
      {"IMKS of 100", "tandem.inp", " 2\t1\n", " 2\t100\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " IMKS = 100 in tandem.inp does not fit the two-column IMKS field of tandemRM.inp\n"},
      {"FMDG of 1e8", "tandem.inp", "  4    0.125    8\n", "  4    1e8    8\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " FMDG = 1.0000000E+08 in tandem.inp does not fit the 12-column FMDG field of tandemRM.inp\n"},
      {"IFVLS of 10000000", "tandem.inp", "  1   1   0   1   0\n", "  1   1   0   1   10000000\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " IFVLS = 10000000 in tandem.inp does not fit the seven-column IFVLS field of tandemRM.inp\n"},
      {"NOWAKE of 12", "deck/fwdrw.inp", "  1      1      0      4      2     1\n",
       "  12     1      0      4      2     1\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " NOWAKE = 12 in deck/fwdrw.inp does not fit the one-column NOWAKE field of tandemRM.inp\n"},
      {"AOVLAP of 1e9", "deck/aftrw.inp", "  16  0.40  0  1", "  16  1e9  0  1", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " AOVLAP = 1.0000000E+09 in deck/aftrw.inp does not fit the ten-column AOVLAP field of tandemRM.inp\n"},
      {"an IRTOO value of 10000", "deck/fwdrw.inp", "  2    1   2\n", "  2    1   10000\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " IRTOO(2) = 10000 in deck/fwdrw.inp does not fit the four-column IRTOO field of deck/tandemRMfile1.inp\n"},
      {"an NCUT of 999999999", "deck/fwdrw.inp", "  12  0.50  1  0\n", "  999999999  0.50  1  0\n",
       "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " NCUT = 999999999 in deck/fwdrw.inp does not fit the six-column NCUT field of deck/tandemRMfile1.inp\n"},
      {"RMVWAKEO of -1e6", "deck/aftrw.inp", "0.25  0.75\n", "0.25  -1e6\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " RMVWAKEO = -1000000. in deck/aftrw.inp does not fit the ten-column RMVWAKEO field of"
           " deck/tandemRMfile2.inp\n"},
      // Values that the simulation would read as not a number or an
      // infinity on the lines copied into the module file, named by their
      // label line where it names them.
      {"NaN as RCORE", "deck/fwdrw.inp", "  1   0.05  0.10\n", "  1   NaN  0.10\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " RCORE = NaN in deck/fwdrw.inp is not a finite number and cannot be copied into tandemRM.inp\n"},
      {"-inf as RCORE2", "deck/aftrw.inp", "  1   0.05  0.10\n", "  1   0.05  -inf\n", "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " RCORE2 = -inf in deck/aftrw.inp is not a finite number and cannot be copied into tandemRM.inp\n"},
      {"Infinity on a line after a value line", "deck/fwdrw.inp", "  0.10\n\nIDYNM", "  0.10\n  2*Infinity\nIDYNM",
       "tandem\n0\n",
       kPrompt + creating("tandem") + npsi_question(" 72") +
           " Infinity, value 1 of its line in deck/fwdrw.inp, is not a finite number and cannot be copied into"
           " tandemRM.inp\n"},
      {"NaN after a QUI line", "tandem.inp", "    1     0\n", "    1     NaN\n", "tandem\n",
       kPrompt + creating("tandem") +
           " KQUIET = NaN in tandem.inp is not a finite number and cannot be copied into tandemRM.inp\n"},
  };
  for (const Case& c : cases) {
    CaseDir dir;
    copy_deck(dir, "tandem");
    if (*c.from) edit(dir, c.file, c.from, c.to);
    dir.put("tandemRM.inp", kEarlier);
    dir.put("tandemFLX.inp", kEarlier);
    auto r = suite_test::run(deckport, c.answers, {}, dir.path());
    EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_EQ(dir.get("tandemRM.inp"), kEarlier) << c.what;
    EXPECT_EQ(dir.get("tandemFLX.inp"), kEarlier) << c.what;
    EXPECT_FALSE(dir.has("deck/tandemRMfile1.inp")) << c.what;
    EXPECT_FALSE(dir.has("deck/tandemRMfile2.inp")) << c.what;
  }
}

// Only what is written is checked: a NaN on the line left out after IDYNM,
// and on the line after NHHI, is not copied and refuses nothing.
TEST(deckport_refusals, ValuesThatAreNotCopiedAreNotChecked) {
  CaseDir dir;
  copy_deck(dir, "tandem");
  edit(dir, "deck/fwdrw.inp", "IDYNM\n  0\n", "IDYNM\n  NaN\n");
  edit(dir, "deck/fwdrw.inp", "NHHI\n  3  5  7\n", "NHHI\n  NaN  Inf\n");
  auto r = suite_test::run(deckport, "tandem\n36\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, kTandemTranscript);
  expect_tandem_outputs(dir);
}

// The FLX value dump is read by people: a value too wide for its field is
// written as asterisks there, and the run ends normally. A cutout of
// 100000.0 overflows CUTSIM, and with it RADSIM and TH1SIM, of rotor 1.
TEST(deckport_end_to_end, DumpKeepsTheAsterisksOfAValueTooWide) {
  CaseDir dir;
  copy_deck(dir, "tandem");
  edit(dir, "deck/fwdbg.inp", "CUTOUT\n   3.000    \n", "CUTOUT\n   100000.0\n");
  auto r = suite_test::run(deckport, "tandem\n36\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kTandemTranscript);
  std::string dump = expected("tandemFLX.inp");
  for (const char* label : {"\nRADSIM = ", "\nCUTSIM = ", "\nTH1SIM = "}) {
    const auto at = dump.find(label);
    ASSERT_NE(at, std::string::npos) << label;
    dump.replace(at + std::string(label).size(), 8, "********");
  }
  EXPECT_EQ(dir.get("tandemFLX.inp"), dump);
  EXPECT_EQ(dir.get("tandemRM.inp"), expected("tandemRM.inp"));
}

// A refused run in a fresh folder leaves the module file and the dump
// created empty (they are opened before the deck is read) and nothing else.
TEST(deckport_refusals, FreshFolderKeepsOnlyEmptyOutputs) {
  CaseDir dir;
  copy_deck(dir, "tandem");
  edit(dir, "tandem.inp", "NROTOR  IMKS\n", "ROTORS  IMKS\n");
  auto r = suite_test::run(deckport, "tandem\n", {}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(dir.get("tandemRM.inp"), "");
  EXPECT_EQ(dir.get("tandemFLX.inp"), "");
  EXPECT_FALSE(dir.has("deck/tandemRMfile1.inp"));
}

// The text layer's diagnostics: one line on standard error naming the file,
// status 2, and the outputs of an earlier run untouched, since deckport
// writes nothing before the whole deck has been read.
TEST(deckport_diagnostics, StatusMessageAndUntouchedFiles) {
  const std::string kEarlier = "an earlier run's file\n";
  const struct Case {
    const char* what;
    const char* file;
    const char* from;
    const char* to;  // nullptr: remove the file
    const char* answers;
    const char* named;  // the file the diagnostic names
  } cases[] = {
      {"a missing RW input file", "deck/aftrw.inp", "", nullptr, "tandem\n0\n", "deck/aftrw.inp"},
      {"a missing blade geometry input file", "deck/fwdbg.inp", "", nullptr, "tandem\n0\n", "deck/fwdbg.inp"},
      {"an unreadable rotor speed", "deck/fwdrw.inp", "23.04", "23.O4", "tandem\n0\n", "deck/fwdrw.inp"},
      {"a blade file that ends in its chords", "deck/fwdbg.inp", "ELOFSG", "", "tandem\n0\n", "deck/fwdbg.inp"},
      {"no answer to the NPSI question", "tandem.inp", "", "", "tandem\n", ""},
      {"an RC input file that ends in the aircraft block", "tandem.inp", "KSHIP", "", "tandem\n0\n", "tandem.inp"},
  };
  for (const Case& c : cases) {
    CaseDir dir;
    copy_deck(dir, "tandem");
    if (c.to == nullptr) {
      fs::remove(dir / c.file);
    } else if (*c.from && !*c.to) {
      std::string s = dir.get(c.file);
      dir.put(c.file, s.substr(0, s.find(c.from)));
    } else if (*c.from) {
      edit(dir, c.file, c.from, c.to);
    }
    dir.put("tandemRM.inp", kEarlier);
    dir.put("tandemFLX.inp", kEarlier);
    auto r = suite_test::run(deckport, c.answers, {}, dir.path());
    EXPECT_EQ(r.status, 2) << c.what;
    ASSERT_FALSE(r.err.empty()) << c.what;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": one line: " << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(dir.get("tandemRM.inp"), kEarlier) << c.what;
    EXPECT_EQ(dir.get("tandemFLX.inp"), kEarlier) << c.what;
    EXPECT_FALSE(dir.has("deck/tandemRMfile1.inp")) << c.what;
  }
}

// A deck that never ends (a device such as /dev/urandom in its place) ends
// the run at its open, the earlier files as they were.
TEST(deckport_diagnostics, DecksWithoutEndEndAtTheirOpen) {
  const std::string kEarlier = "an earlier run's file\n";
  for (const char* file : {"tandem.inp", "deck/fwdbg.inp", "deck/aftrw.inp"}) {
    SCOPED_TRACE(file);
    CaseDir dir;
    copy_deck(dir, "tandem");
    fs::remove(dir / file);
    fs::create_symlink("/dev/urandom", dir / file);
    dir.put("tandemRM.inp", kEarlier);
    dir.put("tandemFLX.inp", kEarlier);
    suite_test::Process p;
    p.exe = "decks/deckport/deckport";
    p.input = "tandem\n0\n";
    p.memory_limit = std::size_t{1} << 30;
    p.give_up_after = 30;
    const auto r = suite_test::run_process(p, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("error: file is not a regular file, unit "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string(", file ") + file + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(dir.get("tandemRM.inp"), kEarlier);
    EXPECT_EQ(dir.get("tandemFLX.inp"), kEarlier);
    EXPECT_FALSE(dir.has("deck/tandemRMfile1.inp"));
  }
}

// The shaft matrix by frame mode and rotation order.
TEST(deckport_shaft, MatrixByFrameModeAndRotationOrder) {
  const float d5 = 5.0f * 0.017453292f, d10 = 10.0f * 0.017453292f;
  const float c5 = std::cos(d5), s5 = std::sin(d5), c10 = std::cos(d10), s10 = std::sin(d10);
  const struct {
    const char* what;
    int isframe;
    float alpha;
    flx::Vec3 xtilt;
    int itilt;
    flx::Mat3 m;
  } cases[] = {
      {"frame 0, alpha 5: the tilts do not count", 0, 5.0f, {20.0f, 30.0f, 0.0f}, 0,
       {{{c5, 0, -s5}, {0, 1, 0}, {s5, 0, c5}}}},
      {"ITILT 2, tilt 10 about the first axis", 1, 0.0f, {10.0f, 0.0f, 0.0f}, 2,
       {{{1, 0, 0}, {0, c10, s10}, {0, -s10, c10}}}},
      {"ITILT 1, tilt 10 about the first axis", 1, 0.0f, {10.0f, 0.0f, 0.0f}, 1,
       {{{1, 0, 0}, {0, c10, s10}, {0, -s10, c10}}}},
      {"ITILT 0, tilt 10 about the second axis", 2, 0.0f, {0.0f, 10.0f, 0.0f}, 0,
       {{{c10, 0, -s10}, {0, 1, 0}, {s10, 0, c10}}}},
      {"ITILT 5, tilt 10 about the second axis", 2, 0.0f, {0.0f, 10.0f, 0.0f}, 5,
       {{{c10, 0, -s10}, {0, 1, 0}, {s10, 0, c10}}}},
  };
  for (const auto& c : cases) {
    flx::Mat3 m = flx::shaft_matrix(c.isframe, c.alpha, c.xtilt, c.itilt);
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(m[i][k], c.m[i][k]) << c.what << " (" << i << "," << k << ")";
  }
}

// The RC input file through a named pipe: the deck is read twice, which a
// pipe cannot do. The run ends with the layer's diagnostic rather than
// misreading the deck, and writes nothing.
TEST(deckport_Faults, DeckFromAPipeIsRefused) {
  CaseDir dir;
  copy_deck(dir, "wing");
  fs::rename(dir / "wing.inp", dir / "deck.txt");
  suite_test::Process p;
  p.exe = "/bin/sh";
  p.args = {"-c", "mkfifo wing.inp && { cat deck.txt > wing.inp & } && \"$DECKPORT\""};
  p.env = {{"DECKPORT", suite_test::built("decks/deckport/deckport")}};
  p.input = "wing.inp\n0\n";
  p.give_up_after = 30;
  const auto r = suite_test::run_process(p, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.err == "error: file cannot be rewound, unit 99, file wing.inp\n" ||
              r.err == "error: file cannot be backspaced, unit 99, file wing.inp\n")
      << r.err;
  EXPECT_EQ(dir.get("wingRM.inp"), "");
  EXPECT_EQ(dir.get("wingFLX.inp"), "");
}

// Standard output a closed pipe (as after "| head -c 10"): the layer's
// diagnostic at the first prompt, not the end of the process by SIGPIPE.
TEST(deckport_Faults, ConsoleThatIsAClosedPipe) {
  CaseDir dir;
  copy_deck(dir, "wing");
  suite_test::Process p;
  p.exe = "decks/deckport/deckport";
  p.input = "wing.inp\n0\n";
  p.out = suite_test::Stream::broken_pipe();
  const auto r = suite_test::run_process(p, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file cannot be written, unit 6, file standard output\n");
  EXPECT_FALSE(dir.has("wingRM.inp"));
}

}  // namespace
