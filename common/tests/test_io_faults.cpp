// The layer under faults: closed or failing standard streams, pipes and
// devices, files that are inputs of the same run, endless lines, and the
// names in diagnostics. Faults of the process run the small program
// tio_probe; the rest run in the test's own process.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/testing.h"
#include "tio.h"

namespace {

namespace fs = std::filesystem;
using suite_test::CaseDir;
using suite_test::Process;
using suite_test::Stream;

Process probe(std::vector<std::string> args) {
  Process p;
  p.exe = "common/tests/tio_probe";
  p.args = std::move(args);
  p.give_up_after = 30;
  return p;
}

// A shell script with $PROBE naming the probe.
Process shell(const std::string& script) {
  Process p;
  p.exe = "/bin/sh";
  p.args = {"-c", script};
  p.env = {{"PROBE", suite_test::built("common/tests/tio_probe")}};
  p.give_up_after = 30;
  return p;
}

// The access mode of the descriptor that the process has open on `path`
// (-1 when it has none).
int access_mode_of(const fs::path& path) {
  const auto want = fs::canonical(path);
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const auto target = fs::read_symlink(e.path(), ec);
    if (ec || target != want) continue;
    const int fd = std::stoi(e.path().filename().string());
    return ::fcntl(fd, F_GETFL) & O_ACCMODE;
  }
  return -1;
}

// ------------------------------------------------- the standard streams

TEST(IoFaults, ClosedStandardOutputIsNeverAFile) {
  // Without a standard output, the first file would take descriptor 1 and
  // the console lines would land in it.
  CaseDir dir;
  dir.put("in.txt", "alpha\nbeta\n");
  Process p = probe({"echo", "in.txt", "out.txt"});
  p.out = Stream::closed();
  const auto r = suite_test::run_process(p, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file cannot be written, unit 6, file standard output\n");
  EXPECT_EQ(dir.get("in.txt"), "alpha\nbeta\n");
  EXPECT_EQ(dir.get("out.txt"), "alpha\nbeta\n");
}

TEST(IoFaults, ClosedStandardErrorIsNeverAFile) {
  // Without a standard error, the diagnostic would be written over the
  // input it is about.
  CaseDir dir;
  dir.put("in.txt", "1\n2\nx\n");
  Process p = probe({"sum", "in.txt"});
  p.err = Stream::closed();
  const auto r = suite_test::run_process(p, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(dir.get("in.txt"), "1\n2\nx\n");
}

TEST(IoFaults, ClosedStandardInputReadsAsEmpty) {
  CaseDir dir;
  Process p = probe({"ask"});
  p.in = Stream::closed();
  const auto r = suite_test::run_process(p, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, " Enter n: ");
  EXPECT_EQ(r.err, "error: end of file, unit 5, file standard input\n");
}

TEST(IoFaults, ConsoleThatCannotBeWrittenIsADiagnosticAfterTheFiles) {
  for (const Stream& out : {Stream::file("/dev/full"), Stream::broken_pipe()}) {
    SCOPED_TRACE(out.path.empty() ? "broken pipe" : out.path);
    CaseDir dir;
    dir.put("in.txt", "alpha\nbeta\n");
    Process p = probe({"echo", "in.txt", "out.txt"});
    p.out = out;
    const auto r = suite_test::run_process(p, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: file cannot be written, unit 6, file standard output\n");
    EXPECT_EQ(dir.get("out.txt"), "alpha\nbeta\n");
  }
}

TEST(IoFaults, ConsoleFailingInTheMiddleKeepsTheFileWrittenSoFar) {
  // More console output than one buffer: the failure comes while the run
  // is still reading, and the file gets what was written before it.
  CaseDir dir;
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "line " + std::to_string(i) + "\n";
  dir.put("in.txt", lines);
  Process p = probe({"echo", "in.txt", "out.txt"});
  p.out = Stream::broken_pipe();
  const auto r = suite_test::run_process(p, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file cannot be written, unit 6, file standard output\n");
  const std::string out = dir.get("out.txt");
  EXPECT_GT(out.size(), 0u);
  EXPECT_EQ(out, lines.substr(0, out.size()));
  EXPECT_EQ(out.back(), '\n');
}

// ------------------------------------------------------- pipes, devices

TEST(IoFaults, PipeInputSeesItsEnd) {
  CaseDir dir;
  const auto r = suite_test::run_process(
      shell("mkfifo fifo && { printf '3\\n4\\n' > fifo & } && \"$PROBE\" sum fifo"), dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "           7\n");
}

TEST(IoFaults, PipeThatMustGoBackIsRefused) {
  for (const std::string op : {"rewind", "backspace"}) {
    SCOPED_TRACE(op);
    CaseDir dir;
    const auto r = suite_test::run_process(
        shell("mkfifo fifo && { printf 'a\\nb\\n' > fifo & } && \"$PROBE\" " + op + " fifo"), dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: file cannot be " + std::string(op == "rewind" ? "rewound" : "backspaced") +
                         ", unit 10, file fifo\n");
  }
}

TEST(IoFaults, PipeOutputWaitsForItsReader) {
  CaseDir dir;
  dir.put("in.txt", "alpha\n");
  const auto r = suite_test::run_process(
      shell("mkfifo fifo && { cat fifo > copy.txt & } && \"$PROBE\" echo in.txt fifo && wait"), dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("copy.txt"), "alpha\n");
}

TEST(IoFaults, EndlessInputEndsWithADiagnosticInBoundedMemory) {
  // The bound is lowered to 4 MiB here; the address space to 1 GiB, far
  // below what endless reading would take.
  // A pipe fed without end by a writer stands for a file without end.
  CaseDir dir;
  Process file = shell("mkfifo fifo && { cat /dev/zero > fifo 2>/dev/null & } && \"$PROBE\" sum fifo --max-line=4194304");
  file.memory_limit = std::size_t{1} << 30;
  auto r = suite_test::run_process(file, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: line too long, unit 10, file fifo\n");

  Process console = shell("mkfifo answers && { cat /dev/zero > answers 2>/dev/null & } && \"$PROBE\" ask --max-line=4194304 < answers");
  console.memory_limit = std::size_t{1} << 30;
  r = suite_test::run_process(console, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: line too long, unit 5, file standard input\n");
}

TEST(IoFaults, AnswersFromADeviceWithoutEndAreRefused) {
  // Standard input from /dev/urandom gives short lines for ever; /dev/null
  // is an empty input.
  CaseDir dir;
  for (const char* device : {"/dev/urandom", "/dev/zero"}) {
    SCOPED_TRACE(device);
    Process console = probe({"ask"});
    console.in = Stream::file(device);
    console.memory_limit = std::size_t{1} << 30;
    const auto r = suite_test::run_process(console, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, " Enter n: ");
    EXPECT_EQ(r.err, "error: file is not a regular file, unit 5, file standard input\n");
  }
  Process console = probe({"ask"});
  console.in = Stream::file("/dev/null");
  const auto r = suite_test::run_process(console, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: end of file, unit 5, file standard input\n");
}

TEST(IoFaults, DevicesWithoutEndAreRefusedAtTheirOpen) {
  // /dev/zero and /dev/urandom never end: refused before anything is read,
  // under their own name or through a link; /dev/null reads as empty.
  CaseDir dir;
  fs::create_symlink("/dev/urandom", dir / "deck");
  const struct {
    const char* name;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"/dev/zero", 2, "", "error: file is not a regular file, unit 10, file /dev/zero\n"},
      {"/dev/urandom", 2, "", "error: file is not a regular file, unit 10, file /dev/urandom\n"},
      {"deck", 2, "", "error: file is not a regular file, unit 10, file deck\n"},
      {"/dev/null", 0, "           0\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Process p = probe({"sum", c.name});
    p.memory_limit = std::size_t{1} << 30;
    const auto r = suite_test::run_process(p, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(IoFaults, ATerminalIsAUsableDevice) {
  // A pseudo-terminal stands for the user's terminal named as a file.
  CaseDir dir;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  static std::string tty;
  tty = ::ptsname(master);
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.open(11, tty);
        io.write(11, "(A)", "to the terminal");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  char buf[64] = {};
  const ssize_t n = ::read(master, buf, sizeof buf - 1);
  ::close(master);
  EXPECT_GT(n, 0);
  EXPECT_EQ(std::string(buf).substr(0, 15), "to the terminal");
}

// ------------------------------------------------- files of the same run

TEST(IoFaults, InputsAreOpenedForReadingOnly) {
  CaseDir dir;
  dir.put("deck", "a\nb\n");
  static int before = -2, after = -2;
  static fs::path deck;
  deck = dir / "deck";
  const auto r = suite_test::run(
      [](tio::Io& io) {
        std::string s;
        io.open(3, "deck", tio::Status::Old);
        io.read_line(3, s);
        before = access_mode_of(deck);
        io.write(3, "(A)", "B");
        after = access_mode_of(deck);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(before, O_RDONLY);
  EXPECT_EQ(after, O_RDWR);
  EXPECT_EQ(dir.get("deck"), "a\nB\n");
}

TEST(IoFaults, AFileAnotherUnitHasOpenIsNotCut) {
  CaseDir dir;
  dir.put("in.txt", "alpha\nbeta\n");
  fs::create_symlink("in.txt", dir / "link.txt");
  // The output is a link to the input being read: the first write would
  // cut the input.
  auto r = suite_test::run_process(probe({"echo", "in.txt", "link.txt"}), dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file open on another unit, unit 11, file link.txt\n");
  EXPECT_EQ(dir.get("in.txt"), "alpha\nbeta\n");

  // Two outputs on one file: the second first write would cut the first.
  r = suite_test::run(
      [](tio::Io& io) {
        io.open(10, "a.txt");
        io.open(11, "./a.txt");
        io.write(10, "(A)", "model");
        io.write(11, "(A)", "nodes");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file open on another unit, unit 11, file ./a.txt\n");
  EXPECT_EQ(dir.get("a.txt"), "model\n");

  // A file read whole and closed may be written again, and so may an
  // empty file that another unit has open (nothing is cut).
  r = suite_test::run(
      [](tio::Io& io) {
        std::string s;
        io.open(10, "in.txt", tio::Status::Old);
        io.read_line(10, s);
        io.close(10);
        io.open(11, "link.txt");
        io.write(11, "(A)", s + "!");
        io.open(12, "empty.txt");
        io.open(13, "empty.txt");
        io.write(13, "(A)", "first");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("in.txt"), "alpha!\n");
  EXPECT_EQ(dir.get("empty.txt"), "first\n");
}

TEST(IoFaults, EmptyingAFileAnotherUnitHasOpenIsRefused) {
  CaseDir dir;
  dir.put("model", "object\n");
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.open(99, "model", tio::Status::Old);
        io.open_replace(98, "model");
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file open on another unit, unit 98, file model\n");
  EXPECT_EQ(dir.get("model"), "object\n");
}

TEST(IoFaults, LongestLineOfAFile) {
  // With the bound lowered to 1 MiB: a line of exactly 1 MiB is read, one
  // byte more is refused (sparse files of zero bytes: no disk is used).
  CaseDir dir;
  constexpr off_t kBound = 1 << 20;
  for (const char* name : {"fits", "big"}) {
    const int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, std::string(name) == "fits" ? kBound : kBound + 1), 0);
    ::close(fd);
  }
  tio::detail::set_max_line(kBound);
  static std::size_t length = 0;
  const auto r = suite_test::run(
      [](tio::Io& io) {
        std::string s;
        io.open(10, "fits", tio::Status::Old);
        io.read_line(10, s);
        length = s.size();
        io.open(11, "big", tio::Status::Old);
        io.read_line(11, s);
        return 0;
      },
      "", {}, dir.path());
  tio::detail::set_max_line(0);
  EXPECT_EQ(length, static_cast<std::size_t>(kBound));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: line too long, unit 11, file big\n");
}

TEST(IoFaults, TheLineBoundIsExactInFilesAndOnTheConsole) {
  // With the bound at 64 bytes: a line of 64 bytes is read (a carriage
  // return before its line end is no part of it), a line of 65 bytes is
  // refused, whether its line end follows or the file ends there, and on
  // the console as in a file.
  CaseDir dir;
  const std::string fits(64, 'x');
  const std::string over(65, 'x');
  dir.put("ended", fits + "\n" + fits + "\r\n" + over + "\nlast\n");
  dir.put("unended", fits + "\n" + over);
  tio::detail::set_max_line(64);
  static std::vector<std::size_t> lengths;
  static int unit;
  const auto program = [](tio::Io& io) {
    std::string s;
    if (unit != 5) io.open(unit, unit == 10 ? "ended" : "unended", tio::Status::Old);
    while (io.read_line_end(unit, s)) lengths.push_back(s.size());
    return 0;
  };
  for (const int u : {10, 11, 5}) {
    SCOPED_TRACE(u);
    unit = u;
    lengths.clear();
    const auto r = suite_test::run(program, fits + "\n" + fits + "\r\n" + over + "\nlast\n", {}, dir.path());
    const std::vector<std::size_t> want =
        u == 11 ? std::vector<std::size_t>{64} : std::vector<std::size_t>{64, 64};
    EXPECT_EQ(lengths, want);
    EXPECT_EQ(r.status, 2);
    const std::string file = u == 10 ? "ended" : u == 11 ? "unended" : "standard input";
    EXPECT_EQ(r.err, "error: line too long, unit " + std::to_string(u) + ", file " + file + "\n");
  }
  tio::detail::set_max_line(0);
}

// ------------------------------------------------------ what is named

TEST(IoFaults, ControlCharactersInANameAreEscaped) {
  CaseDir dir;
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.open(3, "a\nb\x1b\\c\t", tio::Status::Old);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file not found, unit 3, file a\\nb\\x1b\\\\c\\t\n");
}

TEST(IoFaults, AnUnreadableArgumentIsNamed) {
  CaseDir dir;
  auto r = suite_test::run(
      [](tio::Io& io) {
        int a = 0, b = 0;
        io.read_arg(1, a);
        io.read_arg_fmt(2, "(I2)", b);
        io.print(6, a, b);
        return 0;
      },
      "", {"12", "3x"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "error: unreadable integer, argument 2\n");
  r = suite_test::run(
      [](tio::Io& io) {
        float a = 0;
        io.read_arg(1, a);
        return 0;
      },
      "", {"1.5.2"}, dir.path());
  EXPECT_EQ(r.err, "error: unreadable real, argument 1\n");
}

TEST(IoFaults, DiagnoseByKind) {
  CaseDir dir;
  dir.put("deck", "x\n");
  const std::vector<std::pair<tio::Fault, std::string>> kinds = {
      {tio::Fault::EndOfFile, "end of file"},
      {tio::Fault::LineTooLong, "line too long"},
      {tio::Fault::FileInUse, "file open on another unit"},
      {tio::Fault::CannotRewind, "file cannot be rewound"},
      {tio::Fault::CannotBackspace, "file cannot be backspaced"},
  };
  static tio::Fault fault;
  for (const auto& [f, text] : kinds) {
    fault = f;
    const auto r = suite_test::run(
        [](tio::Io& io) {
          io.open(7, "deck", tio::Status::Old);
          io.diagnose(fault, 7);
          return 0;
        },
        "", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: " + text + ", unit 7, file deck\n");
  }
  // The console units are named as the console even before their first
  // use.
  const auto r = suite_test::run(
      [](tio::Io& io) {
        io.diagnose(tio::Fault::EndOfFile, 5);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: end of file, unit 5, file standard input\n");
}

}  // namespace
