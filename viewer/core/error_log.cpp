// Where model-file faults are logged, and how one fault is appended.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "model_reader.h"

namespace trelvix {

namespace {

constexpr const char* kLogName = "trelvix errors.txt";

bool is_dir(const std::string& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

std::string env(const EnvLookup& getenv, const char* name) {
  const char* v = getenv(name);
  return v ? std::string(v) : std::string();
}

// The bytes of the regular file at `path`, at most kSmallFileBytes of them
// (whole lines: a line that the bound cuts goes); empty when it is not a
// regular file or cannot be read. Opening never waits (a FIFO would wait for
// a writer), and nothing but a regular file is read (a device such as
// /dev/zero is endless).
constexpr std::size_t kSmallFileBytes = 64 * 1024;
std::string small_regular_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string bytes;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.resize(kSmallFileBytes);
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n > 0)
        got += std::size_t(n);
      else if (n < 0 && errno == EINTR)
        continue;
      else
        break;
    }
    bytes.resize(got);
    // A file cut short at the bound: its cut last line goes too.
    if (got == kSmallFileBytes) bytes.resize(bytes.rfind('\n') + 1);
  }
  ::close(fd);
  return bytes;
}

// The desktop folder configured in the user-dirs file of the XDG base
// directories: a line XDG_DESKTOP_DIR="$HOME/..." or "/absolute/path".
// Empty when none is configured.
std::string xdg_desktop(const EnvLookup& getenv, const std::string& home) {
  std::string v = env(getenv, "XDG_DESKTOP_DIR");
  if (!v.empty()) return v;
  std::string config = env(getenv, "XDG_CONFIG_HOME");
  if (config.empty()) {
    if (home.empty()) return {};
    config = home + "/.config";
  }
  std::istringstream in(small_regular_file(config + "/user-dirs.dirs"));
  std::string line;
  while (std::getline(in, line)) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, 16, "XDG_DESKTOP_DIR=") != 0) continue;
    std::string value = line.substr(i + 16);
    std::size_t q1 = value.find('"');
    std::size_t q2 = q1 == std::string::npos ? q1 : value.find('"', q1 + 1);
    if (q2 == std::string::npos) continue;
    value = value.substr(q1 + 1, q2 - q1 - 1);
    if (value.compare(0, 5, "$HOME") == 0) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    }
    // A desktop set to the home folder itself means "no desktop folder".
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    if (value.empty() || value[0] != '/' || value == home) continue;
    return value;
  }
  return {};
}

}  // namespace

std::string error_log_path(const EnvLookup& getenv) {
  std::string set = env(getenv, "TRELVIX_ERROR_LOG");
  if (!set.empty()) return set;
  std::string home = env(getenv, "HOME");
  std::string desktop = xdg_desktop(getenv, home);
  if (is_dir(desktop)) return desktop + "/" + kLogName;
  if (!home.empty() && is_dir(home + "/Desktop")) return home + "/Desktop/" + kLogName;
  if (is_dir(home)) return home + "/" + kLogName;
  return kLogName;
}

std::string default_error_log_path() {
  return error_log_path([](const char* name) -> const char* { return std::getenv(name); });
}

namespace {

FileIdentity identity_of(const struct stat& st) {
  return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> file_identity(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return identity_of(st);
}

std::optional<FileIdentity> file_identity(std::FILE* file) {
  struct stat st;
  const int fd = file ? fileno(file) : -1;
  if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
  return identity_of(st);
}

bool log_model_error(const std::string& path, long long line_number, std::string_view message,
                     std::span<const FileIdentity> reading) {
  if (path.empty()) return false;  // no log
  // Non-blocking: opening a FIFO for writing waits for a reader, and
  // writing a full pipe waits for it to be drained. Appending never
  // truncates, so opening the log does no harm before it is checked.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || std::find(reading.begin(), reading.end(), identity_of(st)) != reading.end()) {
    ::close(fd);
    return false;
  }
  std::string entry = "Error on line " + std::to_string(line_number) + " in model file:\n";
  entry.append(message);
  entry += ".\n";
  bool ok = true;
  std::size_t done = 0;
  while (done < entry.size()) {
    const ssize_t n = ::write(fd, entry.data() + done, entry.size() - done);
    if (n > 0) {
      done += std::size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ok = false;  // full (EAGAIN) or failed: the rest of the entry is skipped
      break;
    }
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace trelvix
