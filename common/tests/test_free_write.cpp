// Free-format writing: placement of numbers and texts on lines of at most
// 80 characters, compared as whole lines.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/testing.h"
#include "tio.h"

namespace {

std::string printed(const std::vector<tio::Item>& items) {
  std::istringstream in;
  std::ostringstream out, err;
  {
    tio::Io io(in, out, err, {}, ".");
    io.write_free(6, items);
  }
  EXPECT_EQ(err.str(), "");
  return out.str();
}

std::string rep(char c, std::size_t n) { return std::string(n, c); }

TEST(FreeWrite, Lines) {
  const std::string i12 = "           1";  // 1 under I12
  struct Case {
    std::vector<tio::Item> items;
    std::string expect;
  };
  const std::vector<Case> cases = {
      // A write without items is an empty line.
      {tio::items(), "\n"},
      // A text then an integer: one blank, the text, eleven blanks and 5.
      {tio::items("NSEG", 5), " NSEG           5\n"},
      {tio::items("Tip edge, NFRST,NLAST:", 1, 10), " Tip edge, NFRST,NLAST:           1          10\n"},
      // A number is preceded by nothing; a text after a number by a blank;
      // a text after a text by nothing.
      {tio::items(1, "a", "b", 2, "c"), i12 + " ab           2 c\n"},
      // Seven integers: six on the first line (72 columns), one on the next.
      {tio::items(1, 1, 1, 1, 1, 1, 1), rep(' ', 0) + i12 + i12 + i12 + i12 + i12 + i12 + "\n" + i12 + "\n"},
      // Reals: 15 columns for single, 24 for double precision.
      {tio::items(1.5f, 0.0f), "   1.500000      0.0000000E+00\n"},
      {tio::items(1.5, 0.0), "   1.50000000000000       0.000000000000000E+000\n"},
      {tio::items(1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f),
       "   1.000000       1.000000       1.000000       1.000000       1.000000    \n   1.000000    \n"},
      {tio::items(1.0, 1.0, 1.0, 1.0), "   1.00000000000000        1.00000000000000        1.00000000000000     \n"
                                       "   1.00000000000000     \n"},
      // Text, trailing blanks kept; an empty text.
      {tio::items("ab  ", "|"), " ab  |\n"},
      {tio::items(""), " \n"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.items), c.expect);
}

TEST(FreeWrite, Wrapping) {
  // A text that does not fit the rest of a line that holds something
  // begins a new line with its blank.
  const std::string t70 = rep('x', 70);
  EXPECT_EQ(printed(tio::items(1, t70)), "           1\n " + t70 + "\n");
  EXPECT_EQ(printed(tio::items(rep('a', 60), rep('b', 19))), " " + rep('a', 60) + rep('b', 19) + "\n");
  EXPECT_EQ(printed(tio::items(rep('a', 60), rep('b', 20))), " " + rep('a', 60) + "\n " + rep('b', 20) + "\n");
  // A text of 79 characters fills a line exactly.
  EXPECT_EQ(printed(tio::items(rep('y', 79))), " " + rep('y', 79) + "\n");
  // A text longer than a line runs on, each line beginning with a blank.
  const std::string long_text = rep('a', 79) + rep('b', 79) + "cc";
  EXPECT_EQ(printed(tio::items(long_text)), " " + rep('a', 79) + "\n " + rep('b', 79) + "\n cc\n");
  EXPECT_EQ(printed(tio::items(5, long_text)),
            "           5\n " + rep('a', 79) + "\n " + rep('b', 79) + "\n cc\n");
  // A number that does not fit the rest of the line begins the next one.
  EXPECT_EQ(printed(tio::items(rep('z', 70), 3)), " " + rep('z', 70) + "\n           3\n");
  EXPECT_EQ(printed(tio::items(rep('z', 67), 3)), " " + rep('z', 67) + "           3\n");
}

TEST(FreeWrite, ToFilesAndAfterAnOpenLine) {
  suite_test::CaseDir dir;
  auto r = suite_test::run(
      [](tio::Io& io) {
        io.print(6, "Tip edge, NFRST,NLAST:", 1, 10);
        io.write(6, "(' Enter: ',$)");
        io.print(6, 2);
        io.write(6, "(' Name: ',$)");
        io.print(6, "x");
        io.open(20, "list.txt");
        io.print(20, "values", 1.5f, 2.5f);
        io.print(20);
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            " Tip edge, NFRST,NLAST:           1          10\n"
            " Enter:            2\n"
            " Name:  x\n");
  EXPECT_EQ(dir.get("list.txt"), " values   1.500000       2.500000    \n\n");
}

TEST(FreeWrite, AnOpenLineCountsTowardsItsEighty) {
  // The free-format write continues the prompt's line, and the line as a
  // whole, prompt included, holds at most 80 characters.
  suite_test::CaseDir dir;
  const std::string prompt = " A long prompt of twenty-six:";  // 29 characters
  static std::string s_prompt;
  s_prompt = prompt;
  auto r = suite_test::run(
      [](tio::Io& io) {
        int n = 0;
        io.write(6, "(A,$)", s_prompt);
        io.read(5, n);
        io.print(6, n, 2, 3, 4, 5);  // 29 + 4 * 12 fits, the fifth does not
        io.write(6, "(A,$)", s_prompt);
        io.print(6, std::string(50, 'x'), "y");
        io.write(6, "(A,$)", s_prompt);
        io.print(6, std::string(51, 'x'));
        io.write(6, "(A,$)", s_prompt + std::string(60, '-'));
        io.print(6);
        return 0;
      },
      "1\n", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string i12 = "           ";
  EXPECT_EQ(r.out, prompt + i12 + "1" + i12 + "2" + i12 + "3" + i12 + "4\n" + i12 + "5\n" +  //
                       prompt + " " + std::string(50, 'x') + "\n y\n" +                     //
                       prompt + "\n " + std::string(51, 'x') + "\n" +                       //
                       prompt + std::string(60, '-') + "\n");
}

TEST(FreeWrite, ConsoleOutputGoesOutInLargePieces) {
  struct Counting : std::stringbuf {
    int writes = 0;
    std::streamsize xsputn(const char* p, std::streamsize n) override {
      ++writes;
      return std::stringbuf::xsputn(p, n);
    }
  } buf;
  std::ostream out(&buf);
  std::istringstream in;
  std::ostringstream err;
  std::string expect;
  {
    tio::Io io(in, out, err, {}, ".");
    for (int i = 0; i < 20000; ++i) {
      io.print(6, "line", i);
      expect += " line" + std::string(12 - std::to_string(i).size(), ' ') + std::to_string(i) + "\n";
    }
  }
  EXPECT_TRUE(buf.str() == expect);
  EXPECT_LE(buf.writes, 10);
}

}  // namespace
