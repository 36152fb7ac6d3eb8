// Units, files and the end of a run: whole runs of small programs in a
// case folder, comparing the files and the terminal they leave.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "testing/testing.h"
#include "tio.h"

namespace {

using suite_test::CaseDir;
using suite_test::run;

// Each test runs a small program through run in a fresh CaseDir, with the given standard input and
// arguments, and then checks the status, the console output, the diagnostics and the files left in
// the folder. The lambdas capture nothing, so results leave them through static variables.
// Environment variables set before a run are unset after it, so later tests never see them. A
// fault ends a run with status 2 and one "error:" line, and files written before the fault keep
// their lines.
TEST(IoUnits, OpenNeverTruncatesTheFirstWriteDoes) {
  CaseDir dir;
  dir.put("out.dat", "old line 1\nold line 2\nold line 3\n");
  // A run that fails before writing leaves the file as it was.
  auto r = run(
      [](tio::Io& io) {
        io.open(10, "out.dat");
        // Status::Old needs the file to exist, and missing.dat does not, so the run ends here with
        // status 2. out.dat was opened but never written, so it keeps its three old lines.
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
        // Trailing blanks in the name are dropped, so this is the same out.dat. The first write
        // empties it, and the second follows it: "new 1", then "  2", since I3 right-aligns 2 in
        // three columns.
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
        // The unit stands after "a", so the file ends as "a\nB\n".
        io.write(3, "(A)", "B");  // discards what followed
        // The fourth argument opens the file for appending, so the reopen after the close lands
        // after "first" instead of emptying the file.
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
        // The last line "y" has no line end; the append ends it first, which is why "z" stands on
        // its own line rather than joining it as "yz".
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
        // A write on a unit never opened opens it by number alone; with FORT97 unset, the file is
        // fort.97 in the case folder.
        io.write(97, "(A)", "ninety-seven");
        // open_default takes the name from FORT98, so the file is named98.txt and fort.98 is never
        // made.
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

TEST(IoUnits, ConsoleUnitsIgnoreFortEnvironment) {
  // Units 5 and 6 are the console from the start: an open by number alone
  // keeps them there, whether or not they were used before.
  CaseDir dir;
  ::setenv("FORT5", "in5.txt", 1);
  ::setenv("FORT6", "out6.txt", 1);
  dir.put("in5.txt", "99\n");
  static int got = 0;
  auto r = run(
      [](tio::Io& io) {
        // Even with FORT5 and FORT6 set, both an open by number and an open with an empty name
        // keep the console units on the console. The read therefore gets 7 from standard input,
        // not 99 from in5.txt.
        io.open_default(6);
        io.open(5, "");
        io.write(6, "(A)", "to the console");
        io.read(5, got);
        return 0;
      },
      "7\n", {}, dir.path());
  ::unsetenv("FORT5");
  ::unsetenv("FORT6");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "to the console\n");
  EXPECT_EQ(got, 7);
  EXPECT_FALSE(dir.has("out6.txt"));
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
        // Traced: a=1 and b=2; one backspace stands before "2" again, so c=2; two more stand
        // before "1", so d=1; rewind also gives e=1.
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
        // The second argument deletes the file at the close, so no scratch file is left.
        io.close(2, true);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // print right-aligns each integer in twelve columns.
  EXPECT_EQ(r.out, "           1           2           2           1           1\n");
  EXPECT_FALSE(dir.has("scratch"));
}

TEST(IoUnits, DiagnosticsFlushWhatWasWritten) {
  CaseDir dir;
  dir.put("nums", "1\nx\n");
  auto r = run(
      [](tio::Io& io) {
        int a = 0;
        // The $ leaves the prompt without a line end; at the fault both the prompt and the line of
        // "result" are still written out.
        io.write(6, "(' Prompt: ',$)");
        io.open(7, "result");
        io.write(7, "(A)", "written");
        io.open(1, "nums", tio::Status::Old);
        io.read(1, a);
        // The second line holds "x", which is no integer, so the diagnostic names unit 1 and its
        // file.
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
        // Blank lines hold no value; the read passes both and meets the end of input, reported on
        // unit 5.
        io.read(5, x);
        return 0;
      },
      "\n\n", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, " Enter: ");
  EXPECT_EQ(r.err, "error: end of file, unit 5, file standard input\n");
}

TEST(IoUnits, Arguments) {
  CaseDir dir;
  static std::string seen;
  auto r = run(
      [](tio::Io& io) {
        // The two-argument form fits the argument to a width: arg(1, 2) cuts "first" to "fi",
        // while a blank argument fills it with blanks, six for arg(2, 6) and three for arg(4, 3).
        seen = std::to_string(io.arg_count()) + "|" + io.arg(1) + "|" + io.arg(2) + "|" + io.arg(3) + "|" +
               io.arg(9) + "|" + io.arg(2, 6) + "|" + io.arg(1, 2) + "|" + io.arg(4, 3);
        return 0;
      },
      "", {"first", "  ", "third", " "}, dir.path());
  EXPECT_EQ(r.status, 0);
  // A blank argument counts as a missing one: the count ends at the last
  // argument that is not blank, and a blank one reads as empty.
  EXPECT_EQ(seen, "3|first||third||      |fi|   ");
  // Only blank arguments give a count of 0, returned here as the status.
  r = run([](tio::Io& io) { return io.arg_count(); }, "", {"", " "}, dir.path());
  EXPECT_EQ(r.status, 0);
}

TEST(IoUnits, StopStatusAndFailuresOutsideTheLayer) {
  CaseDir dir;
  auto r = run(
      [](tio::Io& io) -> int {
        // print puts a blank before the text; stop(1) ends the run with status 1 and writes
        // nothing to standard error.
        io.print(6, "Input file not found");
        io.stop(1);
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, " Input file not found\n");
  EXPECT_EQ(r.err, "");
  r = run(
      [](tio::Io& io) -> int {
        io.open(9, "partial");
        io.write(9, "(A)", "kept");
        // An exception escaping the program gives status 2, and files written before it keep their
        // lines. bad_alloc reads as out of memory, other standard exceptions show their text in
        // parentheses, and anything else is an unknown exception.
        throw std::bad_alloc();
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: out of memory\n");
  EXPECT_EQ(dir.get("partial"), "kept\n");
  r = run(
      [](tio::Io& io) -> int {
        io.write(6, "(A)", "before");
        throw std::out_of_range("index 7");
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "before\n");
  EXPECT_EQ(r.err, "error: internal failure (index 7)\n");
  r = run(
      [](tio::Io& io) -> int {
        io.open(9, "partial");
        io.write(9, "(A)", "also kept");
        throw 7;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: internal failure (unknown exception)\n");
  EXPECT_EQ(dir.get("partial"), "also kept\n");
}

TEST(IoUnits, NamesPathsAndChecks) {
  CaseDir dir;
  dir.put("here.inp", "1\n");
  static std::string seen;
  auto r = run(
      [](tio::Io& io) {
        seen.clear();
        // exists drops trailing blanks, and a name of blanks alone never exists.
        seen += io.exists("here.inp  ") ? "E" : "-";
        seen += io.exists("gone.inp") ? "E" : "-";
        seen += io.exists("   ") ? "E" : "-";
        // A failed checked open returns false, leaves unit 3 with no file name and creates
        // nothing, so the next open_checked can still connect it.
        seen += io.open_checked(3, "gone.inp") ? "O" : "-";
        seen += io.file_name(3).empty() ? "." : "?";
        seen += io.open_checked(3, "here.inp") ? "O" : "-";
        seen += io.file_name(3) == "here.inp" ? "N" : "?";
        // A relative path is joined to the run's folder; an absolute one stays as it is, with
        // trailing blanks dropped.
        seen += io.path("sub/x") == io.cwd() / "sub/x" ? "P" : "?";
        seen += io.path("/abs/y  ") == std::filesystem::path("/abs/y") ? "A" : "?";
        io.close(44);  // not connected: nothing happens
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(seen, "E---.ONPA");
  EXPECT_FALSE(dir.has("gone.inp")) << "a checked open of a missing file creates nothing";
}

TEST(IoUnits, FilesThatCannotBeUsed) {
  CaseDir dir;
  std::filesystem::create_directory(dir / "adir");
  auto r = run(
      [](tio::Io& io) {
        // A folder, and a file in a missing folder, both fail at the open. The console units
        // refuse the wrong direction: unit 6 cannot be read and unit 5 cannot be written.
        io.open(3, "adir", tio::Status::Old);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.err, "error: file cannot be opened, unit 3, file adir\n");
  r = run(
      [](tio::Io& io) {
        io.open(3, "nodir/x.dat");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.err, "error: file cannot be opened, unit 3, file nodir/x.dat\n");
  r = run(
      [](tio::Io& io) {
        int n;
        io.read(6, n);
        return 0;
      },
      "5\n", {}, dir.path());
  EXPECT_EQ(r.err, "error: file cannot be read, unit 6, file standard output\n");
  r = run(
      [](tio::Io& io) {
        io.write(5, "(A)", "x");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.err, "error: file cannot be written, unit 5, file standard input\n");
  // Run only for other users, since for root the owner-read permission would not stop the write.
  if (::geteuid() != 0) {
    dir.put("ro.dat", "7\n");
    std::filesystem::permissions(dir / "ro.dat", std::filesystem::perms::owner_read);
    r = run(
        [](tio::Io& io) {
          int n = 0;
          io.open(4, "ro.dat", tio::Status::Old);
          io.read(4, n);
          io.print(6, n);
          io.rewind(4);
          // The read and the print succeed, so 7 reaches the console; the write is then refused
          // and the file keeps "7\n".
          io.write(4, "(I3)", n);
          return 0;
        },
        "", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "           7\n");
    EXPECT_EQ(r.err, "error: file cannot be written, unit 4, file ro.dat\n");
    EXPECT_EQ(dir.get("ro.dat"), "7\n");
  }
}

TEST(IoUnits, BackspaceAndLongLinesInLargeFiles) {
  CaseDir dir;
  // Lines longer than any buffer, and enough of them to pass several
  // buffer loads.
  std::string content;
  const int kLines = 40000;
  for (int i = 1; i <= kLines; ++i) {
    content += std::to_string(i);
    if (i % 10000 == 0) content += " " + std::string(300000, 'x');
    content += (i % 3 == 0) ? "\r\n" : "\n";
  }
  dir.put("big.dat", content);
  static std::string seen;
  auto r = run(
      [](tio::Io& io) {
        seen.clear();
        std::string line;
        int n = 0;
        io.open(1, "big.dat", tio::Status::Old);
        for (int i = 1; i <= 30000; ++i) io.read_line(1, line);
        seen += std::to_string(line.size()) + ",";
        io.backspace(1);
        io.backspace(1);
        io.read_line(1, line);
        seen += line + ",";
        io.read(1, n);
        seen += std::to_string(n) + ",";
        for (int i = 0; i < 10000; ++i) io.backspace(1);
        io.read(1, n);
        seen += std::to_string(n) + ",";
        while (io.read_line_end(1, line)) {
        }
        io.backspace(1);  // after the end: stands after the last line
        seen += io.read_line_end(1, line) ? "more" : "end";
        io.backspace(1);
        // The backspace again stands after the last line, so the write cuts nothing and the file
        // only gains "appended".
        io.write(1, "(A)", "appended");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(seen, "300006,29999,30000,20001,end");
  EXPECT_TRUE(dir.get("big.dat") == content + "appended\n");
}

TEST(IoUnits, TwoUnitsOnOneFileAndOpenWithoutName) {
  CaseDir dir;
  static std::string seen;
  auto r = run(
      [](tio::Io& io) {
        std::string line;
        io.open(10, "shared.txt");
        io.write(10, "(A)", "from ten");
        io.open(11, "shared.txt", tio::Status::Old);
        // Unit 11 already sees the line that unit 10 wrote, before any close.
        io.read_line(11, line);
        seen = line;
        // A connected unit keeps its file on an open with an empty name, so no fort.10 is made.
        io.open(10, "");  // connected: stays on its file
        io.write(10, "(A)", "again");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(seen, "from ten");
  EXPECT_EQ(dir.get("shared.txt"), "from ten\nagain\n");
  EXPECT_FALSE(dir.has("fort.10"));
}

TEST(IoUnits, ReadsSeeWhatAnotherUnitWroteToTheSameFile) {
  CaseDir dir;
  static std::string seen;
  auto r = run(
      [](tio::Io& io) {
        seen.clear();
        std::string line;
        io.open(10, "shared.txt");
        io.write(10, "(A)", "one");
        // The same file under another spelling of its name.
        io.open(11, "./shared.txt", tio::Status::Old);
        io.read_line(11, line);
        seen += line + ",";
        // Written after the second unit was opened, and after it met the
        // end of the file.
        io.write(10, "(A)", "two");
        // Unit 11 reads "two", written after it was opened; then it meets the end, yet after
        // "three" is written, read_line_end returns that line.
        io.read_line(11, line);
        seen += line + ",";
        seen += io.read_line_end(11, line) ? "more," : "end,";
        io.write(10, "(A)", "three");
        seen += io.read_line_end(11, line) ? line : "end";
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(seen, "one,two,end,three");
  EXPECT_EQ(dir.get("shared.txt"), "one\ntwo\nthree\n");
}

TEST(IoUnits, FileEndsWithOpenLineAndConsoleDoesNot) {
  CaseDir dir;
  auto r = run(
      [](tio::Io& io) {
        io.open(12, "prompted");
        io.write(12, "('abc',$)");
        // Both $ writes join on one line, "abcdef". At the end of the run the open line of a file
        // gets its line end, but the console prompt does not.
        io.write(12, "('def',$)");
        io.write(6, "(' Enter: ',$)");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.get("prompted"), "abcdef\n");
  EXPECT_EQ(r.out, " Enter: ");
}

}  // namespace
