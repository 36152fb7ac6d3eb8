// thrustbatch: the job deck pairs of a thrust range (trim lines from
// tests/oracle/trimlines.f90), the names, the dialogue, and the refusals
// and diagnostics with the files they leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/testing.h"
#include "thrustbatch.h"

namespace {

using suite_test::CaseDir;

const std::string kRangePrompt = " Enter the CT range (CTlow, CThigh Delta): ";
const std::string kRcPrompt = " Enter the name of your baseline RC input file: ";
const std::string kRwPrompt = " Enter the name of your baseline RW input file: ";

std::string dialogue(const std::string& rc, const std::string& rw) {
  return kRangePrompt + kRcPrompt + " RCfilename = " + rc + "\n" + kRwPrompt + " RWfilename = " + rw + "\n";
}

// A baseline RC input file of two rotors, with what a copy must keep or
// mend: trailing blanks, a line of blanks, a TAB, CR LF line ends, a line
// longer than 120 characters, and marker look-alikes.
const std::string kLong = "LONG " + std::string(115, 'x') + "0123456789";  // 130 characters
const std::string kBaseRc =
    "XS CODE RC INPUT FILE: TEST   \r\n"
    "NROTOR  IMKS\n"
    "  2    0\n"
    "PATH\n"
    "case/\n"
    "INPUT MAIN ROTOR: RW, BLADE GEOMETRY\n"
    "mainrw.inp   \n"
    "mainbg.inp\n"
    "INPUTS OF THE TAIL ROTOR\n"
    "  tailrw.inp\n"
    " INPUT one column right is no marker\n"
    "tailbg.inp\n"
    "     \n"
    "SFRAME\t1\n" +
    kLong + "\n" + "IFV\n  0";
const std::string kJobRc = [] {
  return std::string("XS CODE RC INPUT FILE: TEST\n") +
         "NROTOR  IMKS\n"
         "  2    0\n"
         "PATH\n"
         "case/\n"
         "INPUT MAIN ROTOR: RW, BLADE GEOMETRY\n"
         "@RW@\n"
         "mainbg.inp\n"
         "INPUTS OF THE TAIL ROTOR\n"
         "@RW@\n"
         " INPUT one column right is no marker\n"
         "tailbg.inp\n"
         "\n"
         "SFRAME\t1\n" +
         kLong.substr(0, 120) + "\n" + "IFV\n  0\n";
}();

// A baseline RW input file with two trim lines (flags 1 and 0); the line
// after the first one reads ICOLL but, as a replaced line's successor, is
// tested as a marker in its own right.
const std::string kBaseRw =
    "XS CODE RW INPUT FILE: MAIN ROTOR\n"
    "NBLADE  OMEGA\n"
    "  4     27.0\n"
    "ICOLL  THCOLL  CT\n"
    "  1    9.20   0.00550\n"
    "ICOLL again\n"
    "  0,   9.0,   0.00600   \n"
    "NCUT  AOVLAP  ISKEW  IUNS\n"
    "  12  0.50  1  0\n";
const std::string kJobRw =
    "XS CODE RW INPUT FILE: MAIN ROTOR\n"
    "NBLADE  OMEGA\n"
    "  4     27.0\n"
    "ICOLL  THCOLL  CT\n"
    "@TRIM@\n"
    "ICOLL again\n"
    "@TRIM@\n"
    "NCUT  AOVLAP  ISKEW  IUNS\n"
    "  12  0.50  1  0\n";

std::string with(std::string text, const std::string& mark, const std::string& value) {
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
  return text;
}

struct Range {
  std::string what;
  std::string range;
  std::vector<std::string> trim;  // each case's trim line
};

TEST(thrustbatch_Cases, JobDeckPairsOverTheRange) {
  const Range cases[] = {
      // The fourth accumulated CT lies just above 0.008 and still makes a
      // case through the half-step allowance.
      {"four cases",
       "0.005 0.008 0.001",
       {"  1     5.00   0.00500", "  1     6.00   0.00600", "  1     7.00   0.00700", "  1     8.00   0.00800"}},
      {"CTlow equal to CThigh", "0.0065, 0.0065, 0.001", {"  1     6.50   0.00650"}},
      {"steps that are no tenths", "0.004 0.0052 0.0004",
       {"  1     4.00   0.00400", "  1     4.40   0.00440", "  1     4.80   0.00480", "  1     5.20   0.00520"}},
      // A CT accumulated to just below zero keeps its minus signs.
      {"through zero", "-0.0003 0.0001 0.0001",
       {"  1    -0.30  -0.00030", "  1    -0.20  -0.00020", "  1    -0.10  -0.00010", "  1    -0.00  -0.00000",
        "  1     0.10   0.00010"}},
      // The widest 1000 CT that the trim line's F7.2 field holds, either way.
      {"widest positive", "9.99999 9.99999 1", {"  1  9999.99   9.99999"}},
      {"widest negative", "-0.99999 -0.99999 1", {"  1  -999.99  -0.99999"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("base.inp", kBaseRc);
    dir.put("baserw.inp", kBaseRw);
    const auto r = suite_test::run(thrustbatch, c.range + "\nbase\nbaserw.inp\n", {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, dialogue("base.inp", "baserw.inp"));
    EXPECT_EQ(r.err, "");
    for (std::size_t k = 1; k <= c.trim.size(); ++k) {
      const std::string n = std::to_string(k);
      EXPECT_EQ(dir.get("job" + n + "rc.inp"), with(kJobRc, "@RW@", "job" + n + "rw.inp")) << k;
      EXPECT_EQ(dir.get("job" + n + "rw.inp"), with(kJobRw, "@TRIM@", c.trim[k - 1])) << k;
    }
    const std::string next = std::to_string(c.trim.size() + 1);
    EXPECT_FALSE(dir.has("job" + next + "rc.inp"));
    EXPECT_FALSE(dir.has("job" + next + "rw.inp"));
  }
}

TEST(thrustbatch_Cases, CaseNumbersOfOneToThreeDigits) {
  CaseDir dir;
  dir.put("b.inp", "INPUT\nrw.inp\n");
  dir.put("w.inp", "ICOLL\n  1  1.0 0.001\n");
  const auto r = suite_test::run(thrustbatch, "0.001 0.1 0.001\nb\nw\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  for (const std::string n : {"1", "9", "10", "99", "100"}) {
    EXPECT_EQ(dir.get("job" + n + "rc.inp"), "INPUT\njob" + n + "rw.inp\n") << n;
    EXPECT_TRUE(dir.has("job" + n + "rw.inp")) << n;
  }
  EXPECT_EQ(dir.get("job9rw.inp"), "ICOLL\n  1     9.00   0.00900\n");
  EXPECT_EQ(dir.get("job100rw.inp"), "ICOLL\n  1   100.00   0.10000\n");
  EXPECT_FALSE(dir.has("job101rc.inp"));
  EXPECT_FALSE(dir.has("job0rc.inp"));
}

TEST(thrustbatch_Cases, JobDecksAreReplacedWhole) {
  CaseDir dir;
  dir.put("empty.inp", "");
  dir.put("w.inp", "title\n");
  dir.put("job1rc.inp", "an older and longer job deck\nof two lines\n");
  dir.put("job1rw.inp", "an older job deck\n");
  const auto r = suite_test::run(thrustbatch, "0.005 0.005 0.001\nempty\nw\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("job1rc.inp"), "");
  EXPECT_EQ(dir.get("job1rw.inp"), "title\n");
}

TEST(thrustbatch_Cases, ABaselineNamedLikeAJobDeckIsCopiedAsItWas) {
  // The RC baseline is case 1's RW job deck: every case copies the
  // baseline as it was read, not the job deck that replaced it.
  CaseDir dir;
  dir.put("job1rw.inp", "INPUT\nrw.inp\n");
  dir.put("w.inp", "ICOLL\n  1  1.0 0.001\n");
  const auto r = suite_test::run(thrustbatch, "0.005 0.006 0.001\njob1rw.inp\nw\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("job1rc.inp"), "INPUT\njob1rw.inp\n");
  EXPECT_EQ(dir.get("job1rw.inp"), "ICOLL\n  1     5.00   0.00500\n");
  EXPECT_EQ(dir.get("job2rc.inp"), "INPUT\njob2rw.inp\n");
  EXPECT_EQ(dir.get("job2rw.inp"), "ICOLL\n  1     6.00   0.00600\n");
}

struct Naming {
  std::string answer;
  std::string name;
};

TEST(thrustbatch_Names, InpCompletedOnlyWhenMissing) {
  // CTlow beyond CThigh + Delta/2: no case; the run ends after the echoes
  // and writes nothing, whatever the names.
  const Naming cases[] = {
      {"case1", "case1.inp"},
      {"case1.inp", "case1.inp"},
      {"case1.INP", "case1.INP.inp"},
      {"case1.inp   ", "case1.inp"},
      {"   ", ".inp"},
      {"", ".inp"},
      {"inp", "inp.inp"},
      {".inp", ".inp"},
      {"  lead", "  lead.inp"},
      {std::string(70, 'n'), std::string(70, 'n') + ".inp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.answer + "'");
    CaseDir dir;
    const auto r = suite_test::run(thrustbatch, "0.010 0.008 0.001\n" + c.answer + "\n" + c.answer + "\n", {},
                                   dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, dialogue(c.name, c.name));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST(thrustbatch_Names, LongNamesAreUsedWhole) {
  CaseDir dir;
  const std::string rc = std::string(50, 'r') + "_baseline_rc";
  const std::string rw = std::string(50, 'w') + "_baseline_rw.inp";
  dir.put(rc + ".inp", "INPUT\nold.inp\n");
  dir.put(rw, "ICOLL\n 1 2 3\n");
  const auto r = suite_test::run(thrustbatch, "0.005 0.005 0.001\n" + rc + "\n" + rw + "\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, dialogue(rc + ".inp", rw));
  EXPECT_EQ(dir.get("job1rc.inp"), "INPUT\njob1rw.inp\n");
  EXPECT_EQ(dir.get("job1rw.inp"), "ICOLL\n  1     5.00   0.00500\n");
}

struct Refusal {
  std::string what;
  std::string input;
  std::string out;
};

TEST(thrustbatch_Refusals, RangesRefusedBeforeAnyQuestionOnNames) {
  const Refusal cases[] = {
      {"a step of 0", "0.005 0.008 0\n", " ??? The step Delta must be greater than 0 ???\n"},
      {"a negative step", "0.008 0.005 -0.001\n", " ??? The step Delta must be greater than 0 ???\n"},
      {"no answer", ",,,\n", " ??? The step Delta must be greater than 0 ???\n"},
      {"1000 cases", "1 1000 1\n", " ??? The CT range gives more than 999 cases ???\n"},
      // A step too small to change CT would never end the range.
      {"a step lost in CT", "1 2 1e-12\n", " ??? The CT range gives more than 999 cases ???\n"},
      // 1000 CT must fit the trim line's F7.2 field in every case.
      {"1000 CT beyond its field", "1 100 1\n",
       " 1000 CT = 10000.00 (case 10, CT = 10.00000)\n"
       " does not fit the seven-column 1000 CT field of job10rw.inp\n"},
      {"a negative 1000 CT beyond its field", "-1 0 0.5\n",
       " 1000 CT = -1000.000 (case 1, CT = -1.000000)\n"
       " does not fit the seven-column 1000 CT field of job1rw.inp\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("base.inp", kBaseRc);
    dir.put("baserw.inp", kBaseRw);
    const auto r = suite_test::run(thrustbatch, c.input + "base\nbaserw\n", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    // The message does not fit on the prompt's line within 80 columns.
    EXPECT_EQ(r.out, kRangePrompt + "\n" + c.out);
    EXPECT_FALSE(dir.has("job1rc.inp"));
    EXPECT_FALSE(dir.has("job1rw.inp"));
  }
}

TEST(thrustbatch_Refusals, NineHundredNinetyNineCasesAreWritten) {
  CaseDir dir;
  dir.put("b.inp", "INPUT\nrw.inp\n");
  dir.put("w.inp", "ICOLL\n  1  1.0 0.001\n");
  const auto r = suite_test::run(thrustbatch, "0.001 0.999 0.001\nb\nw\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("job999rc.inp"), "INPUT\njob999rw.inp\n");
  EXPECT_FALSE(dir.has("job1000rc.inp"));
}

struct Baseline {
  std::string what;
  std::string rc;  // empty: no RC file
  std::string rw;  // empty: no RW file
  int status;
  std::string out;  // after the dialogue
  std::string err;
};

const std::string kDevice = "/dev/urandom";

TEST(thrustbatch_Refusals, BaselinesCheckedBeforeTheFirstCase) {
  const Baseline cases[] = {
      {"no RC file", "", kBaseRw, 2, "", "error: file not found, unit 10, file base.inp\n"},
      {"no RW file", kBaseRc, "", 2, "", "error: file not found, unit 11, file baserw.inp\n"},
      {"an RC marker on the last line", "title\nINPUT\nrw.inp\nINPUT MORE\n", kBaseRw, 2, "",
       "error: end of file, unit 10, file base.inp\n"},
      {"an RW marker on the last line", kBaseRc, "title\nICOLL\n  1 2 3\nICOLL\n", 2, "",
       "error: end of file, unit 11, file baserw.inp\n"},
      {"trim flag 2", kBaseRc, "title\nICOLL  THCOLL  CT\n  2    9.20   0.00550\nA\nB\n", 1,
       " ??? The baseline RW input file has a trim flag of 2 or more: ???\n"
       " ??? its job decks, with trim flag 1, would be read two lines off ???\n",
       ""},
      {"trim flag 3 on the second trim line", kBaseRc, "title\nICOLL\n 1 9.2 0.005\nICOLL\n\t3,9.2,0.005\nA\nB\n", 1,
       " ??? The baseline RW input file has a trim flag of 2 or more: ???\n"
       " ??? its job decks, with trim flag 1, would be read two lines off ???\n",
       ""},
      {"an unreadable trim flag", kBaseRc, "title\nICOLL\n 1.5 9.2 0.005\n", 2, "",
       "error: unreadable integer, unit 11, file baserw.inp\n"},
      // A device that never ends in place of a baseline ends the run at its
      // open (it was read without end, in memory without bound).
      {"an RC file without end", kDevice, kBaseRw, 2, "", "error: file is not a regular file, unit 10, file base.inp\n"},
      {"an RW file without end", kBaseRc, kDevice, 2, "", "error: file is not a regular file, unit 11, file baserw.inp\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    for (const auto& [name, text] : {std::pair{"base.inp", c.rc}, std::pair{"baserw.inp", c.rw}}) {
      if (text == kDevice) {
        std::filesystem::create_symlink(kDevice, dir / name);
      } else if (!text.empty()) {
        dir.put(name, text);
      }
    }
    dir.put("job1rc.inp", "an earlier job deck\n");
    const auto r = suite_test::run(thrustbatch, "0.005 0.008 0.001\nbase\nbaserw\n", {}, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, dialogue("base.inp", "baserw.inp") + c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(dir.get("job1rc.inp"), "an earlier job deck\n");
    EXPECT_FALSE(dir.has("job1rw.inp"));
    EXPECT_FALSE(dir.has("job2rc.inp"));
  }
}

TEST(thrustbatch_Refusals, BlankOrSlashTrimLinesAreCopiedOver) {
  // A trim line without a value gives no trim flag: it is replaced.
  CaseDir dir;
  dir.put("b.inp", "title\n");
  dir.put("w.inp", "ICOLL\n   \nICOLL\n/ 2\nlast\n");
  const auto r = suite_test::run(thrustbatch, "0.005 0.005 0.001\nb\nw\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("job1rw.inp"), "ICOLL\n  1     5.00   0.00500\nICOLL\n  1     5.00   0.00500\nlast\n");
}

TEST(thrustbatch_Refusals, AnUnreadableRange) {
  CaseDir dir;
  const auto r = suite_test::run(thrustbatch, "low high step\n", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, kRangePrompt);
  EXPECT_EQ(r.err, "error: unreadable real, unit 5, file standard input\n");
}

}  // namespace
