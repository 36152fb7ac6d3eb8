// What the layer keeps out of the files other programs read and what it
// keeps safe: numbers that do not fit their fields, inputs that the run
// reads later, and faults in a text cut from a file's line, named by that
// file and line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "testing/testing.h"
#include "tio.h"

namespace {

namespace fs = std::filesystem;
using suite_test::CaseDir;

// Quiet NaN and infinity feed the cases of values that are not finite: a data file refuses them
// and ends the run, while a listing or the console prints them as asterisks.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// ------------------------------------------------------------ data files

// Each case writes a first line that fits, then its own write: the file
// keeps the first line only, and the diagnostic names the value and edit.
struct Unfit {
  // Shown through SCOPED_TRACE so a failing case can be told apart.
  const char* name;
  // A captureless function that performs the one offending write on unit 11, after the first line
  // is already out.
  void (*write)(tio::Io&);
  // The whole diagnostic expected on the error stream, value and edit descriptor included.
  const char* err;
};

const Unfit kUnfit[] = {
    {"integer", [](tio::Io& io) { io.write(11, "(' NPSI',I3)", 1000); },
     "error: value does not fit its field (1000 under I3), unit 11, file data\n"},
    {"negative integer", [](tio::Io& io) { io.write(11, "(2I4)", 12, -1000); },
     "error: value does not fit its field (-1000 under I4), unit 11, file data\n"},
    {"fixed", [](tio::Io& io) { io.write(11, "(3F15.5)", 1.0f, 2.0f, 1e12f); },
     "error: value does not fit its field (1e+12 under F15.5), unit 11, file data\n"},
    {"fixed, double", [](tio::Io& io) { io.write(11, "(F8.3)", 100000.0); },
     "error: value does not fit its field (1e+05 under F8.3), unit 11, file data\n"},
    {"exponent", [](tio::Io& io) { io.write(11, "(1P,E9.4)", -1.5f); },
     "error: value does not fit its field (-1.5 under 1P,E9.4), unit 11, file data\n"},
    {"not a number", [](tio::Io& io) { io.write(11, "(F10.4)", kNaN); },
     "error: value is not finite (NaN under F10.4), unit 11, file data\n"},
    {"infinity under G", [](tio::Io& io) { io.write(11, "(G12.4)", -kInf); },
     "error: value is not finite (-Inf under G12.4), unit 11, file data\n"},
    {"integer under G", [](tio::Io& io) { io.write(11, "(G3.0)", 1234); },
     "error: value does not fit its field (1234 under I3), unit 11, file data\n"},
    {"second line of a record", [](tio::Io& io) { io.write(11, "(I3,/,I3)", 5, 5000); },
     "error: value does not fit its field (5000 under I3), unit 11, file data\n"},
    {"free format", [](tio::Io& io) { io.print(11, "RCORE", kNaN); },
     "error: value is not finite (NaN in free format), unit 11, file data\n"},
};

TEST(IoData, ANumberThatDoesNotFitIsRefusedAndItsRecordDropped) {
  for (const Unfit& c : kUnfit) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    // The lambda captures nothing, so it reaches the current case through this static, set before
    // each run.
    static const Unfit* now;
    now = &c;
    const auto r = suite_test::run(
        [](tio::Io& io) {
          io.open(11, "data");
          io.write(11, "(A)", "first");
          // The refused write ends the run with status 2, so the "never" line that follows is not
          // written.
          now->write(io);
          io.write(11, "(A)", "never");
          return 0;
        },
        "", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(dir.get("data"), "first\n");
  }
}

// A line left open by the '$' edit is completed with a line end and kept even though the record
// after it is refused.
TEST(IoData, ALineLeftOpenByAnEarlierWriteIsKept) {
  CaseDir dir;
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.open(11, "data");
        io.write(11, "('NSEG',$)");
        io.write(11, "(I3)", 1000);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(dir.get("data"), "NSEG\n");
}

TEST(IoData, ListingsAndTheConsoleKeepTheirAsterisks) {
  CaseDir dir;
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.open(11, "table.lst");
        // Marking unit 11 as a listing makes an unfit or non-finite number fill its field with
        // asterisks and lets the run go on with status 0.
        io.listing(11);
        io.write(11, "(I3,F10.4,G12.4)", 1000, kNaN, 1e30f);
        io.write(6, "(I3,F10.4)", 1000, kInf);
        io.print(6, kNaN);
        io.print(11, kNaN);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // I3 gives 3 asterisks and F10.4 gives 10, 13 in all, while 1e30 fits G12.4 in exponent form.
  // The free-format NaN on the listing fills the 15 columns of a single-precision value.
  EXPECT_EQ(dir.get("table.lst"), "*************  0.1000E+31\n***************\n");
  EXPECT_EQ(r.out, "*************\n***************\n");
}

TEST(IoData, NumbersThatFitAreWrittenAsBefore) {
  // The edges of each field: the widest value that fits, a negative value
  // rounding to zero, and an integer under I0.
  CaseDir dir;
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.open(11, "data");
        // -2147483647 - 1 spells the lowest int without negating 2147483648, which has no int
        // type. I0 takes exactly as many columns as the value needs. -0.0001 under F6.3 keeps its
        // minus sign as -0.000.
        io.write(11, "(I3,I3,I0,F7.1,F6.3,1P,E10.3)", 999, -99, -2147483647 - 1, 99999.9f, -0.0001f, 9.999e99);
        io.print(11, 1.5f, 1e38f);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // 1e38f prints as 9.9999997E+37 because that is the float nearest to 1e38.
  EXPECT_EQ(dir.get("data"), "999-99-214748364899999.9-0.000 9.999E+99\n   1.500000      9.9999997E+37\n");
}

// ------------------------------------------------------- inputs read later

TEST(IoData, AnInputReadLaterIsNeverCutUnderAnotherName) {
  // The same check runs once through a hard link and once through a symbolic link to the reserved
  // input.
  const struct {
    const char* name;
    bool symlink;
  } cases[] = {{"hard link", false}, {"symbolic link", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.put("OASPLdBA.fn", "input\n");
    if (c.symlink) {
      fs::create_symlink("OASPLdBA.fn", dir / "oaspldB.dat");
    } else {
      fs::create_hard_link(dir / "OASPLdBA.fn", dir / "oaspldB.dat");
    }
    const auto r = suite_test::run(
        [](tio::Io& io) {
          io.reserve_input("OASPLdBA.fn");
          io.reserve_input("missing.fn");  // passed over
          io.open(8, "oaspldB.dat");
          io.write(8, "(A)", "table");
          return 0;
        },
        "", {}, dir.path());
    // Opening the other name for writing ends the run, and the diagnostic names both the unit's
    // file and the reserved input it reaches.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: file is an input of the run, unit 8, file oaspldB.dat, input OASPLdBA.fn\n");
    EXPECT_EQ(dir.get("OASPLdBA.fn"), "input\n");
  }
}

TEST(IoData, OutputsAreCheckedAgainstTheInputsBeforeTheFirstIsWritten) {
  CaseDir dir;
  dir.put("in.fn", "input\n");
  fs::create_hard_link(dir / "in.fn", dir / "second.dat");
  // The step reached shows where the run stopped: 1 means the first check passed and the second
  // failed.
  static int step;
  step = 0;
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.reserve_input("in.fn");
        io.check_output(7, "first.dat");  // a new file
        step = 1;
        io.check_output(8, "second.dat");
        step = 2;
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(r.err, "error: file is an input of the run, unit 8, file second.dat, input in.fn\n");
  // Although the first output passed its check, it is never created, so checking alone writes
  // nothing.
  EXPECT_FALSE(dir.has("first.dat"));
  EXPECT_EQ(dir.get("in.fn"), "input\n");
}

TEST(IoData, EmptyingAReservedInputIsRefused) {
  CaseDir dir;
  dir.put("in.fn", "input\n");
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.reserve_input("in.fn");
        // The path is spelled differently from the reserved name, yet it is still recognised as
        // the same file. The diagnostic shows the name as it was given.
        io.open_replace(9, "./in.fn");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file is an input of the run, unit 9, file ./in.fn, input in.fn\n");
  EXPECT_EQ(dir.get("in.fn"), "input\n");
}

// A reservation blocks only writing, so the reserved file is still opened Old and read normally.
TEST(IoData, AReservedInputIsStillRead) {
  CaseDir dir;
  dir.put("in.fn", "7\n");
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.reserve_input("in.fn");
        io.open(10, "in.fn", tio::Status::Old);
        int n = 0;
        io.read(10, n);
        io.open(11, "out.dat");
        io.write(11, "(I3)", n);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("out.dat"), "  7\n");
}

// ------------------------------------------- a text cut from a file's line

TEST(IoData, AFaultInAFieldNamesItsFileAndLine) {
  CaseDir dir;
  dir.put("model.wvg", "object\npoly3dn  3x\n1 0 0\npoly3d 1.5\n");
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.open(10, "model.wvg", tio::Status::Old);
        std::string line;
        int n = 0;
        io.read_line(10, line);
        io.read_line(10, line);
        io.read_text_fmt_of(10, std::string_view(line).substr(8), "(I11)", n);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: unreadable integer, unit 10, file model.wvg, line 2\n");
}

TEST(IoData, LineNumbersFollowRewindAndBackspace) {
  CaseDir dir;
  dir.put("deck", "1\n2\n3 x\n");
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.open(10, "deck", tio::Status::Old);
        std::string line;
        // Reading to the end first shows that the later rewind resets the line count, not just the
        // position.
        while (io.read_line_end(10, line)) {
        }
        io.rewind(10);
        io.read_line(10, line);
        io.read_line(10, line);
        io.read_line(10, line);
        io.backspace(10);
        io.read_line(10, line);
        float a = 0, b = 0;
        io.read_text_of(10, line, a, b);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: unreadable real, unit 10, file deck, line 3\n");
}

}  // namespace
