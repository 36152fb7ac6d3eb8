// The line helpers: used length, left-justification, value counts of
// free-format lines, and layouts built from a count and a descriptor.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "lines.h"
#include "tio.h"

namespace {

// A layer on string streams, for the helpers that go through it.
struct Layer {
  std::istringstream in;
  std::ostringstream out, err;
  tio::Io io{in, out, err, {}, std::filesystem::temp_directory_path()};
};

TEST(Lines, Lenstr) {
  struct C {
    const char* text;
    int want;
    const char* after;
  };
  const C cases[] = {
      {"   abc   ", 3, "abc      "},
      {"         ", 0, "         "},
      {"", 0, ""},
      {"abc", 3, "abc"},
      {" a b ", 3, "a b  "},
      {"\tx  ", 2, "\tx  "},   // a TAB is no blank
      {"  \t ", 1, "\t   "},
      {" z", 1, "z "},
  };
  for (const auto& c : cases) {
    std::string t = c.text;
    EXPECT_EQ(tio::lenstr(t), c.want) << "'" << c.text << "'";
    EXPECT_EQ(t, c.after) << "'" << c.text << "'";
  }
}

TEST(Lines, Lenstring) {
  EXPECT_EQ(tio::lenstring("ab  "), 2);
  EXPECT_EQ(tio::lenstring("ab\t"), 3);
  EXPECT_EQ(tio::lenstring("    "), 0);
  EXPECT_EQ(tio::lenstring(""), 0);
  EXPECT_EQ(tio::lenstring("  x"), 3);
}

TEST(Lines, Columns) {
  struct C {
    const char* text;
    int n;
    int with_tab, without_tab;
  };
  const C cases[] = {
      {"1.0 2.0,3.0", 11, 3, 3},
      {"3*0.0", 11, 3, 3},
      {"1,,2", 11, 2, 2},
      {"1 2*", 11, 3, 3},
      {"           ", 11, 0, 0},
      {"1 2 3", 0, 0, 0},
      {"1 2 3", -4, 0, 0},
      {"1\t2", 3, 2, 1},             // TAB separates only in the TAB member
      {"1 2 3 4", 3, 2, 2},          // only the first n characters
      {"2*1.0 3*", 8, 5, 5},
      {"a,'b c',/", 9, 4, 4},        // quotes and slashes are ordinary
      {"0000010*5", 9, 1, 1},        // the count is cut to its first six
      {"*5", 2, 0, 0},               // an empty count reads as 0
      {"x 1 2", 80, 3, 3},           // n beyond the text: the rest is blank
      {"10*0.0, 1.0", 11, 11, 11},
  };
  for (const auto& c : cases) {
    Layer a, b;
    EXPECT_EQ(tio::columns(a.io, c.text, c.n, true), c.with_tab) << "'" << c.text << "'";
    EXPECT_EQ(tio::columns(b.io, c.text, c.n, false), c.without_tab) << "'" << c.text << "'";
  }
}

TEST(Lines, ColumnsRepeatCountAfterTabInTheTabMember) {
  // Where TAB separates, a repeat count may follow it directly.
  Layer a;
  EXPECT_EQ(tio::columns(a.io, "1.0\t2*0.0", 9, true), 3);
  EXPECT_EQ(tio::columns(a.io, "\t3*1.0\t1", 9, true), 4);
}

TEST(Lines, ColumnsBadRepeatCountEndsTheRun) {
  Layer a;
  try {
    tio::columns(a.io, "a* 1", 4, false);
    FAIL() << "no diagnostic";
  } catch (const tio::RunEnd& e) {
    EXPECT_EQ(e.status, 2);
  }
  EXPECT_FALSE(a.err.str().empty());
}

TEST(Lines, WordCount600) {
  EXPECT_EQ(tio::word_count_600("r/R 0.2 0.4"), 2);
  EXPECT_EQ(tio::word_count_600(std::string(600, ' ')), -1);
  EXPECT_EQ(tio::word_count_600(""), -1);
  EXPECT_EQ(tio::word_count_600("1,2 3*4"), 1);  // commas and asterisks are ordinary
  EXPECT_EQ(tio::word_count_600("a\tb c"), 1);   // so is a TAB
  std::string long_line(599, ' ');
  long_line += "xy zz";  // a word that begins in column 600 counts; what follows does not
  EXPECT_EQ(tio::word_count_600(long_line), 0);
  EXPECT_EQ(tio::word_count_600(std::string(600, ' ') + "late"), -1);
}

TEST(Lines, Vformat) {
  Layer a;
  std::string desc = tio::pad("  G12.4", 50);
  EXPECT_EQ(tio::vformat(a.io, 20, desc), tio::pad("(20G12.4)", 50));
  EXPECT_EQ(desc, tio::pad("G12.4", 50));
  std::string d2 = tio::pad("F10.4", 50);
  EXPECT_EQ(tio::vformat(a.io, 5, d2), tio::pad("(5F10.4)", 50));
  EXPECT_EQ(tio::vformat2(a.io, 5, d2), tio::pad("5F10.4", 50));
  std::string blank(50, ' ');
  EXPECT_EQ(tio::vformat(a.io, 3, blank), tio::pad("(3)", 50));
  std::string neg = tio::pad("X", 50);
  EXPECT_EQ(tio::vformat2(a.io, -7, neg), tio::pad("-7X", 50));
  // The result is a layout like any other.
  std::string g = tio::pad("G12.4", 50);
  const std::string layout = tio::vformat(a.io, 2, g);
  EXPECT_EQ(a.io.write_text(24, tio::Layout::runtime(tio::trim_right(layout)), 1.5f, 12345.0f), "   1.500      0.1235E+05");
}

TEST(Lines, VformatTooLongEndsTheRun) {
  Layer a;
  std::string desc = tio::pad(std::string(45, 'G'), 50);
  try {
    tio::vformat(a.io, 123456, desc);
    FAIL() << "no diagnostic";
  } catch (const tio::RunEnd& e) {
    EXPECT_EQ(e.status, 2);
  }
  std::string fits = tio::pad(std::string(47, 'G'), 50);
  EXPECT_EQ(tio::vformat(a.io, 1, fits), "(1" + std::string(47, 'G') + ")");
}

}  // namespace
