/*
 * Runs a program under test either in-process through tio::run with string streams, or as a forked
 * child whose standard streams go through hidden files in a case folder. CaseDir makes a unique
 * temporary folder with mkdtemp and removes it with its contents on destruction. The child runners
 * write .stdin, .stdout and .stderr inside the given folder, wait for the child, read the output
 * back into a Result and delete the three files, so one folder can serve several runs in turn.
 * run_process adds per-stream placement, environment, an address-space limit and a timeout that
 * kills the child's whole process group.
 */
#include "testing.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace suite_test {
namespace fs = std::filesystem;

CaseDir::CaseDir() {
  // mkdtemp replaces the trailing XXXXXX in place, so the template must be a writable buffer;
  // data() of the local string provides it.
  std::string tmpl = (fs::temp_directory_path() / "suitecase-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

CaseDir::~CaseDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(path_, ec);
}

void CaseDir::put(std::string_view name, std::string_view content) const { write_file(path_ / name, content); }
std::string CaseDir::get(std::string_view name) const { return read_file(path_ / name); }
bool CaseDir::has(std::string_view name) const { return fs::exists(path_ / name); }
void CaseDir::copy_in(const fs::path& fixture, std::string_view name) const {
  fs::copy_file(fixture, path_ / name, fs::copy_options::overwrite_existing);
}

Result run(tio::Program program, std::string_view input, const std::vector<std::string>& args,
           const fs::path& dir) {
  std::istringstream in{std::string(input)};
  std::ostringstream out, err;
  Result r;
  r.status = tio::run(program, in, out, err, args, dir);
  r.out = out.str();
  r.err = err.str();
  return r;
}

Result run_binary(const std::string& exe, std::string_view input, const std::vector<std::string>& args,
                  const fs::path& dir) {
  fs::path exe_path = exe;
  // A relative name is resolved under SUITE_BIN_DIR_FALLBACK, the same rule built() applies.
  if (!exe_path.is_absolute()) exe_path = fs::path(SUITE_BIN_DIR_FALLBACK) / exe_path;
  fs::path in_file = dir / ".stdin", out_file = dir / ".stdout", err_file = dir / ".stderr";
  write_file(in_file, input);
  Result r;
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // Any failure in the child, up to and including execv, ends it with status 127, which the parent
  // then reports as the run's status.
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (!freopen(in_file.c_str(), "r", stdin) || !freopen(out_file.c_str(), "w", stdout) ||
        !freopen(err_file.c_str(), "w", stderr))
      _exit(127);
    std::vector<std::string> store;
    store.push_back(exe_path.string());
    for (const auto& a : args) store.push_back(a);
    std::vector<char*> argv;
    // store owns the strings and argv points into them, so store must live until execv.
    for (auto& s : store) argv.push_back(s.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  // A death by signal is reported as 128 plus the signal number: SIGKILL (9) gives 137.
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  r.out = read_file(out_file);
  r.err = read_file(err_file);
  fs::remove(in_file);
  fs::remove(out_file);
  fs::remove(err_file);
  return r;
}

std::string built(const std::string& name) {
  fs::path p = name;
  if (!p.is_absolute()) p = fs::path(SUITE_BIN_DIR_FALLBACK) / p;
  return p.string();
}

namespace {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// In the child: puts stream `s` on descriptor `fd`.
bool place(const Stream& s, int fd, const fs::path& text_file, bool output) {
  int f = -1;
  switch (s.kind) {
    case Stream::Kind::Closed:
      ::close(fd);
      return true;
    case Stream::Kind::Text:
      // Text output goes to a freshly truncated capture file; Text input reads the file written
      // from Process::input.
      f = output ? ::open(text_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666) : ::open(text_file.c_str(), O_RDONLY);
      break;
    case Stream::Kind::Path:
      f = ::open(s.path.c_str(), output ? O_WRONLY : O_RDONLY);
      break;
    case Stream::Kind::BrokenPipe: {
      int pp[2];
      if (::pipe(pp) != 0) return false;
      ::close(pp[0]);
      f = pp[1];
      break;
    }
  }
  if (f < 0) return false;
  // When open returned fd itself (fd was free after an earlier close), there is nothing to
  // duplicate.
  if (f != fd) {
    if (::dup2(f, fd) < 0) return false;
    ::close(f);
  }
  return true;
}
}  // namespace

Result run_process(const Process& p, const fs::path& dir) {
  const std::string exe = built(p.exe);
  const fs::path in_file = dir / ".stdin", out_file = dir / ".stdout", err_file = dir / ".stderr";
  write_file(in_file, p.input);
  std::vector<std::string> store{exe};
  for (const auto& a : p.args) store.push_back(a);
  std::vector<char*> argv;
  for (auto& s : store) argv.push_back(s.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::setpgid(0, 0);
    std::signal(SIGPIPE, SIG_DFL);
    if (::chdir(dir.c_str()) != 0) _exit(127);
    // Descriptors 0 to 2 are placed from the highest down, so that a
    // closed one stays closed.
    if (!place(p.err, 2, err_file, true) || !place(p.out, 1, out_file, true) || !place(p.in, 0, in_file, false))
      _exit(127);
    for (const auto& [k, v] : p.env) ::setenv(k.c_str(), v.c_str(), 1);
    if (p.memory_limit > 0 && !kSanitized) {
      const rlimit lim{p.memory_limit, p.memory_limit};
      ::setrlimit(RLIMIT_AS, &lim);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  ::setpgid(pid, pid);
  int ws = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(p.give_up_after);
  for (;;) {
    const pid_t r = ::waitpid(pid, &ws, WNOHANG);
    if (r == pid) break;
    if (std::chrono::steady_clock::now() > until) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &ws, 0);
      break;
    }
    // Polls every 5 ms instead of blocking, so the deadline can be checked between polls.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Result r;
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  std::error_code ec;
  // A stream not of Kind Text leaves no capture file; the existence check keeps read_file from
  // throwing then.
  if (fs::exists(out_file, ec)) r.out = read_file(out_file);
  if (fs::exists(err_file, ec)) r.err = read_file(err_file);
  fs::remove(in_file, ec);
  fs::remove(out_file, ec);
  fs::remove(err_file, ec);
  return r;
}

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file(const fs::path& p, std::string_view content) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + p.string());
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
}

fs::path fixture(std::string_view test_dir, std::string_view name) { return fs::path(test_dir) / name; }

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> v;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    v.emplace_back(text.substr(at, end - at));
    // end + 1 steps past the newline: "a\n\nb" gives "a", "", "b"; "a\n" gives only "a"; an empty
    // text gives no lines.
    at = end + 1;
  }
  return v;
}

}  // namespace suite_test
