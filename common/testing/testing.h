// Test support shared by the programs' tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tio.h"

namespace suite_test {

// A fresh, empty case folder under the system's temporary folder, removed
// with its contents when the object goes.
class CaseDir {
 public:
  CaseDir();
  ~CaseDir();
  CaseDir(const CaseDir&) = delete;
  CaseDir& operator=(const CaseDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  void put(std::string_view name, std::string_view content) const;
  std::string get(std::string_view name) const;  // whole file, as bytes
  bool has(std::string_view name) const;
  // Copies a fixture file (a path relative to the test's source folder, or
  // absolute) into the case folder under `name`.
  void copy_in(const std::filesystem::path& fixture, std::string_view name) const;

 private:
  std::filesystem::path path_;
};

struct Result {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs a program's function in `dir` with `input` as standard input.
Result run(tio::Program program, std::string_view input, const std::vector<std::string>& args,
           const std::filesystem::path& dir);

// Runs a built executable (a path, or a name under the build root) in
// `dir`, with `input` on standard input; nothing else is inherited but the
// environment.
Result run_binary(const std::string& exe, std::string_view input, const std::vector<std::string>& args,
                  const std::filesystem::path& dir);

// One of the three standard streams of a process run by `run_process`.
struct Stream {
  enum class Kind { Text, Closed, Path, BrokenPipe };
  Kind kind = Kind::Text;  // standard input: `Process::input`; output: captured
  std::string path;        // Kind::Path: a file or device (/dev/full, /dev/zero)
  static Stream closed() { return {Kind::Closed, {}}; }
  static Stream file(std::string p) { return {Kind::Path, std::move(p)}; }
  // A pipe whose reading end is already closed.
  static Stream broken_pipe() { return {Kind::BrokenPipe, {}}; }
};

struct Process {
  std::string exe;  // a path, or a name under the build root
  std::vector<std::string> args;
  std::string input;
  Stream in, out, err;
  std::vector<std::pair<std::string, std::string>> env;  // set in the process
  // Bytes of address space the process may use (0: no limit; no limit is
  // set in a sanitizer build, whose shadow memory needs more).
  std::size_t memory_limit = 0;
  // The process and its children are killed after this many seconds, so
  // that a test of a hang ends (status 128 + 9 then).
  int give_up_after = 60;
};

// Runs a process in `dir` with its standard streams as given.
Result run_process(const Process& p, const std::filesystem::path& dir);

// The path of a built executable (a name under the build root).
std::string built(const std::string& name);

std::string read_file(const std::filesystem::path& p);
// The lines of a text, without their line ends; a last line without a line
// end is a line too.
std::vector<std::string> lines_of(std::string_view text);
void write_file(const std::filesystem::path& p, std::string_view content);
// The path of a fixture beside the test sources (SUITE_TEST_DIR of the test).
std::filesystem::path fixture(std::string_view test_dir, std::string_view name);

}  // namespace suite_test
