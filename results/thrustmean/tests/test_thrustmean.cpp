// thrustmean: the averaged tables and summary line against the gfortran
// twin's files (tests/oracle/make_expected.sh), the near-zero signs, the
// stops and refusals with the files they leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/testing.h"
#include "thrustmean.h"

namespace {

using suite_test::CaseDir;

std::string fixture(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/" + name));
}

// The prompts fill more than 80 columns of one line: a free-format line
// written after them begins a line of its own.
const std::string kDialogue =
    "  \n"
    "  THRUSTMEAN (5-20-21): \n"
    " Enter number of rotors:  Enter number of steps for average:  Output every NREV revs (enter 1 for every rev): ";

std::string answers(int nrotor, int nstep, int nrev) {
  return std::to_string(nrotor) + "\n" + std::to_string(nstep) + "\n" + std::to_string(nrev) + "\n";
}

// The three tables of the sum (i = 0) and of each rotor.
std::vector<std::string> table_names(int nrotor) {
  std::vector<std::string> names;
  for (int i = 0; i <= nrotor; ++i)
    for (int unit : {30, 40, 70}) names.push_back("fort." + std::to_string(unit + i));
  return names;
}

const std::string kTorqueHeader =
    " NREV    CTAV      CQ    %change   CQAV   %change   FM     FMAV over ";
const std::string kComponentHeader =
    " NREV    CT       CQI       CQP       CQT     %change  FMAV   COLL    COLLAV  averages are over ";
const std::string kControlHeader =
    " NREV    CT      COLL    COLLAV   CONE    CONEAV  A1S     A1SAV   B1S     B1SAV  averages over ";

// The header line of a table file, with NSTEP as written under I3.
std::string header(const std::string& name, const std::string& nstep) {
  const int unit = std::stoi(name.substr(5));
  const std::string& text = unit < 40 ? kTorqueHeader : unit < 70 ? kComponentHeader : kControlHeader;
  return text + nstep + " steps\n";
}

struct OracleCase {
  std::string folder;   // expected files under fixtures/<folder>/
  std::string history;  // fixtures/<history> as fort.2
  int nstep;
  int nrev;
};

TEST(thrustmean_Tables, EveryFileMatchesTheTwin) {
  const OracleCase cases[] = {
      // Every step its own window: the step changes of 99.0, 99.01 and
      // -150 per cent (99.00, 99.90, -99.90), a step change from a torque
      // of 0 (99.9) and that step's figures of merit (asterisks).
      {"step1", "history3.txt", 1, 1},
      {"window4", "history3.txt", 4, 1},
      // Rows for n = 12 only (the last step, 14, holds two rotors of three
      // and is dropped); a negative NREV acts like its magnitude.
      {"window10every3", "history3.txt", 10, 3},
      {"window10every3", "history3.txt", 10, -3},
      // NSTEP equal to the number of steps: one window, at the last step.
      {"whole13", "history3.txt", 13, 1},
      // Ten steps, NSTEP 10, NREV 3: no row at all, yet the summary line.
      {"ten10every3", "history10.txt", 10, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder + " NREV " + std::to_string(c.nrev));
    CaseDir dir;
    dir.put("fort.2", fixture(c.history));
    const auto r = suite_test::run(thrustmean, answers(3, c.nstep, c.nrev), {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kDialogue);
    EXPECT_EQ(r.err, "");
    for (const auto& name : table_names(3)) EXPECT_EQ(dir.get(name), fixture(c.folder + "/" + name)) << name;
    EXPECT_EQ(dir.get("fort.8"), fixture(c.folder + "/fort.8"));
    EXPECT_FALSE(dir.has("fort.34"));
    EXPECT_FALSE(dir.has("fort.44"));
    EXPECT_FALSE(dir.has("fort.74"));
  }
}

TEST(thrustmean_Tables, NearZeroSigns) {
  // An exact negative zero is written without a sign; a negative value that
  // rounds to zero keeps its minus sign (gfortran would write -0.00 for
  // COLL and A1S too).
  CaseDir dir;
  dir.put("fort.2", "0.004 0.0002 0.0001 0.0003 -0.0 -0.004 0 0 -0.0 -0.00001\n");
  const auto r = suite_test::run(thrustmean, answers(1, 1, 1), {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string control = "   1   0.00400    0.00    0.00   -0.00   -0.00    0.00    0.00   -0.00   -0.00\n";
  const std::string component = "   1   0.00400  0.000200  0.000100  0.000300  99.900   0.596   0.000   0.000\n";
  const std::string torque = "   1   0.00400  0.000300   0.00  0.000300  99.90   0.596   0.596\n";
  for (const std::string i : {"0", "1"}) {
    EXPECT_EQ(dir.get("fort.3" + i), header("fort.30", "  1") + torque);
    EXPECT_EQ(dir.get("fort.4" + i), header("fort.40", "  1") + component);
    EXPECT_EQ(dir.get("fort.7" + i), header("fort.70", "  1") + control);
  }
  EXPECT_EQ(dir.get("fort.8"), "   0.000   0.00400  0.000200  0.000100  0.000300   0.596\n");
}

TEST(thrustmean_Summary, EachRunAppendsOneLine) {
  CaseDir dir;
  dir.put("fort.2", fixture("history3.txt"));
  dir.put("fort.8", "earlier case\n");
  for (int run = 0; run < 2; ++run) {
    const auto r = suite_test::run(thrustmean, answers(3, 13, 1), {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
  }
  const std::string line = fixture("whole13/fort.8");
  EXPECT_EQ(dir.get("fort.8"), "earlier case\n" + line + line);
}

struct Refusal {
  std::string what;
  std::string input;
  std::string out;  // after the dialogue's first two lines
};

TEST(thrustmean_Refusals, AnswersRefusedBeforeAnyFileIsOpened) {
  const std::string rotors = " Enter number of rotors: ";
  const std::string steps = " Enter number of steps for average: ";
  const std::string nrev = " Output every NREV revs (enter 1 for every rev): ";
  const Refusal cases[] = {
      {"no rotor", "0\n", rotors + " ??? The number of rotors must be 1 to 9 ???\n"},
      {"negative rotors", "-2\n", rotors + " ??? The number of rotors must be 1 to 9 ???\n"},
      // Ten rotors: rotor 10's torque table would be the sum's
      // torque-component table (unit 40).
      {"ten rotors", "10\n", rotors + " ??? The number of rotors must be 1 to 9 ???\n"},
      {"an empty value leaves 0", ",\n", rotors + " ??? The number of rotors must be 1 to 9 ???\n"},
      {"NSTEP 0", "3\n0\n", rotors + steps + "\n ??? The number of steps for average must be 1 or more ???\n"},
      {"NSTEP negative", "9\n-4\n", rotors + steps + "\n ??? The number of steps for average must be 1 or more ???\n"},
      {"NREV 0", "1\n5\n0\n", rotors + steps + nrev + "\n ??? NREV must not be 0 ???\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("fort.30", "an earlier table\n");
    const auto r = suite_test::run(thrustmean, c.input, {}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "  \n  THRUSTMEAN (5-20-21): \n" + c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.get("fort.30"), "an earlier table\n");
    EXPECT_FALSE(dir.has("fort.2"));
    EXPECT_FALSE(dir.has("fort.31"));
    EXPECT_FALSE(dir.has("fort.8"));
  }
}

// The tables written by an earlier run, each file named in its own line.
void put_earlier_tables(const CaseDir& dir, int nrotor) {
  for (const auto& name : table_names(nrotor)) dir.put(name, "an earlier table " + name + "\n");
}

// A run stopped before any row leaves the earlier tables as they were.
void expect_earlier_tables(const CaseDir& dir, int nrotor) {
  for (const auto& name : table_names(nrotor)) EXPECT_EQ(dir.get(name), "an earlier table " + name + "\n") << name;
}

TEST(thrustmean_Stops, MissingHistoryIsCreatedEmptyAndStopsWithTotalZero) {
  CaseDir dir;
  dir.put("fort.8", "earlier case\n");
  dir.put("fort.71", "an earlier table\n");
  const auto r = suite_test::run(thrustmean, answers(1, 5, 1), {}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kDialogue + "\n" +
                       " ??? You are trying to average over too many revs ???\n"
                       " ???     Total number of revolutions in file =            0\n"
                       " ???  Number of revs for averages requested  =            5\n");
  EXPECT_TRUE(dir.has("fort.2"));
  EXPECT_EQ(dir.get("fort.2"), "");
  // The tables are opened, so the missing ones are there, empty; the one
  // that was there is left as it was.
  for (const auto& name : table_names(1)) EXPECT_EQ(dir.get(name), name == "fort.71" ? "an earlier table\n" : "") << name;
  EXPECT_EQ(dir.get("fort.8"), "earlier case\n");
}

TEST(thrustmean_Stops, AWindowLongerThanTheHistory) {
  // Thirteen complete steps of three rotors; the earlier tables stay.
  CaseDir dir;
  dir.put("fort.2", fixture("history3.txt"));
  put_earlier_tables(dir, 3);
  const auto r = suite_test::run(thrustmean, answers(3, 14, 1), {}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kDialogue + "\n" +
                       " ??? You are trying to average over too many revs ???\n"
                       " ???     Total number of revolutions in file =           13\n"
                       " ???  Number of revs for averages requested  =           14\n");
  expect_earlier_tables(dir, 3);
  EXPECT_FALSE(dir.has("fort.8"));
}

TEST(thrustmean_Tables, AWindowOfAThousandStepsShowsAsterisksInTheHeaders) {
  CaseDir dir;
  std::string history;
  for (int i = 0; i < 1000; ++i) history += "0.005 0.0003 0.0001 0.0004 9 2.5 0 0 0.5 -0.5\n";
  dir.put("fort.2", history);
  const auto r = suite_test::run(thrustmean, answers(1, 1000, 1), {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("fort.70"), header("fort.70", "***") +
                                    "1000   0.00500    9.00    9.00    2.50    2.50    0.50    0.50   -0.50   -0.50\n");
}

std::string steps_of_one_rotor(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "0.005 0.0003 0.0001 0.0004 9 2.5 0 0 0.5 -0.5\n";
  return s;
}

TEST(thrustmean_Tables, AHistoryOfAnyLengthIsAveraged) {
  // 5001 steps, the last one different: the history is held whole.
  CaseDir dir;
  dir.put("fort.2", steps_of_one_rotor(5000) + "0.006 0.0003 0.0001 0.0005 10 3.5 0 0 1.5 -1.5\n");
  const auto r = suite_test::run(thrustmean, answers(1, 2, 5001), {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kDialogue);
  EXPECT_EQ(dir.get("fort.71"), header("fort.71", "  2") +
                                    "5001   0.00550   10.00    9.50    3.50    3.00    1.50    1.00   -1.50   -1.00\n");
  EXPECT_EQ(dir.get("fort.8"), "   9.500   0.00550  0.000300  0.000100  0.000450   0.641\n");
}

TEST(thrustmean_Tables, OneWindowOfFiveThousandSteps) {
  CaseDir dir;
  dir.put("fort.2", steps_of_one_rotor(5000));
  const auto r = suite_test::run(thrustmean, answers(1, 5000, 1), {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("fort.71"), header("fort.71", "***") +
                                    "5000   0.00500    9.00    9.00    2.50    2.50    0.50    0.50   -0.50   -0.50\n");
  EXPECT_EQ(dir.get("fort.8"), "   9.000   0.00500  0.000300  0.000100  0.000400   0.625\n");
}

TEST(thrustmean_Faults, AnUnreadableValueLeavesTheTables) {
  CaseDir dir;
  dir.put("fort.2", "0.005 0.0003 0.0001 0.0004 9 2.5 0 0 0.5 -0.5\n0.005 0.0003 x.1 0.0004 9 2.5 0 0 0.5 -0.5\n");
  put_earlier_tables(dir, 1);
  const auto r = suite_test::run(thrustmean, answers(1, 1, 1), {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, kDialogue);
  EXPECT_EQ(r.err, "error: unreadable real, unit 2, file fort.2\n");
  expect_earlier_tables(dir, 1);
  EXPECT_FALSE(dir.has("fort.8"));
}

TEST(thrustmean_Tables, NoTorqueShowsTheFigureOfMeritAsAsterisks) {
  // A last window without torque: its figure of merit is infinite, shown
  // as asterisks in the tables and the summary line, which are listings.
  CaseDir dir;
  dir.put("fort.2", "0.005 0.0003 0.0001 0.0 9 2.5 0 0 0.5 -0.5\n");
  const auto r = suite_test::run(thrustmean, answers(1, 1, 1), {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.get("fort.31"), header("fort.31", "  1") +
                                    "   1   0.00500  0.000000   0.00  0.000000  99.90  ******  ******\n");
  EXPECT_EQ(dir.get("fort.8"), "   9.000   0.00500  0.000300  0.000100  0.000000********\n");
}

}  // namespace
