// An exclusive open: the file stays locked until the unit is closed, and an
// appending unit is placed after the lines that the run before it added.

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <memory>
#include <sstream>
#include <string>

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

}  // namespace
