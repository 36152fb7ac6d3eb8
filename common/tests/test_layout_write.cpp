// Writing under a layout: the walk through the layout (groups, repeats,
// reversion, stopping at the first data item without a list item, TR, /,
// $, literal text) and the fields it writes, compared as whole lines.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "testing/testing.h"
#include "tio.h"

namespace {

// Everything the writes put on standard output, and the diagnostic.
struct Out {
  std::string out;
  std::string err;
  int status = 0;
};

Out on_console(const std::function<void(tio::Io&)>& f) {
  std::istringstream in;
  std::ostringstream out, err;
  Out r;
  {
    tio::Io io(in, out, err, {}, ".");
    try {
      f(io);
    } catch (const tio::RunEnd& e) {
      r.status = e.status;
    }
  }
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::vector<int> upto(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 1);
  return v;
}

struct Case {
  const char* layout;
  std::function<std::vector<tio::Item>()> items;
  const char* expect;
};

// Expected lines checked against gfortran where it shares the rule.
const std::vector<Case>& cases() {
  static const std::vector<Case> c = {
      // Reversion to the last top-level group, with its repeat count; a
      // line left empty by / is ended as an empty line.
      {"('X = ',2I3,/,2(TR2,2I3,/))", [] { return tio::items(upto(12)); },
       "X =   1  2\n    3  4\n    5  6\n\n    7  8\n    9 10\n\n   11 12\n\n"},
      {"(I2,2(I3,'a'),'z')", [] { return tio::items(upto(8)); }, " 1  2a  3az\n  4a  5az\n  6a  7az\n  8a\n"},
      {"(3(I2,2(I2)),I4)", [] { return tio::items(upto(12)); }, " 1 2 3 4 5 6 7 8 9  10\n1112\n"},
      // Reversion without a group starts again at the beginning.
      {"(2I3)", [] { return tio::items(upto(5)); }, "  1  2\n  3  4\n  5\n"},
      // The scale factor stays in force through reversion.
      {"(1P,E12.5,(E12.5))", [] { return tio::items(1.0f, 2.0f, 3.0f); }, " 1.00000E+00 2.00000E+00\n 3.00000E+00\n"},
      {"(3(1P,E12.5,TR1))", [] { return tio::items(123.456f, 0.0f, -1.5f, 2.0f); },
       " 1.23456E+02  0.00000E+00 -1.50000E+00\n 2.00000E+00\n"},
      // A slash at the end gives an empty line.
      {"(3F9.4,/)", [] { return tio::items(1.0f, 2.0f, 3.0f); }, "   1.0000   2.0000   3.0000\n\n"},
      {"(2(I2,/),'end')", [] { return tio::items(1); }, " 1\n\n"},
      // TR at the end of a line adds nothing; between fields it is blanks.
      {"(I3,TR5)", [] { return tio::items(1); }, "  1\n"},
      {"(I3,TR2,I3,3X,'x')", [] { return tio::items(1, 2); }, "  1    2   x\n"},
      {"(TR1,'Frequency',TR5,'Thickness_dB')", [] { return tio::items(); }, " Frequency     Thickness_dB\n"},
      // Output stops at the first data item without a list item, with
      // everything before it carried out.
      {"('a',I3,'b',I3,'c')", [] { return tio::items(1); }, "a  1b\n"},
      {"(' NSEG = ',I3)", [] { return tio::items(); }, " NSEG = \n"},
      {"(I10,' panels are outside the specified range.')", [] { return tio::items(3); },
       "         3 panels are outside the specified range.\n"},
      // Literal text: doubled apostrophes, quotation marks, empty texts.
      {"('it''s',\"say \"\"x\"\"\")", [] { return tio::items(); }, "it'ssay \"x\"\n"},
      {"('',I0,A,'')", [] { return tio::items(20, "G12.4"); }, "20G12.4\n"},
      {"(' VARIABLES = \"X\",\"Y\"')", [] { return tio::items(); }, " VARIABLES = \"X\",\"Y\"\n"},
      // I, I0 and G with integers; A and Aw.
      {"(I3,I0,I0)", [] { return tio::items(1000, -12, 0); }, "***-120\n"},
      {"(G12.4,A)", [] { return tio::items(7, "x"); }, "           7x\n"},
      {"(A5,'|',A5,'|',A,'|')", [] { return tio::items("abcdefg", "ab", "cd  "); }, "abcde|   ab|cd  |\n"},
      {"(G6.2,G3.1)", [] { return tio::items("ab", "abcd"); }, "    ababc\n"},
      // G with reals (the Part's examples).
      {"(5G12.4)", [] { return tio::items(1.5f, 1234.0f, 0.0f, 12345.0f, 0.05f); },
       "   1.500       1234.       0.000      0.1235E+05  0.5000E-01\n"},
      {"(F6.3,F6.2)", [] { return tio::items(-0.00001f, -0.0f); }, "-0.000  0.00\n"},
      // Blanks and lower case in a layout; H literal text.
      {"( 2 i 3 , 5HHELLO, a )", [] { return tio::items(1, 2, "!"); }, "  1  2HELLO!\n"},
      // Doubles are written at their own precision.
      {"(F20.15)", [] { return tio::items(0.1); }, "   0.100000000000000\n"},
  };
  return c;
}

TEST(LayoutWrite, Table) {
  for (const Case& c : cases()) {
    const auto items = c.items();
    const Out r = on_console([&](tio::Io& io) { io.write_layout(6, tio::Layout::runtime(c.layout), items); });
    EXPECT_EQ(r.out, c.expect) << "layout " << c.layout;
    EXPECT_EQ(r.err, "") << "layout " << c.layout;
  }
}

TEST(LayoutWrite, LongLinesHaveNoLimit) {
  std::vector<float> v(30, 1.5f);
  const Out r = on_console([&](tio::Io& io) { io.write(6, "(30G12.4)", v); });
  std::string line;
  for (int i = 0; i < 30; ++i) line += "   1.500    ";
  EXPECT_EQ(r.out, line + "\n");
}

TEST(LayoutWrite, DollarLeavesTheLineOpen) {
  const Out r = on_console([](tio::Io& io) {
    io.write(6, "(' Enter NX,NY,NZ: ',$)");
    io.write(6, "(I3,$)", 5);
    io.write(6, "(TR2,I2)", 7);
    io.write(6, "(' Prompt: ',$)");
    io.print(6, "answer", 3);
    io.write(6, "(' last: ',$)");
  });
  EXPECT_EQ(r.out, " Enter NX,NY,NZ:   5   7\n Prompt:  answer           3\n last: ");
}

TEST(LayoutWrite, RuntimeLayoutsAndTextTargets) {
  const Out r = on_console([](tio::Io& io) {
    const std::string layout = io.write_text(12, "('(',I0,'G12.4)')", 3);
    EXPECT_EQ(layout, "(3G12.4)    ");
    io.write(6, tio::Layout::runtime(layout), std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(io.write_text(6, "(I3)", 5), "  5   ");
    EXPECT_EQ(io.write_text(3, "(I3)", 5), "  5");
    EXPECT_EQ(io.write_text(4, "(I3,TR5)", 5), "  5 ");
  });
  EXPECT_EQ(r.out, "   1.000       2.000       3.000    \n   4.000    \n");
  EXPECT_EQ(r.err, "");
}

struct Bad {
  const char* layout;
  std::function<std::vector<tio::Item>()> items;
  const char* out;  // what was written before the failure
  const char* kind;
};

TEST(LayoutWrite, FaultsEndTheRunAfterWhatCameBefore) {
  const std::vector<Bad> bad = {
      {"(I3", [] { return tio::items(1); }, "", "invalid layout"},
      {"I3", [] { return tio::items(1); }, "", "invalid layout"},
      {"(I3,,I3)", [] { return tio::items(1); }, "", "invalid layout"},
      {"(Q3)", [] { return tio::items(1); }, "", "invalid layout"},
      {"(F10)", [] { return tio::items(1.0f); }, "", "invalid layout"},
      {"('abc)", [] { return tio::items(); }, "", "invalid layout"},
      {"(I3) x", [] { return tio::items(1); }, "", "invalid layout"},
      {"(0I3)", [] { return tio::items(1); }, "", "invalid layout"},
      {"(2())", [] { return tio::items(1); }, "", "invalid layout"},
      {"(T5,I3)", [] { return tio::items(1); }, "", "invalid layout"},
      // Items left over with no data item to take them.
      {"('abc')", [] { return tio::items(1); }, "abc\n", "invalid layout"},
      // An item that does not suit its edit.
      {"('x=',F6.2)", [] { return tio::items(1); }, "x=\n", "item does not match layout"},
      {"(I3,I3)", [] { return tio::items(1, 2.0f); }, "  1\n", "item does not match layout"},
      {"(A)", [] { return tio::items(1); }, "\n", "item does not match layout"},
  };
  for (const Bad& b : bad) {
    const auto items = b.items();
    const Out r = on_console([&](tio::Io& io) { io.write_layout(6, tio::Layout::runtime(b.layout), items); });
    EXPECT_EQ(r.status, 2) << b.layout;
    EXPECT_EQ(r.out, b.out) << b.layout;
    EXPECT_EQ(r.err, std::string("error: ") + b.kind + ", unit 6, file standard output\n") << b.layout;
  }
}

TEST(LayoutWrite, TextOverflow) {
  for (const char* layout : {"(I4)", "(I2,/,I2)", "('abc',TR1,'d')"}) {
    const Out r = on_console([&](tio::Io& io) { (void)io.write_text(3, tio::Layout::runtime(layout), 1, 2); });
    EXPECT_EQ(r.status, 2) << layout;
    EXPECT_EQ(r.err, "error: text field overflow, unit -1, file internal text\n") << layout;
  }
}

TEST(LayoutWrite, ToAFileThroughAWholeRun) {
  suite_test::CaseDir dir;
  dir.put("fort.98", "an older and longer content\nsecond\nthird\n");
  auto r = suite_test::run(
      [](tio::Io& io) {
        io.write(98, "('NPSI  IMKS',/,I3,TR4,I2)", 24, 1);
        io.write(98, "('CTSIM = ',20F8.3,/,4(TR8,20F8.3,/))", std::vector<float>(3, 0.25f));
        return 0;
      },
      "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("fort.98"), "NPSI  IMKS\n 24     1\nCTSIM =    0.250   0.250   0.250\n");
}

}  // namespace
