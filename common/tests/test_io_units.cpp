// Units, files and the end of a run: whole runs of small programs in a
// case folder, comparing the files and the terminal they leave.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testing/testing.h"
#include "tio.h"

namespace {

using suite_test::CaseDir;
using suite_test::run;

TEST(IoUnits, OpenNeverTruncatesTheFirstWriteDoes) {
  CaseDir dir;
  dir.put("out.dat", "old line 1\nold line 2\nold line 3\n");
  // A run that fails before writing leaves the file as it was.
  auto r = run(
      [](tio::Io& io) {
        io.open(10, "out.dat");
        io.open(11, "missing.dat", tio::Status::Old);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file not found, unit 11, file missing.dat\n");
  EXPECT_EQ(dir.get("out.dat"), "old line 1\nold line 2\nold line 3\n");
  // Two lines written replace the whole file.
  r = run(
      [](tio::Io& io) {
        io.open(10, "out.dat   ");
        io.write(10, "(A)", "new 1");
        io.write(10, "(I3)", 2);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.get("out.dat"), "new 1\n  2\n");
}

TEST(IoUnits, ReadThenRewriteAndAppend) {
  CaseDir dir;
  dir.put("deck", "a\nb\nc\n");
  auto r = run(
      [](tio::Io& io) {
        std::string s;
        io.open(3, "deck", tio::Status::Old);
        io.read_line(3, s);
        io.write(3, "(A)", "B");  // discards what followed
        io.open(4, "log", tio::Status::Unknown, true);
        io.write(4, "(A)", "first");
        io.close(4);
        io.open(4, "log", tio::Status::Unknown, true);
        io.write(4, "(A)", "second");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("deck"), "a\nB\n");
  EXPECT_EQ(dir.get("log"), "first\nsecond\n");
}

TEST(IoUnits, AppendAfterLastLineWithoutLineEnd) {
  CaseDir dir;
  dir.put("sum", "x\ny");
  auto r = run(
      [](tio::Io& io) {
        io.open(8, "sum", tio::Status::Unknown, true);
        io.write(8, "(A)", "z");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.get("sum"), "x\ny\nz\n");
}

TEST(IoUnits, UnitByNumberAloneAndFortEnvironment) {
  CaseDir dir;
  ::unsetenv("FORT97");
  ::setenv("FORT98", "named98.txt", 1);
  auto r = run(
      [](tio::Io& io) {
        io.write(97, "(A)", "ninety-seven");
        io.open_default(98);
        io.write(98, "(A)", "ninety-eight");
        return 0;
      },
      "", {}, dir.path());
  ::unsetenv("FORT98");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("fort.97"), "ninety-seven\n");
  EXPECT_EQ(dir.get("named98.txt"), "ninety-eight\n");
  EXPECT_FALSE(dir.has("fort.98"));
}

TEST(IoUnits, RewindBackspaceCloseDelete) {
  CaseDir dir;
  dir.put("in", "1\n2\n3\n");
  auto r = run(
      [](tio::Io& io) {
        int a = 0, b = 0, c = 0, d = 0, e = 0;
        io.open(1, "in", tio::Status::Old);
        io.read(1, a);
        io.read(1, b);
        io.backspace(1);
        io.read(1, c);
        io.backspace(1);
        io.backspace(1);
        io.read(1, d);
        io.rewind(1);
        io.read(1, e);
        io.print(6, a, b, c, d, e);
        io.open(2, "scratch");
        io.write(2, "(A)", "x");
        io.close(2, true);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "           1           2           2           1           1\n");
  EXPECT_FALSE(dir.has("scratch"));
}

TEST(IoUnits, DiagnosticsFlushWhatWasWritten) {
  CaseDir dir;
  dir.put("nums", "1\nx\n");
  auto r = run(
      [](tio::Io& io) {
        int a = 0;
        io.write(6, "(' Prompt: ',$)");
        io.open(7, "result");
        io.write(7, "(A)", "written");
        io.open(1, "nums", tio::Status::Old);
        io.read(1, a);
        io.read(1, a);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, " Prompt: ");
  EXPECT_EQ(r.err, "error: unreadable integer, unit 1, file nums\n");
  EXPECT_EQ(dir.get("result"), "written\n");
}

TEST(IoUnits, EndOfFileOnConsole) {
  CaseDir dir;
  auto r = run(
      [](tio::Io& io) {
        float x = 0;
        io.write(6, "(' Enter: ',$)");
        io.read(5, x);
        return 0;
      },
      "\n\n", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, " Enter: ");
  EXPECT_EQ(r.err, "error: end of file, unit 5, file standard input\n");
}

}  // namespace
