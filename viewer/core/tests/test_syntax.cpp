// Lines, tokens and numbers of the graphics model file.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model_syntax.h"
#include "testing/testing.h"

using namespace trelvix;

namespace {

// Every line of `bytes`, each followed by "|" when a line end closed it
// and by "$" for the last, unterminated read.
std::string lines_of(LineReader& r) {
  std::string s;
  std::string_view line;
  for (;;) {
    bool complete = r.read_line(line);
    s += std::string(line) + (complete ? "|" : "$");
    if (!complete) return s;
  }
}

std::string lines_of_text(std::string_view bytes) {
  LineReader r(bytes);
  return lines_of(r);
}

std::string lines_of_file(const std::string& bytes, std::size_t buffer = LineReader::kFileBuffer) {
  suite_test::CaseDir dir;
  dir.put("f", bytes);
  std::FILE* f = std::fopen((dir / "f").c_str(), "rb");
  LineReader r(f, buffer);
  std::string s = lines_of(r);
  std::fclose(f);
  return s;
}

}  // namespace

TEST(viewer_core_lines, LineEnds) {
  struct Case {
    std::string bytes, lines;
  };
  const std::vector<Case> cases = {
      {"", "$"},
      {"a\nb\n", "a|b|$"},
      {"a\r\nb\r\n", "a|b|$"},
      {"a\rb\r", "a|b|$"},
      {std::string("a\0b\0", 4), "a|b|$"},
      {"a\r\r\nb", "a||b$"},   // CR, then CR LF: one empty line between
      {"a\n\rb", "a||b$"},     // LF then CR: two line ends
      {std::string("a\r\0b", 4), "a||b$"},
      {"last", "last$"},
      {"\n\n", "||$"},
      {"x \t y\n", "x \t y|$"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lines_of_text(c.bytes), c.lines) << c.bytes;
    EXPECT_EQ(lines_of_file(c.bytes), c.lines) << c.bytes;
  }
}

TEST(viewer_core_lines, OnlyTheFirst255CharactersCount) {
  std::string l300(300, 'x');
  for (int i = 0; i < 300; ++i) l300[i] = char('a' + i % 26);
  const std::string want = l300.substr(0, 255) + "|short|" + l300.substr(0, 255) + "$";
  const std::string bytes = l300 + "\nshort\n" + l300;
  EXPECT_EQ(lines_of_text(bytes), want);
  EXPECT_EQ(lines_of_file(bytes), want);
}

// Lines that cross the file reader's buffer: a CR LF split across it, a line
// far longer than the buffer, the last line of a large file without end.
TEST(viewer_core_lines, LinesAcrossTheFileBuffer) {
  const std::size_t buffer = std::size_t(1) << 20;
  std::string bytes(buffer - 1, 'a');
  bytes[100] = '\n';
  bytes += "\r\nnext\n";  // CR is the buffer's last byte
  std::string huge(3 * buffer + 17, 'h');
  huge[0] = 'H';
  bytes += huge + "\rafter\r\nend";
  std::string want = std::string(100, 'a') + "|" + std::string(255, 'a') + "|next|H" + std::string(254, 'h') +
                     "|after|end$";
  EXPECT_EQ(lines_of_file(bytes), want);
  EXPECT_EQ(lines_of_text(bytes), want);
  // A short line that starts just before the end of the buffer.
  std::string straddle(buffer - 3, 'b');
  straddle += "\nxyz123\nlast";
  EXPECT_EQ(lines_of_file(straddle), std::string(255, 'b') + "|xyz123|last$");
}

// A small file buffer (as the fuzz target uses) gives the same lines: line
// ends, CR LF pairs and long lines meet its refills everywhere.
TEST(viewer_core_lines, SmallFileBuffersGiveTheSameLines) {
  std::mt19937 rng(11);
  const char* pieces[] = {"\n", "\r", "\r\n", "\n\r", "x", "12 3.5 -7 1 2 3 4", "\t", " "};
  for (int round = 0; round < 20; ++round) {
    std::string bytes;
    while (bytes.size() < 6000) {
      const unsigned k = rng() % 10;
      if (k < 8) bytes += pieces[k];
      else if (k == 8) bytes += std::string(rng() % 700, 'L');
      else bytes.push_back('\0');
    }
    const std::string want = lines_of_text(bytes);
    for (std::size_t buffer : {0u, 511u, 513u, 777u, 4096u}) EXPECT_EQ(lines_of_file(bytes, buffer), want) << buffer;
  }
}

TEST(viewer_core_tokens, Table) {
  struct Case {
    std::string line;
    std::vector<std::string> tokens;  // every token up to the end of the line, "" for an empty one
  };
  const std::vector<Case> cases = {
      {"OBJECT", {"OBJECT"}},
      {"   object extra words", {"object", "extra", "words"}},
      {"OBJECT,x", {"OBJECT", "x"}},
      {"VORTEX\t5", {"VORTEX\t5"}},
      {"VORTEX ,5", {"VORTEX", "", "5"}},
      {"A, B", {"A", "B"}},
      {"A ,B", {"A", "", "B"}},
      {"A,,B", {"A", "", "B"}},
      {",A", {"", "A"}},
      {"A  ", {"A"}},
      {"'a b,c' d", {"a b,c", "d"}},
      {"x'a b' d", {"xa b", "d"}},
      {"'it''s' z", {"it's", "z"}},
      {"'abc'def g", {"abc", "ef", "g"}},  // the character after the closing quote is lost
      {"'abc',def", {"abc", "def"}},
      {"'open to the end", {"open to the end"}},
      {"''", {""}},
      {"'''' q", {"'", "q"}},
      {"a'b", {"ab"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    std::size_t pos = 0;
    Token t;
    while (c.line.find_first_not_of(' ', pos) != std::string::npos) {
      std::size_t n = next_token(c.line, pos, t);
      EXPECT_EQ(n, t.size);
      got.emplace_back(t.view());
    }
    EXPECT_EQ(got, c.tokens) << c.line;
  }
  std::size_t pos = 0;
  Token t;
  EXPECT_EQ(next_token("", pos, t), 0u);
  EXPECT_EQ(next_token("    ", pos, t), 0u);
}

TEST(viewer_core_numbers, Reals) {
  struct Case {
    std::string text;
    bool ok;
    float value;
    std::size_t used;
  };
  const std::vector<Case> cases = {
      {"1.5e3xyz", true, 1500.0f, 5},
      {"12", true, 12.0f, 2},
      {"-2.25", true, -2.25f, 5},
      {"+7", true, 7.0f, 2},
      {".5", true, 0.5f, 2},
      {"-.5e1", true, -5.0f, 5},
      {"5.", true, 5.0f, 2},
      {"1e", true, 1.0f, 1},
      {"1e+", true, 1.0f, 1},
      {"1E-2", true, 0.01f, 4},
      {"0.1", true, 0.1f, 3},
      {"16777217", true, 16777216.0f, 8},  // a tie, to even
      {"3.4028235e38", true, 3.4028235e38f, 12},
      {"1e-40", true, 1e-40f, 5},
      {"1e-50", true, 0.0f, 5},
      {"0x10", true, 0.0f, 1},
      {"1,5", true, 1.0f, 1},
      {"3.5e38", false, 0, 0},
      {"1e100000000", false, 0, 0},
      {"123456789012345678901234567890123456789012", false, 0, 0},  // many digits, beyond range
      {"0.00000000000000000000000000000000000000000000000000012345678901234567890", true, 0.0f, 73},
      {"0.000000000000000000001234567890123456789012e60", false, 0, 0},
      {"0.000000000000000000001234567890123456789012e5", true, 1.2345679e-16f, 46},
      {"12345678901234567890123e-5", true, 1.2345679e17f, 26},
      {".", false, 0, 0},
      {"-", false, 0, 0},
      {"+.e1", false, 0, 0},
      {"", false, 0, 0},
      {"inf", false, 0, 0},
      {"nan", false, 0, 0},
      {"infinity", false, 0, 0},
      {" 1", false, 0, 0},
      {"\t1", false, 0, 0},
      {"e5", false, 0, 0},
  };
  for (const Case& c : cases) {
    float v = -99.0f;
    const char* end = scan_real(c.text.data(), c.text.data() + c.text.size(), v);
    ASSERT_EQ(end != nullptr, c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(c.value)) << c.text << " " << v;
    EXPECT_EQ(std::size_t(end - c.text.data()), c.used) << c.text;
  }
  float v;
  const char* z = "-0";
  ASSERT_TRUE(scan_real(z, z + 2, v));
  EXPECT_TRUE(std::signbit(v));
}

// The scanner's own conversion agrees bit for bit with a correctly rounded
// conversion, on short and long digit strings and wide exponents.
TEST(viewer_core_numbers, RealsAreCorrectlyRounded) {
  std::mt19937 rng(12345);
  for (int i = 0; i < 200000; ++i) {
    std::string s;
    int ndig = 1 + int(rng() % (i % 3 == 0 ? 25 : 9));
    int point = int(rng() % (ndig + 1));
    for (int d = 0; d < ndig; ++d) {
      if (d == point) s += '.';
      s += char('0' + rng() % 10);
    }
    if (rng() % 2) s += "e" + std::to_string(int(rng() % 90) - 45);
    float want = 0.0f, got = 0.0f;
    auto r = std::from_chars(s.data(), s.data() + s.size(), want);
    const char* e = scan_real(s.data(), s.data() + s.size(), got);
    if (r.ec == std::errc::result_out_of_range) {
      if (e) {
        EXPECT_EQ(got, 0.0f) << s;  // underflow reads as zero, overflow fails
      }
      continue;
    }
    ASSERT_TRUE(e) << s;
    EXPECT_EQ(e, r.ptr) << s;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << s;
  }
}

// Decimals whose nearest double lies exactly halfway between two floats,
// while they themselves lie to one side: rounding through double precision
// would take the even neighbour, the correct result may be the other.
TEST(viewer_core_numbers, RealsNextToAHalfwayPoint) {
  for (std::string s : {"7006007388035193e4", "1014127299974398e3", "4639527993276715e-18", "1989046949662732e13",
                        "1505567952990532e-16", "2726473922680536e7", "-1014127299974.398e6", "19890469.49662732e21"}) {
    float want = 0.0f, got = 0.0f;
    std::from_chars(s.data(), s.data() + s.size(), want);
    ASSERT_TRUE(scan_real(s.data(), s.data() + s.size(), got)) << s;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << s;
  }
}

TEST(viewer_core_numbers, Integers) {
  struct Case {
    std::string text;
    bool ok;
    int value;
    std::size_t used;
  };
  const std::vector<Case> cases = {
      {"12abc", true, 12, 2},      {"2.5", true, 2, 1},
      {"-3", true, -3, 2},         {"+4", true, 4, 2},
      {"2147483647", true, 2147483647, 10},
      {"-2147483648", true, -2147483647 - 1, 11},
      {"2147483648", false, 0, 0}, {"-2147483649", false, 0, 0},
      {"99999999999999999999999", false, 0, 0},
      {"", false, 0, 0},           {"-", false, 0, 0},
      {".5", false, 0, 0},         {" 1", false, 0, 0},
      {"x1", false, 0, 0},
  };
  for (const Case& c : cases) {
    int v = -99;
    const char* end = scan_int(c.text.data(), c.text.data() + c.text.size(), v);
    ASSERT_EQ(end != nullptr, c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(std::size_t(end - c.text.data()), c.used) << c.text;
  }
}

// By scan, blanks and TABs separate numbers and a comma does not.
TEST(viewer_core_numbers, ScanningRunningText) {
  auto ints = [](std::string s) {
    const char* p = s.data();
    const char* e = p + s.size();
    std::string got;
    int v;
    while (scan_next_int(p, e, v)) got += std::to_string(v) + ";";
    return got;
  };
  EXPECT_EQ(ints(" 255 0 0"), "255;0;0;");
  EXPECT_EQ(ints("\t255\t 0  \t0 junk"), "255;0;0;");
  EXPECT_EQ(ints("255,0,0"), "255;");
  EXPECT_EQ(ints("1.0 0.5 0"), "1;");
  auto reals = [](std::string s) {
    const char* p = s.data();
    const char* e = p + s.size();
    std::string got;
    float v;
    while (scan_next_real(p, e, v)) got += std::to_string(v) + ";";
    return got;
  };
  EXPECT_EQ(reals("1 2.5\t-3e1 x 4"), "1.000000;2.500000;-30.000000;");
  EXPECT_EQ(reals("1,2"), "1.000000;");
}

TEST(viewer_core_tokens, TextOperand) {
  EXPECT_EQ(text_operand("MESSAGE hello  world  "), "hello  world  ");
  EXPECT_EQ(text_operand("  message\t \tx"), "x");
  EXPECT_EQ(text_operand("MESSAGE"), "");
  EXPECT_EQ(text_operand("MESSAGE   "), "");
  EXPECT_EQ(text_operand("MESSAGE,a b"), "b");
}
