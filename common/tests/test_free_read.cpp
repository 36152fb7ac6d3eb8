// Free-format reading: every rule as a table of inputs, targets and the
// values they receive, on the console and from files.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "testing/testing.h"
#include "tio.h"

namespace {

// Target kinds of a case: i integer, r real, d double, t text of any
// length, f text of five characters.
struct Values {
  std::vector<int> ints;
  std::vector<float> reals;
  std::vector<double> doubles;
  std::vector<std::string> texts;
  std::vector<tio::Target> targets;

  explicit Values(std::string_view kinds) {
    ints.reserve(kinds.size());
    reals.reserve(kinds.size());
    doubles.reserve(kinds.size());
    texts.reserve(kinds.size());
    for (char k : kinds) {
      switch (k) {
        case 'i':
          ints.push_back(99);
          targets.push_back({tio::Target::Kind::Int, &ints.back()});
          break;
        case 'r':
          reals.push_back(-1.0f);
          targets.push_back({tio::Target::Kind::Real, &reals.back()});
          break;
        case 'd':
          doubles.push_back(-1.0);
          targets.push_back({tio::Target::Kind::Double, &doubles.back()});
          break;
        case 't':
          texts.push_back("old");
          targets.push_back({tio::Target::Kind::Text, &texts.back()});
          break;
        case 'f':
          texts.push_back("old  ");
          targets.push_back({tio::Target::Kind::Text, &texts.back(), 5});
          break;
      }
    }
  }
  std::string show() const {
    std::string s;
    char buf[64];
    for (const auto& t : targets) {
      if (!s.empty()) s += '|';
      switch (t.kind) {
        case tio::Target::Kind::Int: s += std::to_string(*static_cast<int*>(t.p)); break;
        case tio::Target::Kind::Real:
          std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*static_cast<float*>(t.p)));
          s += buf;
          break;
        case tio::Target::Kind::Double:
          std::snprintf(buf, sizeof buf, "%.17g", *static_cast<double*>(t.p));
          s += buf;
          break;
        case tio::Target::Kind::Text: s += "[" + *static_cast<std::string*>(t.p) + "]"; break;
      }
    }
    return s;
  }
};

struct Case {
  const char* input;
  const char* kinds;
  const char* expect;  // values after the read; "end:" first when the end branch was taken
  const char* next;    // the line a following whole-line read gets ("<eof>" at the end)
};

const Case kCases[] = {
    // Values across lines; extra values on the last line are discarded.
    {"1\n2 3 4\nnext\n", "iii", "1|2|3", "next"},
    // Repeats, empty values, slash.
    {"2*5.0 7\nnext\n", "rrr", "5|5|7", "next"},
    {"1,,3\n", "iii", "1|99|3", "<eof>"},
    {"7 /\n8\n", "iii", "7|99|99", "8"},
    {"1/2\n", "ii", "1|99", "<eof>"},
    {"3*\nnext\n", "iii", "99|99|99", "next"},
    {"2*,5\n", "iii", "99|99|5", "<eof>"},
    {",5\n", "ii", "99|5", "<eof>"},
    {"1 , , 3\n", "iii", "1|99|3", "<eof>"},
    {"1,\n2\n", "ii", "1|2", "<eof>"},
    {"2*1 2*2\n", "iii", "1|1|2", "<eof>"},
    {"3*'ab' x\n", "ttt", "[ab]|[ab]|[ab]", "<eof>"},
    // Blank and empty lines are passed over; TAB is a blank.
    {"\n   \n\t\n 4\n", "i", "4", "<eof>"},
    {"1\t2\t\t3\n", "iii", "1|2|3", "<eof>"},
    {"\t1,\t2 ,3\n", "iii", "1|2|3", "<eof>"},
    // Texts: undelimited up to a blank, comma, slash or line end;
    // delimited with doubled delimiters, across lines.
    {"../deck.inp\nnext\n", "t", "[..]", "next"},
    {"name,other\n", "tt", "[name]|[other]", "<eof>"},
    {"'a b,c/d' \"it''s\" 'don''t'\n", "ttt", "[a b,c/d]|[it''s]|[don't]", "<eof>"},
    {"'across\nlines' 5\nnext\n", "ti", "[acrosslines]|5", "next"},
    {"''\n", "t", "[]", "<eof>"},
    {"abcdefgh ab\n", "ff", "[abcde]|[ab   ]", "<eof>"},
    // Reals: exponent letters E, D, Q in either case; integers for reals;
    // straight from decimal text to the target's precision.
    {"1.5E2 2.5d1 3q-1 -4\n", "rrrr", "150|25|0.300000012|-4", "<eof>"},
    {"-.5 +2. 1e+1 5\n", "rrrr", "-0.5|2|10|5", "<eof>"},
    {"0.1 0.1\n", "rd", "0.100000001|0.10000000000000001", "<eof>"},
    {"1.0D300\n", "d", "1.0000000000000001e+300", "<eof>"},
    {"-12 +7\n", "ii", "-12|7", "<eof>"},
    // Mixed kinds.
    {"12 abc 1.5\n", "itr", "12|[abc]|1.5", "<eof>"},
    // CR LF line ends read as LF.
    {"1 2\r\n3\r\n", "ii", "1|2", "3"},
    {"\r\n5\r\n", "i", "5", "<eof>"},
    // A read without targets passes over one line.
    {"skip\nnext\n", "", "", "next"},
    // End of file before all targets are filled: the end branch.
    {"1\n", "iii", "end:1|99|99", "<eof>"},
    {"", "i", "end:99", "<eof>"},
    {"'open text\n", "t", "end:[old]", "<eof>"},
};

std::string run_case(tio::Io& io, int unit, const Case& c) {
  Values v(c.kinds);
  const bool ok = io.read_free(unit, v.targets, true);
  std::string got = (ok ? "" : "end:") + v.show();
  std::string line;
  if (io.read_line_end(unit, line)) {
    got += " / " + line;
  } else {
    got += " / <eof>";
  }
  return got;
}

TEST(FreeRead, ConsoleTable) {
  for (const Case& c : kCases) {
    std::istringstream in{std::string(c.input)};
    std::ostringstream out, err;
    tio::Io io(in, out, err, {}, ".");
    EXPECT_EQ(run_case(io, 5, c), std::string(c.expect) + " / " + c.next) << "input: " << c.input;
    EXPECT_EQ(err.str(), "");
  }
}

TEST(FreeRead, FileTable) {
  suite_test::CaseDir dir;
  for (const Case& c : kCases) {
    dir.put("in.dat", c.input);
    std::istringstream in;
    std::ostringstream out, err;
    tio::Io io(in, out, err, {}, dir.path());
    io.open(12, "in.dat", tio::Status::Old);
    EXPECT_EQ(run_case(io, 12, c), std::string(c.expect) + " / " + c.next) << "input: " << c.input;
    io.close(12);
    EXPECT_EQ(dir.get("in.dat"), c.input) << "a file that is only read is never changed";
  }
}

TEST(FreeRead, TextAsAFile) {
  std::istringstream in;
  std::ostringstream out, err;
  tio::Io io(in, out, err, {}, ".");
  int a = 0, b = 0;
  float x = 0;
  io.read_text("  12, 3.5  7", a, x, b);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(x, 3.5f);
  EXPECT_EQ(b, 7);
  std::string name = "old";
  io.read_text("file.dat more", name);
  EXPECT_EQ(name, "file.dat");
  EXPECT_THROW(io.read_text("1", a, b), tio::RunEnd);
  EXPECT_EQ(err.str(), "error: end of file, unit -1, file internal text\n");
}

struct Bad {
  const char* input;
  const char* kinds;
  const char* err;
};

const Bad kBad[] = {
    {"abc\n", "i", "unreadable integer"},
    {"1.5\n", "i", "unreadable integer"},
    {"'5'\n", "i", "unreadable integer"},
    {"99999999999\n", "i", "unreadable integer"},
    {"1.2.3\n", "r", "unreadable real"},
    {"1,2x\n", "rr", "unreadable real"},
    {"e5\n", "d", "unreadable real"},
    {"0*5\n", "i", "malformed value"},
    {"99999999999*5\n", "i", "malformed value"},
    {"\n\n", "i", "end of file"},
    {"1 2\n", "iii", "end of file"},
};

TEST(FreeRead, FailuresEndTheRun) {
  suite_test::CaseDir dir;
  for (const Bad& b : kBad) {
    // On the console, without an end branch.
    {
      std::istringstream in{std::string(b.input)};
      std::ostringstream out, err;
      tio::Io io(in, out, err, {}, ".");
      Values v(b.kinds);
      try {
        io.read_free(5, v.targets, false);
        ADD_FAILURE() << "no failure for " << b.input;
      } catch (const tio::RunEnd& e) {
        EXPECT_EQ(e.status, 2);
      }
      EXPECT_EQ(err.str(), std::string("error: ") + b.err + ", unit 5, file standard input\n") << b.input;
    }
    // From a file, through a whole run.
    dir.put("bad.inp", b.input);
    const std::string kinds = b.kinds;
    static std::string s_kinds;
    s_kinds = kinds;
    auto r = suite_test::run(
        [](tio::Io& io) {
          Values v(s_kinds);
          io.open(21, "bad.inp", tio::Status::Old);
          io.read_free(21, v.targets, false);
          return 0;
        },
        "", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("error: ") + b.err + ", unit 21, file bad.inp\n");
  }
}

TEST(FreeRead, ConsolePromptIsOutBeforeTheRead) {
  // The prompt must reach the terminal before the program waits: the
  // stream given as standard input sees standard output flushed.
  std::ostringstream out, err;
  struct Probe : std::streambuf {
    std::ostringstream* out;
    std::string seen;
    bool served = false;
    int underflow() override {
      if (served) return traits_type::eof();
      seen = out->str();
      served = true;
      static char line[] = "42\n";
      setg(line, line, line + 3);
      return traits_type::to_int_type(line[0]);
    }
  } probe;
  probe.out = &out;
  std::istream in(&probe);
  tio::Io io(in, out, err, {}, ".");
  int n = 0;
  io.write(6, "(' Enter the number of blades: ',$)");
  io.read(5, n);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(probe.seen, " Enter the number of blades: ");
}

}  // namespace

namespace {

// `read_reals` is the free-format read with every target a real: for every
// input of the tables above, read as that many reals, both forms give the
// same values, the same end branch or diagnostic and leave the unit on the
// same line.
std::string reals_outcome(const std::string& input, std::size_t n, bool span) {
  std::istringstream in{input};
  std::ostringstream out, err;
  tio::Io io(in, out, err, {}, ".");
  std::vector<float> xs(n, -1.0f);
  std::string got;
  try {
    bool ok = false;
    if (span) {
      ok = io.read_reals(5, xs, true);
    } else {
      std::vector<tio::Target> t;
      for (float& x : xs) t.push_back({tio::Target::Kind::Real, &x});
      ok = io.read_free(5, t, true);
    }
    got = ok ? "" : "end:";
    char buf[32];
    for (float x : xs) {
      std::snprintf(buf, sizeof buf, "%.9g|", static_cast<double>(x));
      got += buf;
    }
    std::string line;
    got += io.read_line_end(5, line) ? " / " + line : " / <eof>";
  } catch (const tio::RunEnd& e) {
    got = "status " + std::to_string(e.status);
  }
  return got + " " + err.str();
}

}  // namespace

TEST(FreeRead, RealsIntoASpanReadAsTargetsDo) {
  std::vector<std::pair<std::string, std::size_t>> inputs;
  for (const Case& c : kCases) inputs.emplace_back(c.input, std::strlen(c.kinds));
  for (const Bad& b : kBad) inputs.emplace_back(b.input, std::strlen(b.kinds));
  inputs.emplace_back("1 2 3\n4 5 6 7\nnext\n", 6);
  inputs.emplace_back("1 2 3 4 5 6 7\n", 0);
  inputs.emplace_back("1e39\n", 1);
  for (const auto& [input, n] : inputs) {
    const std::string want = reals_outcome(input, n, false);
    EXPECT_EQ(reals_outcome(input, n, true), want) << "input: " << input;
  }
  // A few outcomes spelled out.
  EXPECT_EQ(reals_outcome("1 2 3\n4 5 6 7\nnext\n", 6, true), "1|2|3|4|5|6| / next ");
  EXPECT_EQ(reals_outcome("2*1.5 ,, 4 / 9\nnext\n", 6, true), "1.5|1.5|-1|4|-1|-1| / next ");
  EXPECT_EQ(reals_outcome("1 2\n", 3, true), "end:1|2|-1| / <eof> ");
  EXPECT_EQ(reals_outcome("1 'x'\n", 2, true), "status 2 error: unreadable real, unit 5, file standard input\n");
}
