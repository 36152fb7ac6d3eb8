#include "testing.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace suite_test {
namespace fs = std::filesystem;

CaseDir::CaseDir() {
  std::string tmpl = (fs::temp_directory_path() / "suitecase-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

CaseDir::~CaseDir() {
  std::error_code ec;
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
  if (!exe_path.is_absolute()) exe_path = fs::path(SUITE_BIN_DIR_FALLBACK) / exe_path;
  fs::path in_file = dir / ".stdin", out_file = dir / ".stdout", err_file = dir / ".stderr";
  write_file(in_file, input);
  Result r;
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (!freopen(in_file.c_str(), "r", stdin) || !freopen(out_file.c_str(), "w", stdout) ||
        !freopen(err_file.c_str(), "w", stderr))
      _exit(127);
    std::vector<std::string> store;
    store.push_back(exe_path.string());
    for (const auto& a : args) store.push_back(a);
    std::vector<char*> argv;
    for (auto& s : store) argv.push_back(s.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  r.out = read_file(out_file);
  r.err = read_file(err_file);
  fs::remove(in_file);
  fs::remove(out_file);
  fs::remove(err_file);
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

}  // namespace suite_test
