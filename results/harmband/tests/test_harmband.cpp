/*
 * Runs harmband in a scratch folder seeded with the fixture tables, which hold three observers and
 * eight harmonic lines per observer block. Each test feeds console answers and arguments, then
 * compares the status, the console text and the band, contour and peak files with fixtures from
 * the oracle. Refusals are expected to end with status 1, and layer failures with status 2 and a
 * diagnostic on standard error. Most cases also check one of two things: earlier output files
 * survive a run that stops before writing, or a spectrum fault shows up only after the observers
 * before it are written. The helpers put_tables, echo and edited_line build the inputs and the
 * expected console text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harmband.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

// The expected files of a case are read by folder and name, as "all/spl.dat".
std::string fixture(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/" + name));
}

// A case folder holding the two tables of the fixture case (written by
// fixtures/oracle.py, which also computes the expected results).
void put_tables(const CaseDir& dir) {
  dir.put("oaspldB.dat", fixture("oaspldB.dat"));
  dir.put("spl_spectrum.dat", fixture("spl_spectrum.dat"));
}

// Both prompts are written with a trailing $, so no newline ends either one and the next console
// text runs straight on.
const std::string kPrompts =
    " Enter blade number:  Enter blade radius (ft) to be used to normalize output locations: ";

// List-directed printing puts a blank before each item. So every usage line gains a second leading
// space, the bare print gives an empty line, and the closing "  " comes out as three blanks.
const std::string kUsage =
    "\n"
    "  Type harmband [filename] [#1] [#2] to generate a file\n"
    "  [filename_[#1]-[#2]] with the SPL between harmonics\n"
    "  [#1] and [#2].  Harmonics are of blade\n"
    "  passage frequency = NBLADE times the rotor rev freq)\n"
    "  from file [filename]wopout\n"
    "  If [#2] is absent you get harmonics {#1} and above.\n"
    "  If [#1] is absent you get all harmonics possible.\n"
    "   \n";

// The echo layouts write each name padded to 40 columns, then the range as I2 text: no arguments
// give " 0 and above" and harmonics 1 to 2 give " 1 to  2". The layout's closing slash adds the
// empty line.
std::string echo(const std::string& fout, const std::string& ftek, const std::string& range) {
  auto pad40 = [](std::string s) { return s + std::string(40 - s.size(), ' '); };
  return "  Input filename: " + pad40("oaspldB.dat") + "\n  Input filename: " + pad40("spl_spectrum.dat") +
         "\n Output filename: " + pad40(fout) + "\n Output filename: " + pad40(ftek) +
         "\n Harmonic range selected is: " + range + "\n\n";
}

struct BandCase {
  std::string folder;  // expected files under fixtures/<folder>/
  std::string stem;    // FOUT without ".dat"
  std::vector<std::string> args;
  // Console answers in order: blade number, blade radius in feet, then NX, NY and NZ.
  std::string input;
};

// band12 has four arguments whose last is blank, so it counts as three and gives "run" + "_" + "1"
// + "-" + "2" + "spl.dat". from2 has two arguments and gives "run_2-spl.dat". In from2 the blade
// number has leading blanks and an empty line comes before the radius, yet the outputs must match.
TEST(harmband_Bands, TablesContourAndPeaksMatchTheOracle) {
  const BandCase cases[] = {
      {"all", "spl", {}, "2\n10.0\n3 1 1\n"},
      // A blank last argument counts as a missing one.
      {"band12", "run_1-2spl", {"run", "1", "2", " "}, "2\n10\n4,5,6\n"},
      {"from2", "run_2-spl", {"run", "2"}, "  2\n\n10.0\n1 3 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    CaseDir dir;
    put_tables(dir);
    const auto r = suite_test::run(harmband, c.input, c.args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // A blank suffix, "tek" and "max" name the band table, the contour point file and the peak
    // level file.
    for (const std::string suffix : {"", "tek", "max"}) {
      const std::string name = c.stem + suffix + ".dat";
      EXPECT_EQ(dir.get(name), fixture(c.folder + "/" + name)) << name;
    }
    // The peak lines end the console output too.
    const std::string peaks = fixture(c.folder + "/" + c.stem + "max.dat");
    // The same peak lines go to unit 6 and to the peak level file, so the console ends with the
    // file's whole text.
    EXPECT_EQ(r.out.substr(r.out.size() - peaks.size()), peaks);
  }
}

// With no arguments the usage is printed and nlow stays 0. After the NX,NY,NZ prompt's trailing
// blank, I4 writes 3 as "   3", which gives four blanks before the count.
TEST(harmband_Dialogue, WithoutArgumentsUsageAndEcho) {
  CaseDir dir;
  put_tables(dir);
  const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kPrompts + kUsage + echo("spl.dat", "spltek.dat", " 0 and above") +
                       " Enter NX,NY,NZ:    3 observer locations have been processed.\n" +
                       fixture("all/splmax.dat"));
  EXPECT_EQ(r.err, "");
}

// Two harmonic arguments skip the usage text and take the range echo.
TEST(harmband_Dialogue, ThreeArgumentsEchoTheRange) {
  CaseDir dir;
  put_tables(dir);
  const auto r = suite_test::run(harmband, "2\n10.0\n4 5 6\n", {"run", "1", "2"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kPrompts + echo("run_1-2spl.dat", "run_1-2spltek.dat", " 1 to  2") +
                       " Enter NX,NY,NZ:    3 observer locations have been processed.\n" +
                       fixture("band12/run_1-2splmax.dat"));
}

// Four arguments print the usage and name the table from the first two alone, as "run_2-spl.dat".
// Neither echo matches a count of four, so none is written. The third argument is never read, so
// the band runs up to every blade-passage harmonic, and the outputs equal those of from2.
TEST(harmband_Dialogue, MoreThanThreeArgumentsPrintUsageAndIgnoreTheThird) {
  CaseDir dir;
  put_tables(dir);
  const auto r = suite_test::run(harmband, "2\n10.0\n1 3 1\n", {"run", "2", "7", "x"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kPrompts + kUsage + " Enter NX,NY,NZ:    3 observer locations have been processed.\n" +
                       fixture("from2/run_2-splmax.dat"));
  EXPECT_EQ(dir.get("run_2-spl.dat"), fixture("from2/run_2-spl.dat"));
}

// For "123" only "12" is read, so k1 is 24, which is past all 8 lines of a block. For "3" "1", k1
// is 6 and k2 is 2, so every line read lies above k2. Either way each sum stays 0, 10*log10(1e-20)
// + 93.979 is about -106, and that is clamped to 0. No band level then exceeds the initial peak
// level of 0, so both peaks keep 0 at (0, 0).
TEST(harmband_Bands, ThreeDigitHarmonicAndEmptyBands) {
  // 123 is taken as 12: rotor harmonics from 24 on, none of the 8 lines.
  // A highest harmonic below the lowest gives empty bands too.
  const std::vector<std::vector<std::string>> argsets = {{"run", "123"}, {"run", "3", "1"}};
  const std::vector<std::string> stems = {"run_12-spl", "run_3-1spl"};
  for (std::size_t c = 0; c < argsets.size(); ++c) {
    CaseDir dir;
    put_tables(dir);
    const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", argsets[c], dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.get(stems[c] + ".dat"),
              "   observer     x           y            z       Thickness    Loading     OASPLdB\n"
              "        1      1.000       0.000     -0.5000       0.000       0.000       0.000    \n"
              "        2      0.000      -1.000     -0.5000       0.000       0.000       0.000    \n"
              "        3    -0.5000      0.5000     -0.5000       0.000       0.000       0.000    \n");
    EXPECT_EQ(dir.get(stems[c] + "max.dat"),
              "                                               x/R       y/R\n"
              " Peak SPL  advancing side is   0.0dB at      0.000     0.000\n"
              " Peak SPL retreating side is   0.0dB at      0.000     0.000\n");
  }
}

// No observer is read here, so the processed count stays 0 and the band table gets only its
// header.
TEST(harmband_Bands, NoObserverLine) {
  CaseDir dir;
  put_tables(dir);
  dir.put("oaspldB.dat", "   observer     x           y            z\n\n");
  const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {"p"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(" Enter NX,NY,NZ:    0 observer locations have been processed.\n"), std::string::npos);
  EXPECT_EQ(dir.get("pspl.dat"), "   observer     x           y            z       Thickness    Loading     OASPLdB\n");
}

// 30 + 7 = 37 characters, the longest name allowed. Each derived name swaps ".dat" for seven
// characters and reaches exactly 40.
TEST(harmband_Names, LongestPrefixThatFits) {
  CaseDir dir;
  put_tables(dir);
  const std::string prefix(30, 'p');  // 37 characters with "spl.dat"
  const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {prefix}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.get(prefix + "spl.dat"), fixture("all/spl.dat"));
  EXPECT_TRUE(dir.has(prefix + "spltek.dat"));
  EXPECT_TRUE(dir.has(prefix + "splmax.dat"));
}

struct Refusal {
  std::string what;
  std::vector<std::string> args;
  std::string input;
  // 1 for every refusal listed here.
  int status;
  std::string out_tail;  // the end of standard output
};

// A prefix of 31 p's with "spl.dat" makes 38 characters. 25 p's with "_12-34spl.dat" also makes
// 38. Both are refused before any prompt is written. Blade and radius refusals come right after
// their own prompts, before the output files are opened.
TEST(harmband_Refusals, StatusMessageAndNoFileTouched) {
  const Refusal cases[] = {
      {"long name", {std::string(31, 'p')}, "2\n10.0\n3 1 1\n", 1,
       " ??? Output file name longer than 37 characters: ???\n " + std::string(31, 'p') + "spl.dat\n"},
      {"long band name", {std::string(25, 'p'), "12", "34"}, "2\n10.0\n3 1 1\n", 1,
       " ??? Output file name longer than 37 characters: ???\n " + std::string(25, 'p') + "_12-34spl.dat\n"},
      {"no blades", {"run", "1", "2"}, "0\n10.0\n3 1 1\n", 1,
       " Enter blade number:  ??? The blade number must be 1 or more ???\n"},
      {"negative blades", {"run", "1", "2"}, "-4\n10.0\n3 1 1\n", 1,
       " Enter blade number:  ??? The blade number must be 1 or more ???\n"},
      {"zero radius", {"run", "1", "2"}, "2\n0.0\n3 1 1\n", 1,
       "output locations: \n ??? The blade radius must be greater than 0 ???\n"},
      {"negative radius", {"run", "1", "2"}, "2\n-3\n3 1 1\n", 1,
       "output locations: \n ??? The blade radius must be greater than 0 ???\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    put_tables(dir);
    const auto r = suite_test::run(harmband, c.input, c.args, dir.path());
    EXPECT_EQ(r.status, c.status);
    ASSERT_GE(r.out.size(), c.out_tail.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - c.out_tail.size()), c.out_tail) << r.out;
    // Nothing but the two tables in the folder: no output file was opened.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      (void)e;
      ++files;
    }
    EXPECT_EQ(files, 2);
  }
}

// 8 harmonics over 2 blades allow 4 blade-passage harmonics, so 5 is refused after the files are
// opened. The opening creates the missing contour file empty, but leaves the existing table and
// peak file as they were.
TEST(harmband_Refusals, NoCanDoLeavesEarlierFilesAsTheyWere) {
  CaseDir dir;
  put_tables(dir);
  dir.put("run_1-5spl.dat", "an earlier table\n");
  dir.put("run_1-5splmax.dat", "earlier peaks\n");
  // 8 harmonics and 2 blades: 4 blade-passage harmonics, not 5.
  const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {"run", "1", "5"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kPrompts + echo("run_1-5spl.dat", "run_1-5spltek.dat", " 1 to  5") +
                       " Enter NX,NY,NZ:  You requested output up to BPF =            5\n"
                       " No can do.\n");
  EXPECT_EQ(dir.get("run_1-5spl.dat"), "an earlier table\n");
  EXPECT_EQ(dir.get("run_1-5spltek.dat"), "");
  EXPECT_EQ(dir.get("run_1-5splmax.dat"), "earlier peaks\n");

  // Exactly the available 4 is fine.
  const auto ok = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {"run", "1", "4"}, dir.path());
  EXPECT_EQ(ok.status, 0);
}

// Missing tables, unreadable arguments and a table that ends early are layer failures, which end
// with status 2.
TEST(harmband_Failures, LayerDiagnostics) {
  {  // A missing spectrum table: nothing written.
    CaseDir dir;
    dir.put("oaspldB.dat", fixture("oaspldB.dat"));
    const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("spl_spectrum.dat"), std::string::npos) << r.err;
  }
  {  // A harmonic argument that is no integer.
    CaseDir dir;
    put_tables(dir);
    const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {"run", "x1"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
  {  // A spectrum table that ends inside the last observer's block: the
     // observers before it stay in the files, and the peak level file of
     // an earlier run is left empty.
    CaseDir dir;
    put_tables(dir);
    dir.put("splmax.dat", "earlier peaks\n");
    std::string spectrum = fixture("spl_spectrum.dat");
    // The search starts two characters before the end, which skips the final newline, so erasing
    // after the one it finds drops just the last line.
    spectrum.erase(spectrum.rfind('\n', spectrum.size() - 2) + 1);
    dir.put("spl_spectrum.dat", spectrum);
    const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("spl_spectrum.dat"), std::string::npos) << r.err;
    const std::string table = fixture("all/spl.dat");
    EXPECT_EQ(dir.get("spl.dat"), table.substr(0, table.rfind('\n', table.size() - 2) + 1));
    EXPECT_EQ(dir.get("splmax.dat"), "");
  }
}

// 1e-40 ft stays positive and finite after conversion. But dividing the metre positions by about
// 3e-41 overflows a float, and that is refused before any output is written.
TEST(harmband_Refusals, RadiusTooSmallForThePositions) {
  // 1e-40 ft: every position divided by it overflows. Refused before any
  // output file is touched.
  CaseDir dir;
  put_tables(dir);
  dir.put("spl.dat", "an earlier table\n");
  dir.put("splmax.dat", "earlier peaks\n");
  const auto r = suite_test::run(harmband, "2\n1e-40\n3 1 1\n", {}, dir.path());
  EXPECT_EQ(r.status, 1);
  const std::string tail = " Enter NX,NY,NZ:  ??? The blade radius is too small for the positions ???\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  EXPECT_EQ(dir.get("spl.dat"), "an earlier table\n");
  EXPECT_EQ(dir.get("splmax.dat"), "earlier peaks\n");
  // The contour file may have been created by the opening, but nothing may be written to it.
  EXPECT_FALSE(dir.has("spltek.dat") && !dir.get("spltek.dat").empty());
}

TEST(harmband_Faults, BandTableThatIsTheLevelTableIsRefused) {
  // The band table's name is a link to oaspldB.dat, which is still being
  // read: its first write would destroy it.
  CaseDir dir;
  put_tables(dir);
  // The link makes unit 12's file the one unit 10 is still reading, so the layer refuses to open
  // it.
  std::filesystem::create_symlink("oaspldB.dat", dir / "runspl.dat");
  const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {"run"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file open on another unit, unit 12, file runspl.dat\n");
  EXPECT_EQ(dir.get("oaspldB.dat"), fixture("oaspldB.dat"));
}

TEST(harmband_Faults, TablesFromPipes) {
  // Both tables come through named pipes: the run sees their ends.
  CaseDir dir;
  dir.put("levels", fixture("oaspldB.dat"));
  dir.put("spectrum", fixture("spl_spectrum.dat"));
  suite_test::Process p;
  p.exe = "/bin/sh";
  // The shell makes both tables FIFOs, starts a writer into each in the background, and then runs
  // the built binary, which gets its path from the environment.
  p.args = {"-c",
            "mkfifo oaspldB.dat spl_spectrum.dat && { cat levels > oaspldB.dat & } && "
            "{ cat spectrum > spl_spectrum.dat & } && \"$HARMBAND\""};
  p.env = {{"HARMBAND", suite_test::built("results/harmband/harmband")}};
  p.input = "2\n10.0\n3 1 1\n";
  p.give_up_after = 30;
  const auto r = suite_test::run_process(p, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("spl.dat"), fixture("all/spl.dat"));
  EXPECT_EQ(dir.get("splmax.dat"), fixture("all/splmax.dat"));
}

TEST(harmband_Faults, ConsoleThatCannotBeWritten) {
  // A closed pipe or a full disk as standard output: the first prompt
  // cannot be shown, and the run ends there with the layer's diagnostic,
  // an earlier table as it was.
  for (const auto& out : {suite_test::Stream::broken_pipe(), suite_test::Stream::file("/dev/full")}) {
    SCOPED_TRACE(out.path);
    CaseDir dir;
    put_tables(dir);
    dir.put("spl.dat", "an earlier table\n");
    suite_test::Process p;
    p.exe = "results/harmband/harmband";
    p.input = "2\n10.0\n3 1 1\n";
    p.out = out;
    const auto r = suite_test::run_process(p, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: file cannot be written, unit 6, file standard output\n");
    EXPECT_EQ(dir.get("spl.dat"), "an earlier table\n");
  }
}

TEST(harmband_Failures, UnreadableHarmonicArgumentIsNamed) {
  CaseDir dir;
  put_tables(dir);
  const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {"run", "1", "x"}, dir.path());
  EXPECT_EQ(r.status, 2);
  // The diagnostic names the argument by its position, counting the prefix as argument 1.
  EXPECT_EQ(r.err, "error: unreadable integer, argument 3\n");
}

// `text` with the first `from` of its line `n` (from 1) replaced by `to`.
std::string edited_line(std::string text, int n, const std::string& from, const std::string& to) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  const std::size_t at = text.find(from, start);
  EXPECT_LT(at, text.find('\n', start));
  return text.replace(at, from.size(), to);
}

struct Unfit {
  std::string what;
  std::string levels;    // oaspldB.dat
  std::string spectrum;  // spl_spectrum.dat
  std::string out_tail;
};

TEST(harmband_Fields, NumbersTheirFieldsCannotHoldAreRefusedBeforeAnythingIsWritten) {
  const Unfit cases[] = {
      // The band level table's I9 observer number.
      {"observer number", edited_line(fixture("oaspldB.dat"), 3, "        2", "2147483647"), fixture("spl_spectrum.dat"),
       " Enter NX,NY,NZ:  observer = 2147483647 (from oaspldB.dat)\n"
       " does not fit the nine-column observer field of spl.dat\n"},
      {"negative observer number", edited_line(fixture("oaspldB.dat"), 2, "        1", "-100000000"),
       fixture("spl_spectrum.dat"),
       " Enter NX,NY,NZ:  observer = -100000000 (from oaspldB.dat)\n"
       " does not fit the nine-column observer field of spl.dat\n"},
      // A level of 500 dB: its pressure squared overflows the band sum.
      {"band sum", fixture("oaspldB.dat"), edited_line(fixture("spl_spectrum.dat"), 12, "78.50", "500.0"),
       " Enter NX,NY,NZ:  OASPLdB = Inf (observer 2: the band sum overflows)\n"
       " does not fit the 12-column OASPLdB field of spl.dat\n"},
      {"thickness band sum", fixture("oaspldB.dat"), edited_line(fixture("spl_spectrum.dat"), 25, "30.00", "870.0"),
       " Enter NX,NY,NZ:  Thickness = Inf (observer 3: the band sum overflows)\n"
       " does not fit the 12-column Thickness field of spl.dat\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("oaspldB.dat", c.levels);
    dir.put("spl_spectrum.dat", c.spectrum);
    dir.put("spl.dat", "an earlier table\n");
    dir.put("spltek.dat", "an earlier contour file\n");
    dir.put("splmax.dat", "earlier peaks\n");
    const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    // Every refusal comes after the echo and the NX,NY,NZ prompt, and before any file is written.
    EXPECT_EQ(r.out, kPrompts + kUsage + echo("spl.dat", "spltek.dat", " 0 and above") + c.out_tail);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.get("spl.dat"), "an earlier table\n");
    EXPECT_EQ(dir.get("spltek.dat"), "an earlier contour file\n");
    EXPECT_EQ(dir.get("splmax.dat"), "earlier peaks\n");
  }
}

// 999999999 takes all nine columns, and -99999999 takes eight digits plus its sign. At 479 dB, p
// squared is near 10^38.5, which is still below the float maximum, so the band sum stays finite.
TEST(harmband_Fields, WidestObserverNumbersAndHighestLevelsThatFit) {
  // I9 holds nine digits, eight when negative; a level of 479 dB still
  // leaves the band sum finite.
  CaseDir dir;
  std::string levels = edited_line(fixture("oaspldB.dat"), 2, "        1", "999999999");
  levels = edited_line(levels, 3, "        2", "-99999999");
  dir.put("oaspldB.dat", levels);
  dir.put("spl_spectrum.dat", edited_line(fixture("spl_spectrum.dat"), 12, "78.50", "479.0"));
  const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("spl.dat"),
            "   observer     x           y            z       Thickness    Loading     OASPLdB\n"
            "999999999      1.000       0.000     -0.5000       89.03       99.03       100.0    \n"
            "-99999999      0.000      -1.000     -0.5000       74.12       90.22       479.0    \n"
            "        3    -0.5000      0.5000     -0.5000       93.61       94.02       101.5    \n");
}

// Observer 3's x of -1.524E7 over a radius of 3.048 m is -5.0E6. G12.4 writes it as -0.5000E+07,
// but F10.3 would need twelve columns. Its y of 0.5 puts it on the advancing side with 101.5 dB.
TEST(harmband_Fields, ThePeakLevelFileIsAListingAndKeepsItsAsterisks) {
  // A position ten million radii out does not fit F10.3: the peak lines,
  // on the console and in the file, show asterisks; the table holds it.
  CaseDir dir;
  dir.put("oaspldB.dat", edited_line(fixture("oaspldB.dat"), 4, "-1.524 ", "-1.524E7"));
  dir.put("spl_spectrum.dat", fixture("spl_spectrum.dat"));
  const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string peaks =
      "                                               x/R       y/R\n"
      " Peak SPL  advancing side is 101.5dB at **********     0.500\n"
      " Peak SPL retreating side is  89.6dB at      0.000    -1.000\n";
  EXPECT_EQ(dir.get("splmax.dat"), peaks);
  EXPECT_EQ(r.out.substr(r.out.size() - peaks.size()), peaks);
  EXPECT_NE(dir.get("spl.dat").find("        3    -0.5000E+07  0.5000"), std::string::npos) << dir.get("spl.dat");
}

TEST(harmband_Failures, SpectrumFaultsComeAfterTheObserversBeforeThem) {
  {  // The harmonic count of the header line.
    CaseDir dir;
    put_tables(dir);
    dir.put("spl_spectrum.dat", edited_line(fixture("spl_spectrum.dat"), 1, "    8 harmonics", "   8x harmonics"));
    const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: unreadable integer, unit 11, file spl_spectrum.dat, line 1\n");
  }
  {  // A level of the second observer's block: the first observer's line
     // is written, the peak level file is left empty.
    CaseDir dir;
    put_tables(dir);
    dir.put("spl_spectrum.dat", edited_line(fixture("spl_spectrum.dat"), 12, "76.00", "7x.00"));
    const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: unreadable real, unit 11, file spl_spectrum.dat, line 12\n");
    const std::string table = fixture("all/spl.dat");
    const std::size_t two_lines = table.find('\n', table.find('\n') + 1) + 1;
    EXPECT_EQ(dir.get("spl.dat"), table.substr(0, two_lines));
    EXPECT_EQ(dir.get("splmax.dat"), "");
  }
  {  // A table that ends inside the third observer's block: the end is met
     // after the first two observers' lines.
    CaseDir dir;
    put_tables(dir);
    const std::string spectrum = fixture("spl_spectrum.dat");
    std::size_t cut = 0;
    for (int i = 0; i < 20; ++i) cut = spectrum.find('\n', cut) + 1;
    dir.put("spl_spectrum.dat", spectrum.substr(0, cut));
    const auto r = suite_test::run(harmband, "2\n10.0\n3 1 1\n", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: end of file, unit 11, file spl_spectrum.dat\n");
    const std::string table = fixture("all/spl.dat");
    // Observers 1 and 2 are written before the end of the table is met. The peak level file was
    // emptied when the other files were begun.
    EXPECT_EQ(dir.get("spl.dat"), table.substr(0, table.rfind('\n', table.size() - 2) + 1));
    EXPECT_EQ(dir.get("splmax.dat"), "");
  }
}

}  // namespace
