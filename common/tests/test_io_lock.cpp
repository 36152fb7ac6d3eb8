// An exclusive open: the file stays locked until the unit is closed, and an
// appending unit is placed after the lines that the run before it added.

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testing/testing.h"
#include "tio.h"

namespace {

using suite_test::CaseDir;

// True when another open file description can take the lock at once.
bool free_to_lock(const std::filesystem::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return ok;
}

TEST(IoLock, HeldFromTheOpenUntilTheClose) {
  CaseDir dir;
  std::istringstream in;
  std::ostringstream out, err;
  tio::Io io(in, out, err, {}, dir.path());
  io.open(4, "collect", tio::Status::Unknown, true, true);
  EXPECT_TRUE(dir.has("collect"));
  EXPECT_FALSE(free_to_lock(dir / "collect"));
  io.write(4, "(A)", "one line");
  io.close(4);
  EXPECT_TRUE(free_to_lock(dir / "collect"));
  EXPECT_EQ(dir.get("collect"), "one line\n");
}

TEST(IoLock, AnAppendWaitsAndFollowsTheHoldersLines) {
  CaseDir dir;
  dir.put("collect", "first\n");
  // The second process is made before the file is opened here (a forked
  // process would share the holder's descriptor, and with it the lock). It
  // opens the file to append once told that the lock is held, and writes
  // once the holder has closed.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(go[1]);
    char c = 0;
    if (::read(go[0], &c, 1) != 1) ::_exit(3);
    std::istringstream in;
    std::ostringstream out, err;
    const int status = tio::run(
        [](tio::Io& io) {
          io.open(4, "collect", tio::Status::Unknown, true, true);
          io.write(4, "(A)", "third");
          return 0;
        },
        in, out, err, {}, dir.path());
    ::_exit(status);
  }
  ::close(go[0]);
  std::istringstream in;
  std::ostringstream out, err;
  auto holder = std::make_unique<tio::Io>(in, out, err, std::vector<std::string>{}, dir.path());
  holder->open(4, "collect", tio::Status::Unknown, true, true);
  const char c = 'x';
  ASSERT_EQ(::write(go[1], &c, 1), 1);
  ::close(go[1]);
  // Give the second process time to reach its open; it must wait there.
  ::usleep(100 * 1000);
  int ws = 0;
  EXPECT_EQ(::waitpid(pid, &ws, WNOHANG), 0);
  holder->write(4, "(A)", "second");
  holder.reset();
  ASSERT_EQ(::waitpid(pid, &ws, 0), pid);
  EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0);
  EXPECT_EQ(dir.get("collect"), "first\nsecond\nthird\n");
}

TEST(IoLock, KeptThroughEveryOperationOfTheRun) {
  // Nothing the run does to its locked unit, nor a second unit on the same
  // file, opens the file again or closes the locked descriptor.
  CaseDir dir;
  dir.put("collect", "first\n");
  std::istringstream in;
  std::ostringstream out, err;
  tio::Io io(in, out, err, {}, dir.path());
  const auto locked = [&] { return !free_to_lock(dir / "collect"); };
  io.open(4, "collect", tio::Status::Unknown, true, true);
  EXPECT_TRUE(locked());
  std::string s;
  io.write(4, "(A)", "second");
  io.rewind(4);
  io.read_line(4, s);
  EXPECT_EQ(s, "first");
  io.backspace(4);
  io.read_line(4, s);
  EXPECT_EQ(s, "first");
  io.open(4, "collect");  // the same file again: the unit stays as it is
  EXPECT_TRUE(locked());
  io.open(7, "collect", tio::Status::Old);
  io.read_line(7, s);
  io.read_line(7, s);
  EXPECT_EQ(s, "second");
  io.write(7, "(A)", "third");  // at the end: nothing is cut
  io.close(7);
  EXPECT_TRUE(locked());
  io.read_line(4, s);
  EXPECT_EQ(s, "second");
  io.read_line(4, s);
  EXPECT_EQ(s, "third");
  io.write(4, "(A)", "fourth");
  io.flush_all();
  EXPECT_TRUE(locked());
  io.close(4);
  EXPECT_FALSE(locked());
  EXPECT_EQ(dir.get("collect"), "first\nsecond\nthird\nfourth\n");
}

TEST(IoLock, RunsAppendingAtOnceNeverMixTheirLines) {
  // Four runs started together each append more lines than one write-out
  // holds: each run's lines stand together, whole, after the first line.
  CaseDir dir;
  dir.put("collect", "first\n");
  constexpr int kRuns = 4;
  constexpr int kLines = 3000;  // about 100 KiB a run
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  static int run_no;
  std::vector<pid_t> pids;
  for (int k = 0; k < kRuns; ++k) {
    run_no = k;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      char c = 0;
      if (::read(go[0], &c, 1) != 0) ::_exit(3);  // waits for the close of the other end
      std::istringstream in;
      std::ostringstream out, err;
      const int status = tio::run(
          [](tio::Io& io) {
            io.open(4, "collect", tio::Status::Unknown, true, true);
            for (int i = 0; i < kLines; ++i) io.write(4, "('run ',I1,' line ',I5,' ',20('.'))", run_no, i);
            return 0;
          },
          in, out, err, {}, dir.path());
      ::_exit(status);
    }
    pids.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);
  for (const pid_t pid : pids) {
    int ws = 0;
    ASSERT_EQ(::waitpid(pid, &ws, 0), pid);
    EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0);
  }
  std::istringstream file(dir.get("collect"));
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  EXPECT_EQ(line, "first");
  std::vector<bool> seen(kRuns, false);
  for (int block = 0; block < kRuns; ++block) {
    ASSERT_TRUE(std::getline(file, line));
    ASSERT_EQ(line.size(), 37u) << line;
    const int k = line[4] - '0';
    ASSERT_TRUE(k >= 0 && k < kRuns && !seen[k]) << line;
    seen[k] = true;
    for (int i = 0; i < kLines; ++i) {
      if (i > 0) {
        ASSERT_TRUE(std::getline(file, line));
      }
      char want[64];
      std::snprintf(want, sizeof want, "run %d line %5d %s", k, i, "....................");
      ASSERT_EQ(line, want);
    }
  }
  EXPECT_FALSE(std::getline(file, line));
}

}  // namespace
