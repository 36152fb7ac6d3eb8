#include "program_fuzz.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace suite_fuzz {
namespace {

// A plain file name: no folder part, not "." or "..", no NUL.
bool plain_name(std::string_view n) {
  if (n.empty() || n == "." || n == "..") return false;
  for (char c : n)
    if (c == '/' || c == '\0') return false;
  return true;
}

// Units opened by number follow FORT<n> from the environment; the fuzzer's
// runs must stay in their private folders, so none is set.
void clear_unit_variables() {
  std::vector<std::string> names;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    const std::size_t eq = v.find('=');
    const std::string_view name = v.substr(0, eq);
    if (name.size() > 4 && name.starts_with("FORT") &&
        name.find_first_not_of("0123456789", 4) == std::string_view::npos)
      names.emplace_back(name);
  }
  for (const std::string& n : names) ::unsetenv(n.c_str());
}

}  // namespace

int run_program(tio::Program program, const std::uint8_t* data, std::size_t size,
                std::initializer_list<std::string_view> files, std::vector<std::string> args) {
  static const bool cleared = (clear_unit_variables(), true);
  (void)cleared;
  // Answers may ask for grids or tables of billions of values: files are
  // held to 1 MiB, so that such a run ends at once with the layer's "file
  // cannot be written" rather than filling the disk. Set on the first run,
  // after the fuzzer has put its own signal handlers in place.
  static const bool limited = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 20, 1 << 20};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }();
  (void)limited;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string input;
  std::vector<std::pair<std::string, std::string>> parts;
  auto next_default = files.begin();
  std::size_t at = 0;
  std::string* into = &input;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    const std::size_t stop = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::string_view line = bytes.substr(at, stop - at);
    if (line.starts_with("%%")) {
      std::string_view name = line.substr(2);
      while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.remove_suffix(1);
      std::string chosen;
      if (name.empty() && next_default != files.end()) chosen = std::string(*next_default++);
      else if (plain_name(name)) chosen = std::string(name);
      if (!chosen.empty()) {
        parts.emplace_back(chosen, std::string());
        into = &parts.back().second;
        at = stop;
        continue;
      }
    }
    into->append(line);
    at = stop;
  }

  char tmpl[] = "/tmp/suite-fuzz-XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (dir == nullptr) std::abort();
  const std::filesystem::path folder(dir);
  for (const auto& [name, content] : parts) {
    std::ofstream f(folder / name, std::ios::binary | std::ios::trunc);
    f.write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = tio::run(program, in, out, err, std::move(args), folder);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (status < 0 || status > 2) std::abort();
  return status;
}

}  // namespace suite_fuzz
