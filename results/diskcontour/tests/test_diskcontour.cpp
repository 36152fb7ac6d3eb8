#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "diskcontour.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

std::string fixture(const std::string& name) {
  return suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/" + name));
}

std::string pad72(const std::string& s) { return s.size() >= 72 ? s : s + std::string(72 - s.size(), ' '); }

std::string echo(const std::string& out, const std::string& in) {
  return " Creating a Tekplot contour plot datafile: " + pad72(out) + "\n             from a TORVA format datafile: " +
         pad72(in) + "\n\n";
}

const std::string kQuestion = "\n Would you like to set values at r/R = 0.0 (0=no, 1=yes)? ";

const std::vector<std::string> kUsage = {" usage: diskcontour [name].dat   creates  [name]tek.dat\n",
                                         "        enter [name] or [name].dat\n"};

std::vector<std::string> files_in(const CaseDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct TableCase {
  std::string table;   // fixtures/<table>, copied in under `input`
  std::string input;   // the name the program reads
  std::string arg;
  std::string answer;
  std::string output;  // the contour point file written
};

TEST(diskcontour_Tables, ContourFilesAndClosingMessagesMatchTheOracle) {
  const TableCase cases[] = {
      // 5 stations and 25 rows from 0 to 360 degrees: 125 points, 24
      // azimuth locations; the hub station gives zeros of either sign,
      // azimuths 90 and 270 tiny values of either sign.
      {"disk5.dat", "disk5.dat", "disk5", "0", "disk5tek.dat"},
      // The closing station: 6 stations, the sixth at r/R = 1.0 with 0.0.
      {"disk5.dat", "disk5.dat", "disk5.dat", "1", "disk5tek.dat"},
      // Label r/R; 12 stations listed on two lines and an empty one; rows
      // over several lines, commas, repeats, a comment after a row, a last
      // row cut short; a name ending in dat without a full stop.
      {"rundat", "rundat", "rundat", "0", "rutek.dat"},
      {"rundat", "rundat", "rundat", "1", "rutek.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg + " " + c.answer);
    CaseDir dir;
    dir.put(c.input, fixture(c.table));
    dir.put(c.output, std::string(9000, 'x') + "\n");  // an older, longer file
    const auto r = suite_test::run(diskcontour, c.answer + "\n", {c.arg}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string expected = c.table + "." + c.answer;
    EXPECT_EQ(dir.get(c.output), fixture(expected + ".tek"));
    EXPECT_EQ(r.out, echo(c.output, c.input) + kQuestion + fixture(expected + ".closing"));
  }
}

TEST(diskcontour_Tables, SpecifiedShapes) {
  CaseDir dir;
  dir.put("disk5.dat", fixture("disk5.dat"));
  ASSERT_EQ(suite_test::run(diskcontour, "1\n", {"disk5"}, dir.path()).status, 0);
  const std::string got = dir.get("disk5tek.dat");
  EXPECT_EQ(got.substr(0, 83),
            " VARIABLES = \"X\",\"Y\",\"Z\",\"VAL\"\n"
            " ZONE T=\"Rotor Data\"\n"
            " I=      6  J=     25  F=POINT\n");
  EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 3 + 150);
  // Azimuth 90, station 0.5: X is a tiny negative, Y equals r/R; the
  // closing station's value is 0.
  const std::size_t row90 = 83 + 6 * 6 * 61;
  EXPECT_EQ(got.substr(row90 + 2 * 61, 61), " -0.2185569E-07  0.5000000       0.000000     -0.1900000E-01\n");
  EXPECT_EQ(got.substr(row90 + 5 * 61, 61), " -0.4371139E-07   1.000000       0.000000       0.000000    \n");
}

struct NameCase {
  std::string arg;
  std::string input;   // the file read
  std::string output;  // the file written
};

TEST(diskcontour_Names, InputAndOutputNames) {
  const std::string table = "L 0.5\n0 1\n";
  const NameCase cases[] = {
      {"rotor", "rotor.dat", "rotortek.dat"},
      {"rotor.dat", "rotor.dat", "rotortek.dat"},
      // The test for "dat" is case-sensitive.
      {"rotor.DAT", "rotor.DAT.dat", "rotor.DATtek.dat"},
      {"rundat", "rundat", "rutek.dat"},
      // Names of 1 to 3 characters.
      {"a", "a.dat", "atek.dat"},
      {"ab", "ab.dat", "abtek.dat"},
      {"dat", "dat", "tek.dat"},
      {"xdat", "xdat", "tek.dat"},
      // Trailing blanks are no part of a name; a name of any length.
      {"rotor  ", "rotor.dat", "rotortek.dat"},
      {std::string(100, 'n'), std::string(100, 'n') + ".dat", std::string(100, 'n') + "tek.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    CaseDir dir;
    dir.put(c.input, table);
    const auto r = suite_test::run(diskcontour, "0\n", {c.arg, "ignored"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find(kQuestion)), echo(c.output, c.input));
    EXPECT_EQ(dir.get(c.output),
              " VARIABLES = \"X\",\"Y\",\"Z\",\"VAL\"\n ZONE T=\"Rotor Data\"\n I=      1  J=      1  F=POINT\n"
              "  0.5000000       0.000000       0.000000       1.000000    \n");
    EXPECT_EQ(files_in(dir).size(), 2u);
  }
}

TEST(diskcontour_Tables, OneRowReportsNoAzimuthSpacing) {
  CaseDir dir;
  dir.put("one.dat", "CT 0.5 1.5e1\n 30 2.0 -3.0\n");
  const auto r = suite_test::run(diskcontour, "7\n", {"one"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, echo("onetek.dat", "one.dat") + kQuestion +
                       " A tekplot contour datafile has been successfully created.\n"
                       "   The file was created from    0 equally spaced azimuth locations\n"
                       "   and the following   2 radial (r/R) locations\n"
                       "  0.5000       15.00    \n");
  EXPECT_EQ(dir.get("onetek.dat"),
            " VARIABLES = \"X\",\"Y\",\"Z\",\"VAL\"\n ZONE T=\"Rotor Data\"\n I=      2  J=      1  F=POINT\n"
            "  0.4330127      0.2500000       0.000000       2.000000    \n"
            "   12.99038       7.500000       0.000000      -3.000000    \n");
}

struct Refusal {
  std::string what;
  std::vector<std::string> args;
  std::string table;  // rotor.dat's content ("" for none)
  std::string answer;
  int status;
  std::string out;
  std::string err;
  std::string left;   // rotortek.dat afterwards ("-" when absent)
};

TEST(diskcontour_Refusals, StatusMessagesAndFilesLeft) {
  const std::string older = "an older contour file\n";
  const std::string head = echo("rotortek.dat", "rotor.dat");
  const Refusal cases[] = {
      {"no argument", {}, "", "0", 1, kUsage[0] + kUsage[1], "", "-"},
      {"blank argument", {"   "}, "", "0", 1, kUsage[0] + kUsage[1], "", "-"},
      {"missing table", {"rotor"}, "", "0", 2, head, "error: file not found, unit 10, file rotor.dat\n", "-"},
      {"no station", {"rotor"}, "CT\n0 1\n", "0", 1,
       head + " ??? The first line of rotor.dat holds no radial station ???\n"
              " ??? It must hold a label word, then the stations r/R separated by blanks ???\n",
       "", older},
      {"empty first line", {"rotor"}, "\n0 1\n", "0", 1,
       head + " ??? The first line of rotor.dat holds no radial station ???\n"
              " ??? It must hold a label word, then the stations r/R separated by blanks ???\n",
       "", older},
      // The stations are the blank-separated words: a comma or a tab makes
      // one word that is no number.
      {"comma between stations", {"rotor"}, "CT 0.5,0.7\n0 1 2\n", "0", 2, head,
       "error: unreadable real, unit 10, file rotor.dat\n", older},
      {"tab between stations", {"rotor"}, "CT 0.5\t0.7\n0 1 2\n", "0", 2, head,
       "error: unreadable real, unit 10, file rotor.dat\n", older},
      {"label of two words", {"rotor"}, "thrust coefficient 0.5\n0 1 2\n", "0", 2, head,
       "error: unreadable real, unit 10, file rotor.dat\n", older},
      {"no row", {"rotor"}, "CT 0.5 0.7\n", "0", 1, head + " ??? rotor.dat holds no azimuth row ???\n", "", older},
      {"row cut short", {"rotor"}, "CT 0.5 0.7\n0 1\n", "0", 1, head + " ??? rotor.dat holds no azimuth row ???\n",
       "", older},
      {"unreadable value", {"rotor"}, "CT 0.5 0.7\n0 1 x\n", "0", 2, head,
       "error: unreadable real, unit 10, file rotor.dat\n", older},
      {"unreadable answer", {"rotor"}, "CT 0.5 0.7\n0 1 2\n", "yes", 2, head + kQuestion,
       "error: unreadable integer, unit 5, file standard input\n", older},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    if (!c.table.empty()) {
      dir.put("rotor.dat", c.table);
      dir.put("rotortek.dat", older);
    }
    const auto r = suite_test::run(diskcontour, c.answer + "\n", c.args, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    if (c.left == "-")
      EXPECT_TRUE(files_in(dir).empty());
    else
      EXPECT_EQ(dir.get("rotortek.dat"), c.left);
  }
}

// The dimension line holds I and J in six columns each: a table with more
// rows or stations than that is refused before the contour file is
// written, which would otherwise carry ****** in place of a count.
TEST(diskcontour_Refusals, CountsBeyondTheDimensionLine) {
  const std::string older = "an older contour file\n";
  const std::string head = echo("rotortek.dat", "rotor.dat");
  {
    SCOPED_TRACE("1000000 rows");
    std::string table = "CT 1\n";
    for (int k = 0; k < 1000000; ++k) table += "0 0\n";
    CaseDir dir;
    dir.put("rotor.dat", table);
    dir.put("rotortek.dat", older);
    const auto r = suite_test::run(diskcontour, "0\n", {"rotor"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, head + " ??? A contour point file holds at most 999999 azimuth rows ???\n");
    const std::string left = dir.get("rotortek.dat");  // compared briefly: a failure must not print it
    EXPECT_EQ(left.size(), older.size());
    EXPECT_EQ(left.substr(0, 100), older);
  }
  {
    SCOPED_TRACE("1000000 stations");
    std::string stations;
    for (int m = 0; m < 1000000; ++m) stations += " 1";
    CaseDir dir;
    dir.put("rotor.dat", "CT" + stations + "\n0 1\n");
    dir.put("rotortek.dat", older);
    const auto r = suite_test::run(diskcontour, "0\n", {"rotor"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.substr(0, 1000), head + " ??? A contour point file holds at most 999999 radial stations ???\n");
    EXPECT_EQ(dir.get("rotortek.dat"), older);
  }
  {
    SCOPED_TRACE("999999 stations and the closing one");
    std::string stations, row = "0";
    for (int m = 0; m < 999999; ++m) {
      stations += " 1";
      row += " 2";
    }
    CaseDir dir;
    dir.put("rotor.dat", "CT" + stations + "\n" + row + "\n");
    dir.put("rotortek.dat", older);
    const auto r = suite_test::run(diskcontour, "1\n", {"rotor"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.substr(0, 1000),
              head + kQuestion + "\n ??? A contour point file holds at most 999999 radial stations ???\n");
    const std::string left = dir.get("rotortek.dat");
    EXPECT_EQ(left.size(), older.size());
    EXPECT_EQ(left.substr(0, 100), older);
  }
}

TEST(diskcontour_Refusals, NewOutputFileStaysEmpty) {
  // An unreadable value: the output file was opened and stays empty.
  CaseDir dir;
  dir.put("rotor.dat", "CT 0.5\n0 *\n");
  const auto r = suite_test::run(diskcontour, "0\n", {"rotor.dat"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{"rotor.dat", "rotortek.dat"}));
  EXPECT_EQ(dir.get("rotortek.dat"), "");
}

}  // namespace
