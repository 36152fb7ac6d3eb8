#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "noisepost.h"
#include "testing/testing.h"

namespace {

namespace fs = std::filesystem;
using suite_test::CaseDir;

// Root of the fixture cases, each a directory holding an input and an expected subdirectory.
fs::path fixtures() { return fs::path(SUITE_TEST_DIR) / "tests" / "fixtures"; }

// Only the entries directly in dir, by file name. A set makes every comparison independent of
// directory order.
std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Expected standard output of a run that finishes: the opening banner, the optional NZ warning,
// one completion line per table in the order given, then the closing banner. For example,
// console({"oaspldB.dat"}) is what a directory holding only OASPLdB.fn produces.
std::string console(const std::vector<std::string>& progress, bool nz_warning = false) {
  std::string out = "\n *** Processing of PSU-WOPWOP output data is beginning ***\n\n";
  if (nz_warning)
    out += "  ??? I am not sure noisepost works ???\n  ??? when nz is greater than 1 in torvaobs.inp ???\n";
  for (const auto& t : progress) out += " *** " + t + " processing complete ***\n";
  return out + "\n *** Processing of PSU-WOPWOP output data complete ***\n\n";
}

// The cases of fixtures/oracle.py: the inputs in <case>/input, every file
// the run must write (and the console, as "console") in <case>/expected.
void check_case(const std::string& name, bool binary) {
  // Failures inside the helper then name the fixture case.
  SCOPED_TRACE(name);
  CaseDir dir;
  const fs::path in = fixtures() / name / "input", expected = fixtures() / name / "expected";
  for (const auto& f : files_in(in)) dir.copy_in(in / f, f);
  // Both ways get the same empty second and third arguments. The built program must therefore
  // match the in-process function byte for byte, console included.
  const auto r = binary ? suite_test::run_binary("results/noisepost/noisepost", "", {}, dir.path())
                        : suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, suite_test::read_file(expected / "console"));
  // The expected set starts from the inputs, so no input may vanish, and the run may create
  // exactly the expected files and no others.
  std::set<std::string> want = files_in(in);
  for (const auto& f : files_in(expected)) {
    // "console" holds the expected standard output, not a file the run writes.
    if (f == "console") continue;
    want.insert(f);
    EXPECT_EQ(dir.get(f), suite_test::read_file(expected / f)) << f;
  }
  EXPECT_EQ(files_in(dir.path()), want);
}

TEST(noisepost_Cases, SeveralObserversAllSevenTypes) { check_case("several", false); }
TEST(noisepost_Cases, SingleObserverFiles) { check_case("single", false); }
// The same fixture as the first case, through the executable instead of the function.
TEST(noisepost_Cases, SeveralObserversBuiltProgram) { check_case("several", true); }

// Header "2 1 2" is NX, NY, NZ: 2*1*2 = 4 observers, four values on each coordinate line. NZ above
// 1 prints the warning. No result file is present, so only the banners appear and nothing is
// written.
TEST(noisepost_Run, NoResultFileAndTheNzWarning) {
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 2\n1 2 3 4\n0 0 0 0\n0 0 1 1\n");
  auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console({}, true));
  EXPECT_EQ(files_in(dir.path()), std::set<std::string>{"torvaobs.inp"});

  // With NZ = 1 the same run prints no warning.
  dir.put("torvaobs.inp", "1 1 1\n1\n2\n3\n");
  r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console({}));
}

// Without torvaobs.inp the run fails with status 2, names the file on standard error and leaves an
// empty torvaobs.inp behind.
TEST(noisepost_Run, MissingObserverFileIsCreatedEmpty) {
  CaseDir dir;
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("torvaobs.inp"), std::string::npos) << r.err;
  EXPECT_EQ(dir.get("torvaobs.inp"), "");
}

// Observer counts are checked before any result file is read: the existing oaspldB.dat keeps its
// content even though OASPLdB.fn is present. The second case shows that negative counts are
// refused even though their product, 6, is positive. Refusals print no closing banner.
TEST(noisepost_Refusals, NoObservers) {
  const std::string head = "\n *** Processing of PSU-WOPWOP output data is beginning ***\n\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"4 0 1\n", " ??? torvaobs.inp: NX, NY, NZ = 4, 0, 1 give no observers ???\n"},
      {"-2 -3 1\n1 2 3 4 5 6\n", " ??? torvaobs.inp: NX, NY, NZ = -2, -3, 1 give no observers ???\n"},
      {"100000 100000 1\n", " ??? torvaobs.inp: NX*NY*NZ = 10000000000 observers, more than 999999999 ???\n"},
  };
  for (const auto& [obs, message] : cases) {
    SCOPED_TRACE(obs);
    CaseDir dir;
    dir.put("torvaobs.inp", obs);
    dir.put("OASPLdB.fn", "2 1 1 2\n1\n2\n3\n4\n");
    dir.put("oaspldB.dat", "an earlier table\n");
    const auto r = suite_test::run(noisepost, "", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, head + message);
    EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"torvaobs.inp", "OASPLdB.fn", "oaspldB.dat"}));
    EXPECT_EQ(dir.get("oaspldB.dat"), "an earlier table\n");
  }
}

// A function file header is NX, NY, steps and variables. Both announced totals exceed what 11
// value lines can hold, so the run stops with status 1 after OASPLdB.fn was fully processed.
TEST(noisepost_Refusals, HeaderAnnouncesMoreValuesThanTheFileHolds) {
  const std::vector<std::pair<std::string, std::string>> headers = {
      // 2 x 30 x 2 = 120 values: a file of 11 value lines holds no more than 26
      {"2 1 30 2\n", "2 observers x 30 steps x 2 variables"},
      // far beyond 32 bits: refused before anything is sized by it
      {"2 1 2000000000 2000000000\n", "2 observers x 2000000000 steps x 2000000000 variables"},
  };
  for (const auto& [header, counts] : headers) {
    SCOPED_TRACE(header);
    CaseDir dir;
    dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
    dir.put("OASPLdB.fn", "2 1 1 4\n1\n2\n3\n4\n5\n6\n7\n8\n");
    std::string values;
    for (int i = 0; i < 11; ++i) values += "1.5\n";
    dir.put("pressure.fn", header + values);
    dir.put("PRESSUREmax.dat", "an earlier maximum\n");
    const auto r = suite_test::run(noisepost, "", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\n *** Processing of PSU-WOPWOP output data is beginning ***\n\n"
                     " *** oaspldB.dat processing complete ***\n"
                     " ??? pressure.fn: " + counts + " ???\n"
                     " ??? are more values than the file holds ???\n");
    // The earlier type's files stay; this type's are untouched.
    EXPECT_EQ(dir.get("OASPLdBmax.dat"),
              " Max value in Column  4 is   8.0 at harmonic/time       1 and occurs for observer    2\n");
    EXPECT_TRUE(dir.has("oaspldBtek.dat"));
    EXPECT_EQ(dir.get("PRESSUREmax.dat"), "an earlier maximum\n");
    EXPECT_FALSE(dir.has("pressure.dat"));
  }
}

// Here the announced 2*2*2 = 8 values pass the size check, and the file ends after 7. Running out
// while reading is a failure (status 2, standard error names the file), not a refusal. The earlier
// type's table stays; this type writes no maximum file.
TEST(noisepost_Failures, FunctionFileEndsEarly) {
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
  dir.put("OASPLdB.fn", "2 1 1 4\n1\n2\n3\n4\n5\n6\n7\n8\n");
  dir.put("pressure.fn", "2 1 2 2\n1\n2\n3\n4\n5\n6\n7\n");  // 7 of 8 values
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("pressure.fn"), std::string::npos) << r.err;
  EXPECT_TRUE(dir.has("oaspldB.dat"));
  EXPECT_FALSE(dir.has("PRESSUREmax.dat"));
}

// Values run variable by variable, each over all observers. Variable 1 is 1, 2, and variable 2 is
// empty, 3. The table rows show x, y, z from torvaobs.inp and only variable 2, so observer 1 shows
// 0.000 and observer 2 shows 3.000.
TEST(noisepost_Tables, EmptyValueLeavesZero) {
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
  // The third value line begins with an empty value: its target keeps 0.0.
  dir.put("OASPLdB.fn", "2 1 1 2\n1\n2\n,7.5\n3\n");
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.get("oaspldB.dat"),
            "        1      0.000       0.000       0.000       0.000    \n"
            "        2      1.000       0.000       0.000       3.000    \n");
  EXPECT_EQ(dir.get("OASPLdBmax.dat"),
            " Max value in Column  2 is   3.0 at harmonic/time       1 and occurs for observer    2\n");
  EXPECT_FALSE(dir.has("oaspldBtek.dat"));  // no header line: no contour point file
}

// The torvaobs.inp positions still give two rows although this header says 3 by 5. The table shows
// variables 2 to 4. Every value is negative, and the maximum file keeps 0.0 at step 0, observer 0:
// the search starts from zero and never finds a larger value.
TEST(noisepost_Tables, EmptyCountsInAHeaderKeepThePreviousFilesCounts) {
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
  dir.put("OASPLdB.fn", "2 1 1 4\n1\n2\n3\n4\n5\n6\n7\n8\n");
  // NX and NY given, the slash leaves NK and NV: one step of four
  // variables again.
  dir.put("pressure.fn", "3 5 /\n-1\n-2\n-3\n-4\n-5\n-6\n-7\n-8\n");
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("pressure.dat"),
            "   observer     x           y            z       Thickness    Loading      Total\n"
            "        1      0.000       0.000       0.000      -3.000      -5.000      -7.000    \n"
            "        2      1.000       0.000       0.000      -4.000      -6.000      -8.000    \n");
  EXPECT_EQ(dir.get("PRESSUREmax.dat"),
            " Max value in Column  4 is   0.0 at harmonic/time       0 and occurs for observer    0\n");
}

// Eight variables are not a spectrum layout the table knows. The earlier spl_spectrum.dat is
// replaced by an empty file, yet the maximum is still taken: column 8 holds 15.5 and 16.5, so
// observer 2 gives 16.5.
TEST(noisepost_Tables, UnknownSpectrumLayoutLeavesAnEmptyTable) {
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
  std::string fn = "2 1 1 8\n";
  for (int i = 1; i <= 16; ++i) fn += std::to_string(i) + ".5\n";
  dir.put("spl_spectrum.fn", fn);
  dir.put("spl_spectrum.dat", "an earlier table\n");
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console({"spl_spectrum.dat"}));
  EXPECT_EQ(dir.get("spl_spectrum.dat"), "");
  EXPECT_EQ(dir.get("SPECTRUMmax.dat"),
            " Max value in Column  8 is  16.5 at harmonic/time       1 and occurs for observer    2\n");
}

// Zero and negative step counts both give a table of the header alone, a maximum of 0.0 at step 0,
// observer 0, and no contour point file. The header's columns follow the variable count: four for
// SEL, three for EPNL.
TEST(noisepost_Tables, MetricWithoutStepsGivesTheHeaderOnly) {
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
  dir.put("spl_SELdBA.fn", "2 1 0 4\n");
  dir.put("spl_EPNLdB.fn", "2 1 -3 3\n");
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console({"seldBA.dat", "epnldB.dat"}));
  EXPECT_EQ(dir.get("seldBA.dat"),
            "   observer     x           y            z       Thickness    Loading     Broadband     Total\n");
  EXPECT_EQ(dir.get("epnldB.dat"),
            "   observer     x           y            z       Thickness    Loading      Total\n");
  EXPECT_EQ(dir.get("SELmax.dat"),
            " Max value in Column  4 is   0.0 at harmonic/time       0 and occurs for observer    0\n");
  EXPECT_FALSE(dir.has("seldBAtek.dat"));
  EXPECT_FALSE(dir.has("epnldBtek.dat"));
}

TEST(noisepost_SingleObserver, ValuesCountedOverTheWholeFifthLine) {
  CaseDir dir;
  dir.put("torvaobs.inp", "1 1 1\n0\n0\n0\n");
  // Seven values, the last beyond column 160.
  const std::string line5 = "10.0 1*60.0 2*70.0" + std::string(150, ' ') + "55.0,56.0, 57.0";
  dir.put("spl_spectrum.tec", "a\nb\nc\nd\n" + line5 + "\n20 1 2 3 4 5 6\n");
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("spl_spectrum.dat"),
            " Frequency     Thickness_dB  Loading_dB  Total_dB  Thickness_dBA  Loading_dBA  Total_dBA"
            "  Observer      2 harmonics\n"
            "  10.000           60.00       70.00       70.00       55.00        56.00        57.00        1\n"
            "  20.000            1.00        2.00        3.00        4.00         5.00         6.00        1\n");
  EXPECT_EQ(dir.get("SPECTRUMmax.dat"),
            " Max value in Column  7 is  57.0 at harmonic/time       1 and occurs for observer    1\n");
}

TEST(noisepost_SingleObserver, TooManyValuesRefused) {
  CaseDir dir;
  dir.put("torvaobs.inp", "1 1 1\n0\n0\n0\n");
  // 3000 steps of 999999 values each, written as repeats: beyond what a
  // table counts in 32 bits.
  std::string tec = "a\nb\nc\nd\n";
  for (int k = 0; k < 3000; ++k) tec += "999999*1.0\n";
  dir.put("OASPLdB.tec", tec);
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n *** Processing of PSU-WOPWOP output data is beginning ***\n\n"
                   " ??? OASPLdB.tec: 3000 steps x 999999 variables ???\n"
                   " ??? are more values than a table holds ???\n");
  EXPECT_FALSE(dir.has("OASPLdBmax.dat"));
}

TEST(noisepost_SingleObserver, NegativeRepeatCountReadsNoValues) {
  // "-5*1.0" counts -5 values: like a count of 0, no value is read, and
  // the table of two steps of an unknown layout stays empty.
  CaseDir dir;
  dir.put("torvaobs.inp", "1 1 1\n0\n0\n0\n");
  dir.put("OASPLdB.tec", "a\nb\nc\nd\n-5*1.0\n2\n");
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, console({"oaspldB.dat"}));
  // The variable count stays -5 as written and reaches the column number of the maximum line.
  EXPECT_EQ(dir.get("OASPLdBmax.dat"),
            " Max value in Column -5 is   0.0 at harmonic/time       0 and occurs for observer    0\n");
  EXPECT_EQ(dir.get("oaspldB.dat"), "");
}

// A blank line after the data is read as a step with nothing in it, and the run fails with status
// 2, naming pressure.tec.
TEST(noisepost_SingleObserver, EmptyLineAfterTheDataEndsTheRun) {
  CaseDir dir;
  dir.put("torvaobs.inp", "1 1 1\n0\n0\n0\n");
  dir.put("pressure.tec", "a\nb\nc\nd\n0.0 1 2 3\n0.1 4 5 6\n\n");
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("pressure.tec"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.has("pressure.dat"));
}

TEST(noisepost_Refusals, CountsBeyondWhatTheirFileHolds) {
  const std::string head = "\n *** Processing of PSU-WOPWOP output data is beginning ***\n\n";
  {  // 15 bytes announce 300 million observers: refused before the
     // positions are sized.
    CaseDir dir;
    // NX*NY*NZ = 1000*1000*300 is under the 999999999 limit, but the file is too short to hold
    // that many positions.
    dir.put("torvaobs.inp", "1000 1000 300\n");
    const auto r = suite_test::run(noisepost, "", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, head + " ??? torvaobs.inp: NX*NY*NZ = 300000000 observers ???\n"
                            " ??? are more positions than the file holds ???\n");
  }
  {  // Twenty repeats of 999999 values on line 5 of a short file: the
     // table is not sized, and no table is written.
    CaseDir dir;
    dir.put("torvaobs.inp", "1 1 1\n0\n0\n0\n");
    // 20 repeats of 999999 make 19999980 variables on the one step line, far more than the file's
    // bytes can hold. The existing table stays untouched.
    std::string line5;
    for (int i = 0; i < 20; ++i) line5 += "999999*1.0 ";
    dir.put("OASPLdB.tec", "a\nb\nc\nd\n" + line5 + "\n");
    dir.put("oaspldB.dat", "an earlier table\n");
    const auto r = suite_test::run(noisepost, "", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, head + " ??? OASPLdB.tec: 1 steps x 19999980 variables ???\n"
                            " ??? are more values than the file holds ???\n");
    EXPECT_EQ(dir.get("oaspldB.dat"), "an earlier table\n");
    EXPECT_FALSE(dir.has("OASPLdBmax.dat"));
  }
}

TEST(noisepost_Faults, ClosedStandardOutputLeavesTheInputs) {
  // Without a standard output the console lines cannot go out; they never
  // land in an input, and the tables are written before the diagnostic.
  CaseDir dir;
  const fs::path in = fixtures() / "several" / "input";
  for (const auto& f : files_in(in)) dir.copy_in(in / f, f);
  // Only a separate process can have its standard output closed, so this runs the built program.
  suite_test::Process p;
  p.exe = "results/noisepost/noisepost";
  p.out = suite_test::Stream::closed();
  const auto r = suite_test::run_process(p, dir.path());
  EXPECT_EQ(r.status, 2);
  // Standard output is unit 6. The failure is reported on standard error with status 2.
  EXPECT_EQ(r.err, "error: file cannot be written, unit 6, file standard output\n");
  for (const auto& f : files_in(in)) EXPECT_EQ(dir.get(f), suite_test::read_file(in / f)) << f;
  // The first table is complete and matches the fixture although no console line could be written.
  EXPECT_EQ(dir.get("oaspldB.dat"), suite_test::read_file(fixtures() / "several" / "expected" / "oaspldB.dat"));
}

// An acoustic function file: its header, then one value per line.
std::string function_file(const std::string& header, const std::vector<std::string>& values) {
  // Each value goes on its own newline-terminated line after the header.
  std::string text = header + "\n";
  for (const auto& v : values) text += v + "\n";
  return text;
}

// The opening banner, which every run prints before anything else.
const std::string kHead = "\n *** Processing of PSU-WOPWOP output data is beginning ***\n\n";

// One collision case: output is created as a link to target, an input of the run, before noisepost
// starts. err is the exact standard error expected. The unit numbers in the messages are 13 for a
// table, 12 for a maximum file and 14 for a contour point file.
struct Collision {
  std::string what;
  std::string torvaobs;
  std::vector<std::pair<std::string, std::string>> inputs;  // name, content
  std::string output;                                      // linked to `target`
  std::string target;
  // True makes a symbolic link with a relative target, resolved inside the case directory. False
  // makes a hard link sharing the target's file.
  bool symbolic;
  std::string err;
};

// Every output name is checked against every input before the first file is written. So even the
// first table's link to the second type's input makes the run fail with status 2 and print only
// the opening banner.
TEST(noisepost_Inputs, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  const std::string two = "2 1 1\n0 1\n0 0\n0 0\n";
  const std::string one = "1 1 1\n0\n0\n0\n";
  const std::string oaspl = "2 1 1 4\n1\n2\n3\n4\n5\n6\n7\n8\n";
  const Collision cases[] = {
      // The first table would be written over the input of the second type.
      {"hard link to a later input", two, {{"OASPLdB.fn", oaspl}, {"OASPLdBA.fn", oaspl}}, "oaspldB.dat",
       "OASPLdBA.fn", false, "error: file is an input of the run, unit 13, file oaspldB.dat, input OASPLdBA.fn\n"},
      {"symbolic link to a later input", two, {{"OASPLdB.fn", oaspl}, {"OASPLdBA.fn", oaspl}}, "oaspldB.dat",
       "OASPLdBA.fn", true, "error: file is an input of the run, unit 13, file oaspldB.dat, input OASPLdBA.fn\n"},
      // An input read before the output is written is an input all the same.
      {"maximum file onto an earlier input", two, {{"OASPLdB.fn", oaspl}, {"OASPLdBA.fn", oaspl}},
       "OASPLdBAmax.dat", "OASPLdB.fn", true,
       "error: file is an input of the run, unit 12, file OASPLdBAmax.dat, input OASPLdB.fn\n"},
      {"contour file onto the observer file", two, {{"spl_PNLTdB.fn", oaspl}}, "pnltdBtek.dat", "torvaobs.inp", true,
       "error: file is an input of the run, unit 14, file pnltdBtek.dat, input torvaobs.inp\n"},
      // With one observer the single-observer files are the inputs.
      {"single-observer input", one,
       {{"OASPLdB.tec", "a\nb\nc\nd\n1 2 3 4\n"}, {"OASPLdBA.tec", "a\nb\nc\nd\n1 2 3 4\n"}}, "oaspldB.dat",
       "OASPLdBA.tec", false, "error: file is an input of the run, unit 13, file oaspldB.dat, input OASPLdBA.tec\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("torvaobs.inp", c.torvaobs);
    // The link is a directory entry too, so it belongs in the expected set.
    std::set<std::string> names{"torvaobs.inp", c.output};
    for (const auto& [name, content] : c.inputs) {
      dir.put(name, content);
      names.insert(name);
    }
    if (c.symbolic)
      fs::create_symlink(c.target, dir / c.output);
    else
      fs::create_hard_link(dir / c.target, dir / c.output);
    const auto r = suite_test::run(noisepost, "", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, kHead);
    EXPECT_EQ(r.err, c.err);
    // Nothing written: every input as it was, no other file.
    EXPECT_EQ(dir.get("torvaobs.inp"), c.torvaobs);
    for (const auto& [name, content] : c.inputs) EXPECT_EQ(dir.get(name), content) << name;
    EXPECT_EQ(files_in(dir.path()), names);
  }
}

TEST(noisepost_Inputs, TheOutputsOfASkippedTypeAreNotChecked) {
  // OASPLdBA.fn is missing: its maximum file is never written, so a link
  // of that name to the first type's input is no collision.
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
  const std::string oaspl = "2 1 1 4\n1\n2\n3\n4\n5\n6\n7\n8\n";
  dir.put("OASPLdB.fn", oaspl);
  // The link points at the first type's input, which is read and must stay unchanged.
  fs::create_symlink("OASPLdB.fn", dir / "OASPLdBAmax.dat");
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, console({"oaspldB.dat"}));
  EXPECT_EQ(dir.get("OASPLdB.fn"), oaspl);
}

// One field misfit: the run must refuse the type in file and leave table, which holds an older
// version, as it was. out is the standard output that follows the opening banner.
struct Misfit {
  std::string what;
  std::string torvaobs;
  std::string file;  // the result file of the refused type
  std::string content;
  std::string table;  // its table, whose older version must stay
  std::string out;    // after the opening lines
};

// A number too wide for its fixed-width output field is refused with status 1 and empty standard
// error. The refusal comes before any file of that type is written.
TEST(noisepost_Fields, NumbersTheirFieldsCannotHoldAreRefused) {
  const std::string two = "2 1 1\n0 1\n0 0\n0 0\n";
  std::vector<std::string> time(20, "1");  // 2 observers, 2 steps, 5 variables
  // Index 8 with 2 steps of 2 observers is variable 3 (Loading), step 1, observer 1, because
  // values run variable, then step, then observer.
  time[8] = "1e7";                         // Loading of observer 1, step 1
  std::vector<std::string> pressure(20, "1");
  pressure[5] = "-1e6";  // Thickness of observer 2, step 1 (pressure keeps its sign)
  std::vector<std::string> spectrum(14, "1");  // 2 observers, 1 step, 7 variables
  // Index 12 is variable 7, Total_dBA, of observer 1.
  spectrum[12] = "1e10";                       // Total_dBA of observer 1
  // 100000 observers on one line of the grid: NZ beyond I5.
  std::string coordinates;
  for (int i = 0; i < 100000; ++i) coordinates += "0 ";
  const std::string deep = "1 1 100000\n" + coordinates + "\n" + coordinates + "\n" + coordinates + "\n";
  const Misfit cases[] = {
      // The contour point file's I5 dimensions.
      {"NZ", deep, "spl_EPNLdB.fn", function_file("1 1 1 3", std::vector<std::string>(300000, "1")), "epnldB.dat",
       "  ??? I am not sure noisepost works ???\n  ??? when nz is greater than 1 in torvaobs.inp ???\n"
       " NZ = 100000 (from torvaobs.inp)\n does not fit the five-column K field of epnldBtek.dat\n"},
      {"NX", two, "OASPLdB.fn", function_file("999999999 1 1 4", std::vector<std::string>(8, "1")), "oaspldB.dat",
       " NX = 999999999 (from OASPLdB.fn)\n does not fit the five-column I field of oaspldBtek.dat\n"},
      {"NY", two, "spl_SELdBA.fn", function_file("2 -10000 1 3", std::vector<std::string>(6, "1")), "seldBA.dat",
       " NY = -10000 (from spl_SELdBA.fn)\n does not fit the five-column J field of seldBAtek.dat\n"},
      // The F12.4 fields of a time history.
      {"time history", two, "OASPLdBA.fn", function_file("2 1 2 5", time), "oaspldBA.dat",
       " Loading = 1.0000000E+07 (observer 1, step 1)\n"
       " does not fit the 12-column Loading field of oaspldBA.dat\n"},
      {"negative pressure", two, "pressure.fn", function_file("2 1 2 5", pressure), "pressure.dat",
       " Thickness = -1000000. (observer 2, step 1)\n"
       " does not fit the 12-column Thickness field of pressure.dat\n"},
      // The spectrum's I5 harmonic count and its F13.2 fields.
      {"harmonic count", two, "spl_spectrum.fn", "2 1 -10000 7\n", "spl_spectrum.dat",
       " NK = -10000 (from spl_spectrum.fn)\n"
       " does not fit the five-column harmonics field of spl_spectrum.dat\n"},
      {"spectrum level", two, "spl_spectrum.fn", function_file("2 1 1 7", spectrum), "spl_spectrum.dat",
       " Total_dBA = 1.0000000E+10 (observer 1, step 1)\n"
       " does not fit the 13-column Total_dBA field of spl_spectrum.dat\n"},
  };
  // Each case puts an older table in place so the test can show the refusal leaves it alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("torvaobs.inp", c.torvaobs);
    dir.put(c.file, c.content);
    dir.put(c.table, "an earlier table\n");
    const auto r = suite_test::run(noisepost, "", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kHead + c.out);
    EXPECT_EQ(r.err, "");
    // Nothing of the type written, its older table as it was.
    EXPECT_EQ(files_in(dir.path()), (std::set<std::string>{"torvaobs.inp", c.file, c.table}));
    EXPECT_EQ(dir.get(c.table), "an earlier table\n");
  }
}

// OASPLdB.fn is processed completely before OASPLdBA.fn is refused, so its three files stay.
// OASPLdBA's earlier maximum file is untouched.
TEST(noisepost_Fields, EarlierTypesStayWrittenWhenALaterOneIsRefused) {
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
  dir.put("OASPLdB.fn", function_file("2 1 1 4", {"1", "2", "3", "4", "5", "6", "7", "8"}));
  dir.put("OASPLdBA.fn", function_file("100000 1 1 4", std::vector<std::string>(8, "1")));
  dir.put("OASPLdBAmax.dat", "an earlier maximum\n");
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kHead + " *** oaspldB.dat processing complete ***\n"
                           " NX = 100000 (from OASPLdBA.fn)\n"
                           " does not fit the five-column I field of oaspldBAtek.dat\n");
  EXPECT_EQ(dir.get("oaspldBtek.dat"),
            "VARIABLES = \"X\",\"Y\",\"Z\",\"Thickness\",\"Loading\",\"Overall\"\n"
            "ZONE T=\"0.0\"\n"
            "  I=     2  J=     1  K=    1  F=POINT\n"
            "   0.000       0.000       0.000       3.000       5.000       7.000    \n"
            "   1.000       0.000       0.000       4.000       6.000       8.000    \n");
  EXPECT_EQ(dir.get("OASPLdBAmax.dat"), "an earlier maximum\n");
  EXPECT_FALSE(dir.has("oaspldBA.dat"));
}

TEST(noisepost_Fields, WidestValuesThatFit) {
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
  // F12.4 holds seven digits, six when negative; F12.2 nine; F13.2 ten;
  // I5 of the contour dimensions 99999 and -9999.
  std::vector<std::string> pressure(20, "1");
  pressure[4] = "9999999";
  pressure[5] = "-999999.9375";
  dir.put("pressure.fn", function_file("2 1 2 5", pressure));
  // Each wide value is one a float holds exactly, so the printed digits are the typed ones.
  dir.put("spl_spectrum.fn", function_file("2 1 1 7", {"1", "1", "99999992", "1", "1", "1", "1", "1", "1", "1",
                                                       "9999998976", "1", "9999998976", "1"}));
  dir.put("OASPLdB.fn", function_file("99999 -9999 1 4", std::vector<std::string>(8, "1")));
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("pressure.dat"),
            " ObserverTime   Thickness    Loading     Broadband   Total     Observer\n"
            "  1.0000    9999999.0000      1.0000      1.0000      1.0000        1\n"
            "  1.0000          1.0000      1.0000      1.0000      1.0000        1\n"
            "  1.0000    -999999.9375      1.0000      1.0000      1.0000        2\n"
            "  1.0000          1.0000      1.0000      1.0000      1.0000        2\n");
  // Full F13.2 fields run into each other: "1.009999998976.00" is Loading_dBA 1.00 followed by
  // Total_dBA 9999998976.00.
  EXPECT_EQ(dir.get("spl_spectrum.dat"),
            " Frequency     Thickness_dB  Loading_dB  Total_dB  Thickness_dBA  Loading_dBA  Total_dBA"
            "  Observer      1 harmonics\n"
            "  1.0000     99999992.00        1.00        1.00        1.009999998976.009999998976.00        1\n"
            "  1.0000            1.00        1.00        1.00        1.00         1.00         1.00        2\n");
  const std::string header =
      "VARIABLES = \"X\",\"Y\",\"Z\",\"Thickness\",\"Loading\",\"Overall\"\n"
      "ZONE T=\"0.0\"\n"
      "  I= 99999  J= -9999  K=    1  F=POINT\n";
  // Only the header is compared; the point lines that follow are not checked.
  EXPECT_EQ(dir.get("oaspldBtek.dat").substr(0, header.size()), header);
}

// Unlike the table fields, the F5.1 maximum is not refused when too wide: 1234.5 prints as five
// asterisks and the run ends with status 0.
TEST(noisepost_Fields, TheMaximumFileIsAListingAndKeepsItsAsterisks) {
  // A maximum of 1000 or more under F5.1.
  CaseDir dir;
  dir.put("torvaobs.inp", "2 1 1\n0 1\n0 0\n0 0\n");
  dir.put("OASPLdB.fn", function_file("2 1 1 4", {"1", "2", "3", "4", "5", "6", "7", "1234.5"}));
  const auto r = suite_test::run(noisepost, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("OASPLdBmax.dat"),
            " Max value in Column  4 is ***** at harmonic/time       1 and occurs for observer    2\n");
}

}  // namespace
