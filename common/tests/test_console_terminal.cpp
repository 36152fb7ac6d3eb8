// Standard output on a terminal: every write reaches the terminal when it
// is made, so that a person watching a long run sees its progress lines as
// they come (into a file or a pipe, output goes out in large pieces).
//
// The program runs in a child process whose standard output is the slave
// side of a pseudo-terminal; after each write it looks on the master side
// for what it wrote.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tio.h"

namespace {

int g_master = -1;

// What has arrived on the terminal within a short wait.
std::string arrived() {
  std::string got;
  pollfd p{g_master, POLLIN, 0};
  while (::poll(&p, 1, got.empty() ? 2000 : 50) > 0) {
    char buf[256];
    const ssize_t n = ::read(g_master, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

int watched(tio::Io& io) {
  io.write(6, "(I4,' observer locations have been processed.')", 25);
  if (arrived() != "  25 observer locations have been processed.\r\n") return 3;
  io.print(6, "Reading", 7);
  if (arrived() != " Reading           7\r\n") return 4;
  io.write(6, "(' Prompt: ',$)");
  if (arrived() != " Prompt: ") return 5;
  return 0;
}

TEST(ConsoleTerminal, EveryWriteReachesTheTerminalAtOnce) {
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal here";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    g_master = master;
    if (::dup2(slave, STDOUT_FILENO) < 0) ::_exit(126);
    ::close(slave);
    char name[] = "watched";
    char* argv[] = {name, nullptr};
    ::_exit(tio::main_of(watched, 1, argv));
  }
  ::close(slave);
  int ws = 0;
  ASSERT_EQ(::waitpid(pid, &ws, 0), pid);
  ::close(master);
  ASSERT_TRUE(WIFEXITED(ws));
  EXPECT_EQ(WEXITSTATUS(ws), 0) << "3, 4, 5: the layout line, the free-format line, the prompt did not arrive";
}

}  // namespace
