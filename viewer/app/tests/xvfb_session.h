// Test support for running the viewer in a real window: a virtual X server
// of the test's own on a free display, child processes with a bounded life,
// the X tools (xdotool, xwd) and window pictures read back from XWD files.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace xvfb_test {

// Whether `tool` is an executable on PATH.
bool have_tool(const std::string& tool);

// A child process; ended with SIGTERM (and reaped) when the object goes.
class Child {
 public:
  Child() = default;
  ~Child() { stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // Starts argv[0] (looked up on PATH) in `dir` with `env` added to the
  // environment; standard output and error go to `log` (or /dev/null).
  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::filesystem::path& dir, const std::filesystem::path& log = {}, int keep_fd = -1);
  void stop();
  bool running();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// Xvfb on the first free display, found by the server itself (-displayfd).
class Server {
 public:
  bool start(std::string* why);
  void stop() { child_.stop(); }
  const std::string& display() const { return display_; }

 private:
  Child child_;
  std::string display_;
};

struct RunResult {
  int status = -1;
  std::string out;
};

// Runs a tool to its end (killed after `timeout_ms`) with DISPLAY set.
RunResult run_tool(const std::string& display, const std::vector<std::string>& argv, int timeout_ms = 10000);

// A picture of a window: 0xRRGGBB per pixel, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Picture&) const = default;
};

// Reads an XWD file written by xwd (TrueColor, 24 or 32 bits per pixel).
bool read_xwd(const std::filesystem::path& file, Picture& pic, std::string* why);

// The picture of window `id` (or of the whole screen for "root") through xwd.
bool grab(const std::string& display, const std::string& id, const std::filesystem::path& work, Picture& pic,
          std::string* why);

}  // namespace xvfb_test
