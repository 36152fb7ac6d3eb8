// Reading under a layout: the layouts the programs read with, fields past
// the end of a line, Aw, /, the end branch and unreadable fields.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testing/testing.h"
#include "tio.h"

namespace {

// Unit 5 reads the given input, output and diagnostics land in out and err, there are no
// arguments, and "." is the working directory.
struct Console {
  std::istringstream in;
  std::ostringstream out, err;
  tio::Io io;
  explicit Console(const std::string& input) : in(input), io(in, out, err, {}, ".") {}
};

// After each layout read the next whole line must be "next", so a read takes exactly one line
// whatever the field width.
TEST(LayoutRead, IntegerFields) {
  struct Case {
    const char* layout;
    const char* line;
    int expect;
  };
  // Blanks inside a field are ignored ("  -1 2" reads -12); an empty or blank field reads 0; a
  // field past the line's end is blank ("12" under I6 is 12); I5 takes only the first five
  // characters of "1234567"; TR7 skips "poly3dn", so that line alone leaves an empty field, read
  // as 0.
  const Case cases[] = {
      {"(I6)", "   123", 123},   {"(I6)", "  -1 2", -12},      {"(I6)", "", 0},
      {"(I6)", "      ", 0},     {"(I6)", "12", 12},           {"(I5)", "1234567", 12345},
      {"(I1)", "7abc", 7},       {"(I2)", " 3", 3},            {"(I2)", "+4", 4},
      {"(TR7,I10)", "poly3dn  4", 4},                          {"(TR7,I10)", "poly3dn", 0},
      {"(TR7,I10)", "polygon        12 rest", 12},            {"(TR6,I11)", "poly3d  3", 3},
      {"(TR6,I11)", "poly3d 1 2", 12},
  };
  for (const Case& c : cases) {
    Console k(std::string(c.line) + "\nnext\n");
    // Starting at -99 shows that even the cases expecting 0 really stored a value.
    int v = -99;
    k.io.read_fmt(5, tio::Layout::runtime(c.layout), v);
    EXPECT_EQ(v, c.expect) << c.layout << " on '" << c.line << "'";
    std::string rest;
    k.io.read_line(5, rest);
    EXPECT_EQ(rest, "next") << "the rest of the line is passed over";
  }
}

TEST(LayoutRead, RealFields) {
  struct Case {
    const char* line;
    float expect;
  };
  // Under F6.2 a field without a point takes its last two digits as decimals: "  1250" is 12.5, "
  // 12  " is 0.12 because its blanks are ignored; a point or an E or D exponent overrides that;
  // "123456789" keeps its first six characters, 123456, giving 1234.56.
  const Case cases[] = {
      {"  12  ", 0.12f}, {"  1250", 12.5f}, {" 1.5  ", 1.5f}, {"-3.25", -3.25f}, {"", 0.0f}, {" 1.0E2", 100.0f},
      {"1.0D-1", 0.1f},  {"123456789", 1234.56f},
  };
  for (const Case& c : cases) {
    Console k(std::string(c.line) + "\n");
    float v = -99;
    k.io.read_fmt(5, "(F6.2)", v);
    EXPECT_EQ(v, c.expect) << "'" << c.line << "'";
  }
}

TEST(LayoutRead, TextFields) {
  // (A) into a fixed text: cut or padded, like a whole-line read.
  {
    // The first line is cut to 12 characters; "short" is padded with three blanks to 8.
    Console k("a line with trailing blanks   \nshort\n");
    std::string s;
    k.io.read_fmt(5, "(A)", tio::fixed(s, 12));
    EXPECT_EQ(s, "a line with ");
    k.io.read_fmt(5, "(A)", tio::fixed(s, 8));
    EXPECT_EQ(s, "short   ");
  }
  // (A) into a text without a fixed length: the whole line.
  {
    Console k("  keep  blanks  \n");
    std::string s;
    k.io.read_fmt(5, "(A)", s);
    EXPECT_EQ(s, "  keep  blanks  ");
  }
  // (A,F7.1) with one text target: the F field has no item.
  {
    // A without a width takes the target's 154 characters; F7.1 has no item left, so the read
    // stops there without a fault.
    const std::string comment(160, 'c');
    Console k(comment + "   12.5\n");
    std::string s;
    k.io.read_fmt(5, "(A,F7.1)", tio::fixed(s, 154));
    EXPECT_EQ(s, std::string(154, 'c'));
  }
  // Aw: a wider field keeps its rightmost characters, a narrower one is
  // padded; past the end of the line the field is blanks.
  {
    // A5 into a length-3 target keeps "cde" of "abcde"; A2 into length 4 pads "fg"; A4 starts at
    // column 8 where only "h" remains, the other three columns being blanks.
    Console k("abcdefgh\n");
    std::string a, b, c;
    k.io.read_fmt(5, "(A5,A2,A4)", tio::fixed(a, 3), tio::fixed(b, 4), c);
    EXPECT_EQ(a, "cde");
    EXPECT_EQ(b, "fg  ");
    EXPECT_EQ(c, "h   ");
  }
}

TEST(LayoutRead, SlashReversionAndEnd) {
  Console k("  1  2\n  3\n  4  5\n  6\n");
  int a = 0, b = 0, c = 0, d = 0;
  // The slash moves on to the second line, so b reads 3.
  k.io.read_fmt(5, "(I3,/,I3)", a, b);  // lines 1 and 2
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  k.io.read_fmt(5, "(2I3)", a, b, c);  // line 3, then reversion to line 4
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(c, 6);
  d = 77;
  // With the input used up, the end form returns false, leaves d at 77 and writes no diagnostic.
  EXPECT_FALSE(k.io.read_fmt_end(5, "(I3)", d));
  EXPECT_EQ(d, 77);
  EXPECT_EQ(k.err.str(), "");
}

// A bad field ends a whole run with status 2 and one diagnostic line, while the " reading" line
// written first still appears.
TEST(LayoutRead, FailuresThroughAWholeRun) {
  struct Case {
    const char* file;
    const char* err;
  };
  // A letter, two signs, or eleven digits beyond the int range are unreadable; an empty file gives
  // end of file instead.
  const Case cases[] = {
      {"  1x  \n", "error: unreadable integer, unit 30, file table.dat\n"},
      {"--5\n", "error: unreadable integer, unit 30, file table.dat\n"},
      {"99999999999\n", "error: unreadable integer, unit 30, file table.dat\n"},
      {"", "error: end of file, unit 30, file table.dat\n"},
  };
  suite_test::CaseDir dir;
  for (const Case& c : cases) {
    dir.put("table.dat", c.file);
    auto r = suite_test::run(
        [](tio::Io& io) {
          int n = 0;
          io.write(6, "(' reading')");
          io.open(30, "table.dat", tio::Status::Old);
          io.read_fmt(30, "(I11)", n);
          return 0;
        },
        "", {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, " reading\n");
    EXPECT_EQ(r.err, c.err);
  }
  // Two decimal points make the real unreadable.
  dir.put("table.dat", "1.2.3\n");
  auto r = suite_test::run(
      [](tio::Io& io) {
        float x = 0;
        io.open(30, "table.dat", tio::Status::Old);
        io.read_fmt(30, "(F6.2)", x);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.err, "error: unreadable real, unit 30, file table.dat\n");
}

TEST(LayoutRead, TextAsAFile) {
  Console k("");
  int n = -1;
  // The text is read as a one-line file, so TR7 and I10 work as on a unit.
  k.io.read_text_fmt("poly3dn 12", "(TR7,I10)", n);
  EXPECT_EQ(n, 12);
  std::string s;
  k.io.read_text_fmt("abc", "(A6)", tio::fixed(s, 6));
  EXPECT_EQ(s, "abc   ");
  // The slash asks for a second line the text lacks, so the run ends through RunEnd, naming unit
  // -1 and internal text.
  EXPECT_THROW(k.io.read_text_fmt("1", "(I1,/,I1)", n, n), tio::RunEnd);
  EXPECT_EQ(k.err.str(), "error: end of file, unit -1, file internal text\n");
}

}  // namespace
