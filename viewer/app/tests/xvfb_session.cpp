/*
 * Starts and reaps test child processes, brings up an Xvfb server and reads window pictures back.
 * Child::start forks, ties the child to the parent's death, sends its output to a log and execs
 * it; stop sends SIGTERM and escalates to SIGKILL after three seconds. Server::start gives Xvfb
 * the write end of a pipe through -displayfd and waits up to 15 seconds for the display number on
 * the read end. run_tool runs a short X tool with DISPLAY set and collects its standard output
 * until a deadline; grab runs xwd into a work file and read_xwd decodes that file into 0xRRGGBB
 * pixels.
 */
#include "xvfb_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace xvfb_test {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers point into the strings of `v`, and the list ends with the nullptr that execvp
// needs; they stay valid only while `v` is alive and unchanged.
std::vector<char*> c_args(std::vector<std::string>& v) {
  std::vector<char*> r;
  for (auto& s : v) r.push_back(s.data());
  r.push_back(nullptr);
  return r;
}

// Waits up to `timeout_ms` for the child to end; its exit status, or -1.
int wait_for(pid_t pid, int timeout_ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // A death by signal is reported as 128 plus the signal number, so SIGTERM (15) gives 143; any
    // result of 0 or more means the child was reaped.
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A waitpid error, such as having no such child, gives -1, the same as a timeout.
    if (r < 0) return -1;
    if (Clock::now() > end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

bool have_tool(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // Using `<=` lets the loop visit a trailing empty entry after the last colon; empty entries are
  // skipped rather than taken as the current directory, so "/a::/b" checks only /a and /b.
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    const std::string dir = p.substr(start, end - start);
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool Child::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::filesystem::path& dir, const std::filesystem::path& log, int keep_fd) {
  // The copies are made before fork because execvp and putenv need mutable char pointers, and they
  // stay valid in the child until exec.
  std::vector<std::string> args = argv;
  std::vector<std::string> envs = env;
  const std::string log_path = log.empty() ? "/dev/null" : log.string();
  // The parent's pid is taken before fork so that the child can notice whether the parent died
  // before prctl took effect.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // The child ends with the test, however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died between fork and prctl, no death signal would ever arrive, so the child
    // quits with 127.
    if (getppid() != parent) _exit(127);
    // The child leaves the test's process group, so signals sent to that group do not reach it.
    setpgid(0, 0);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    // The log is opened for append, so several starts with the same log add to it. If the open
    // fails, the child keeps the inherited stdout and stderr.
    const int out = open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    if (in >= 0) dup2(in, 0);
    // This closes inherited descriptors 3 to 255, except keep_fd, which Server uses to pass the
    // -displayfd pipe end.
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keep_fd) close(fd);
    // Each entry must be "NAME=value"; it adds to or overrides the inherited environment.
    for (auto& e : envs) putenv(e.data());
    auto a = c_args(args);
    execvp(a[0], a.data());
    _exit(127);
  }
  // A true result means only that fork succeeded; a failed exec shows up later as exit status 127.
  return true;
}

bool Child::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // Reaping a finished child clears pid_, so later stop calls do nothing. A waitpid error counts
  // as still running.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

void Child::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // wait_for gives -1 on timeout or error. A second waitpid that returns 0 confirms the child is
  // still alive; only then is it killed and waited for without a limit.
  if (wait_for(pid_, 3000) < 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

bool Server::start(std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "pipe failed";
    return false;
  }
  // This is the pipe's write descriptor number as text; Xvfb writes its display number to it.
  const std::string fd = std::to_string(fds[1]);
  // The child runs in "/", with no log, and keeps fds[1] open through its descriptor sweep.
  if (!child_.start({"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, {},
                    "/", {}, fds[1])) {
    close(fds[0]);
    close(fds[1]);
    *why = "cannot start Xvfb";
    return false;
  }
  // With the parent's write end closed, a read sees end of file when Xvfb exits instead of
  // blocking.
  close(fds[1]);
  // The server writes its display number when it is ready for clients.
  std::string number;
  const auto end = Clock::now() + std::chrono::seconds(15);
  while (Clock::now() < end) {
    pollfd p{fds[0], POLLIN, 0};
    // The wait polls in 100 ms steps until the 15-second deadline; a timeout leaves `number`
    // empty.
    if (poll(&p, 1, 100) > 0) {
      char buf[32];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    child_.stop();
    *why = "Xvfb gave no display number";
    return false;
  }
  // For example, "1\n" is trimmed to "1" and becomes ":1".
  display_ = ":" + number;
  return true;
}

RunResult run_tool(const std::string& display, const std::vector<std::string>& argv, int timeout_ms) {
  RunResult r;
  int fds[2];
  // A failed pipe gives status -1 and no output.
  if (pipe(fds) != 0) return r;
  std::vector<std::string> args = argv;
  std::string env = "DISPLAY=" + display;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return r;
  }
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Only stdout goes to the pipe; stdin and stderr are sent to /dev/null.
    dup2(fds[1], 1);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 2);
    }
    for (int fd = 3; fd < 256; ++fd) close(fd);
    putenv(env.data());
    auto a = c_args(args);
    execvp(a[0], a.data());
    _exit(127);
  }
  // The parent's write end is closed so that a read reaches end of file once the child closes its
  // stdout.
  close(fds[1]);
  const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // The remaining time is computed again on each pass, so poll never waits past the deadline or
    // longer than 100 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 100))) > 0) {
      char buf[4096];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      r.out.append(buf, static_cast<size_t>(n));
    }
  }
  close(fds[0]);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  // The reap gets whatever is left of the same deadline, clamped to 0 so it checks once. With a
  // 10000 ms timeout and output ending at 200 ms, it waits up to about 9800 ms.
  r.status = wait_for(pid, static_cast<int>(std::max<long long>(left, 0)));
  // On a timeout the child is killed and reaped, and status stays -1.
  if (r.status < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return r;
}

namespace {

std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The 8-bit channel that `mask` selects from `pixel`.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask gives channel 0.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const std::uint32_t bits = mask >> shift;
  const std::uint32_t v = (pixel & mask) >> shift;
  // This scales a channel of any width to 0..255. For mask 0xf800, shift is 11 and bits is 0x1f,
  // so 31 maps to 255 and 16 maps to 131.
  return bits == 0xff ? v : v * 255u / bits;
}

}  // namespace

bool read_xwd(const std::filesystem::path& file, Picture& pic, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  // A missing file reads as empty data and is reported as a short file.
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  if (data.size() < 100) {
    *why = "short XWD file";
    return false;
  }
  // field(i) is the i-th big-endian 32-bit header word; the 100-byte check above covers words 0 to
  // 24.
  auto field = [&](int i) { return be32(d + 4 * i); };
  const std::uint32_t header_size = field(0);
  const std::uint32_t width = field(4), height = field(5);
  const std::uint32_t byte_order = field(7);  // 0 LSB first
  const std::uint32_t bpp = field(11), bytes_per_line = field(12);
  const std::uint32_t masks[3] = {field(14), field(15), field(16)};
  const std::uint32_t ncolors = field(19);
  if (bpp != 32 && bpp != 24) {
    *why = "unexpected XWD pixel size " + std::to_string(bpp);
    return false;
  }
  // The pixels start after the header and a colour map of 12 bytes per entry. For example, a
  // 100-byte header with 256 colours gives 3172.
  const size_t start = header_size + size_t(ncolors) * 12;
  // Every row is checked to fit before any pixel is read.
  if (data.size() < start + size_t(bytes_per_line) * height) {
    *why = "truncated XWD file";
    return false;
  }
  pic.width = static_cast<int>(width);
  pic.height = static_cast<int>(height);
  pic.pixels.assign(size_t(width) * height, 0);
  const int bytes = static_cast<int>(bpp / 8);
  for (std::uint32_t y = 0; y < height; ++y) {
    const unsigned char* row = d + start + size_t(y) * bytes_per_line;
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = row + size_t(x) * bytes;
      std::uint32_t v = 0;
      for (int k = 0; k < bytes; ++k) {
        // With byte order 0 the first byte is least significant: bytes 11 22 33 00 give
        // 0x00332211, and otherwise they give 0x11223300.
        const int shift = byte_order == 0 ? 8 * k : 8 * (bytes - 1 - k);
        v |= std::uint32_t(p[k]) << shift;
      }
      pic.pixels[size_t(y) * width + x] =
          (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) | channel(v, masks[2]);
    }
  }
  return true;
}

bool grab(const std::string& display, const std::string& id, const std::filesystem::path& work, Picture& pic,
          std::string* why) {
  const std::filesystem::path file = work / "window.xwd";
  std::error_code ec;
  // The old file is removed first, so a failed xwd cannot leave a stale picture behind.
  std::filesystem::remove(file, ec);
  const RunResult r = id == "root" ? run_tool(display, {"xwd", "-silent", "-root", "-out", file.string()})
                                    : run_tool(display, {"xwd", "-silent", "-id", id, "-out", file.string()});
  // A status of -1 from a timeout also counts as a failure.
  if (r.status != 0) {
    *why = "xwd failed";
    return false;
  }
  return read_xwd(file, pic, why);
}

}  // namespace xvfb_test
