// batchcollect: the collect line, the case that did not finish, the
// diagnostics with the collect file they leave, and many runs finishing at
// once on one collect file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batchcollect.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

// One case of the collect line: a label for the trace, the texts put in fort.2 and fort.3, and the
// line the collect file must then hold, without its line end.
struct Collected {
  std::string what;
  std::string result;     // fort.2
  std::string parameter;  // fort.3
  std::string line;       // the line added to the collect file
};

// Each expected line is the second result line padded or cut to 154 columns, then the first
// parameter in F7.1: "abc" gets 151 blanks, and 12.34 becomes "   12.3".
TEST(batchcollect_Line, SecondResultLineAndFirstParameter) {
  // 150 letters and "TAIL" make exactly 154 characters, so only "cut off here" falls outside the
  // collected field.
  const std::string long_line = std::string(150, 'r') + "TAIL" + "cut off here";
  const Collected cases[] = {
      {"three letters", "title line\nabc\n", "12.34\n", "abc" + std::string(151, ' ') + "   12.3"},
      {"cut to 154 characters", "title\n" + long_line + "\nthird line\n", "  -0.04  7\n",
       long_line.substr(0, 154) + "   -0.0"},
      {"blanks kept, TAB copied, CR LF lines", "t\r\n  a\tb  \r\n", "1e3,2\r\n",
       "  a\tb" + std::string(149, ' ') + " 1000.0"},
      {"value on a later line, the widest F7.1 holds", "t\nx\n", "\n\n 99999.94\n", "x" + std::string(153, ' ') + "99999.9"},
      {"the widest negative value", "t\nx\n", "-9999.94", "x" + std::string(153, ' ') + "-9999.9"},
      {"an empty second line", "t\n\n", "0.05", std::string(154, ' ') + "    0.1"},
  };
  // Every case runs in a fresh folder with no collect file, so the file must be created and hold
  // just the one line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    dir.put("fort.2", c.result);
    dir.put("fort.3", c.parameter);
    const auto r = suite_test::run(batchcollect, "", {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // 154 columns of text and 7 of the value: a wrong expectation in the table is caught here
    // before the file is compared.
    EXPECT_EQ(c.line.size(), 161u);
    EXPECT_EQ(dir.get("collect"), c.line + "\n");
  }
}

// Two runs on the same inputs must leave both earlier lines and then two identical lines, in that
// order.
TEST(batchcollect_Line, EachRunAppendsNeverRewrites) {
  CaseDir dir;
  dir.put("fort.2", "title line\nabc\n");
  dir.put("fort.3", "12.34\n");
  // An earlier last line without its line end is ended first.
  dir.put("collect", "earlier line 1\nearlier line 2");
  // The second run finds the collect file already holding the first run's line and must add after
  // it.
  for (int run = 0; run < 2; ++run) EXPECT_EQ(suite_test::run(batchcollect, "", {}, dir.path()).status, 0);
  const std::string line = "abc" + std::string(151, ' ') + "   12.3\n";
  EXPECT_EQ(dir.get("collect"), "earlier line 1\nearlier line 2\n" + line + line);
}

// A result file with only its title fails the second read: the message goes to the console with
// its free-format leading blank, the status stays 0 and nothing is appended.
TEST(batchcollect_Unfinished, OneResultLineIsReportedAndCollectsNothing) {
  CaseDir dir;
  dir.put("fort.2", "only the title\n");
  dir.put("fort.3", "12.34\n");
  dir.put("collect", "earlier line\n");
  const auto r = suite_test::run(batchcollect, "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " One case did not run to completion\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.get("collect"), "earlier line\n");
}

// One input fault: a label, the texts for fort.2 and fort.3, and the one error line expected on
// the error stream.
struct Fault {
  std::string what;
  const char* result;     // nullptr: no fort.2
  const char* parameter;  // nullptr: no fort.3
  std::string err;
};

// Every fault ends the run with status 2 before anything is written, so the earlier collect line
// must stand alone afterwards.
TEST(batchcollect_Faults, DiagnosticsLeaveTheCollectFile) {
  const Fault cases[] = {
      {"no result file", nullptr, "1.0\n", "error: end of file, unit 2, file fort.2\n"},
      {"an empty result file", "", "1.0\n", "error: end of file, unit 2, file fort.2\n"},
      {"no parameter file", "t\nabc\n", nullptr, "error: end of file, unit 3, file fort.3\n"},
      {"a blank parameter file", "t\nabc\n", "   \n\n", "error: end of file, unit 3, file fort.3\n"},
      {"an unreadable parameter", "t\nabc\n", "case7\n", "error: unreadable real, unit 3, file fort.3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CaseDir dir;
    // A null text leaves that file out of the folder, so the program meets it missing.
    if (c.result) dir.put("fort.2", c.result);
    if (c.parameter) dir.put("fort.3", c.parameter);
    dir.put("collect", "earlier line\n");
    const auto r = suite_test::run(batchcollect, "", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(dir.get("collect"), "earlier line\n");
    // Missing inputs are created empty.
    EXPECT_TRUE(dir.has("fort.2"));
    EXPECT_TRUE(dir.has("fort.3"));
  }
}

// Each parameter rounds past 99999.9 or -9999.9 in F7.1: 99999.95 and -9999.95 would need eight
// columns. The shown text is the free-format form of the value read, which is not always the text
// of fort.3.
TEST(batchcollect_Refusals, ValueBeyondItsFieldLeavesTheCollectFile) {
  // A parameter that F7.1 cannot hold would stand in the collect file as
  // asterisks: refused, the collect file as it was.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\n\n 123456.0\n", "123456.0"},
      {"99999.95", "99999.95"},
      {"-9999.95", "-9999.950"},
  };
  for (const auto& [parameter, shown] : cases) {
    SCOPED_TRACE(parameter);
    CaseDir dir;
    dir.put("fort.2", "t\nx\n");
    dir.put("fort.3", parameter);
    dir.put("collect", "earlier line\n");
    const auto r = suite_test::run(batchcollect, "", {}, dir.path());
    EXPECT_EQ(r.status, 1);
    // The whole message is 87 characters, beyond one 80-column line, so it is split before "does
    // not fit" with a blank starting each line.
    EXPECT_EQ(r.out, " CASEVAL = " + shown + " (from fort.3)\n does not fit the seven-column CASEVAL field of collect\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.get("collect"), "earlier line\n");
  }
}

// The collect file is opened before fort.2 is read, so it exists even though the single-line
// result stops the run and fort.3 is never read.
TEST(batchcollect_Faults, MissingCollectFileIsCreatedEvenWhenNothingIsCollected) {
  CaseDir dir;
  dir.put("fort.2", "only the title\n");
  const auto r = suite_test::run(batchcollect, "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(dir.has("collect"));
  EXPECT_EQ(dir.get("collect"), "");
}

// 64 runs of the program, each in a case folder of its own whose "collect"
// is a link to one shared file, released at the same moment.
TEST(batchcollect_Batch, RunsFinishingAtOnceGiveOneWholeLineEach) {
  // Enough runs that, were lines written in pieces, some would interleave.
  constexpr int kRuns = 64;
  CaseDir dir;
  dir.put("collect", "");
  // The built program is run, not the function, so that each run is a process of its own with its
  // own lock.
  const std::string exe = std::string(SUITE_BIN_DIR) + "/results/batchcollect/batchcollect";
  std::vector<std::string> expected;
  for (int i = 0; i < kRuns; ++i) {
    const std::filesystem::path folder = dir / ("case" + std::to_string(i));
    std::filesystem::create_directory(folder);
    // A result line of all 154 characters, different for every case.
    std::string result = "case " + std::to_string(i) + " ";
    while (result.size() < 154) result += static_cast<char>('a' + (i + result.size()) % 26);
    suite_test::write_file(folder / "fort.2", "title of case " + std::to_string(i) + "\n" + result + "\n");
    // The value "i.5" has one decimal, so F7.1 shows it unchanged, right-justified.
    suite_test::write_file(folder / "fort.3", std::to_string(i) + ".5\n");
    // The link is relative to the case folder and resolves to the one collect file in the parent
    // folder.
    std::filesystem::create_symlink("../collect", folder / "collect");
    // A width of 7 pads on the left as F7.1 does, e.g. "   12.5" for case 12.
    std::ostringstream value;
    value.width(7);
    value << (std::to_string(i) + ".5");
    expected.push_back(result + value.str());
  }

  // Children block reading this pipe until every write end is closed; the parent closes its own
  // only after all forks.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> pids;
  for (int i = 0; i < kRuns; ++i) {
    const std::string folder = (dir / ("case" + std::to_string(i))).string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Waits for the pipe to close, so that every run starts at once.
      ::close(go[1]);
      char c;
      while (::read(go[0], &c, 1) > 0) {
      }
      ::close(go[0]);
      // Console input and output go to /dev/null; the error stream is kept so a failing run still
      // shows its reason.
      const int null = ::open("/dev/null", O_RDWR);
      // Exit status 127 marks a child that never reached the program; the wait loop counts it as a
      // failure.
      if (null < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
      ::dup2(null, 0);
      ::dup2(null, 1);
      char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
      ::execv(exe.c_str(), argv);
      ::_exit(127);
    }
    pids.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);
  // Every run must end normally with status 0.
  for (pid_t pid : pids) {
    int ws = 0;
    ASSERT_EQ(::waitpid(pid, &ws, 0), pid);
    EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0);
  }

  std::vector<std::string> lines;
  std::istringstream collect(dir.get("collect"));
  for (std::string line; std::getline(collect, line);) lines.push_back(line);
  // 64 lines of 161 characters, each with its line end, make 10368 bytes; a torn or doubled line
  // changes the size.
  EXPECT_EQ(dir.get("collect").size(), static_cast<std::size_t>(kRuns) * 162);
  // The runs finish in any order, so both lists are sorted before being compared.
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
}

}  // namespace
