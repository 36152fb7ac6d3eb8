// The layout parser: the same parser checks layouts when a program is
// built and parses them when it runs, so the two always agree.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../src/tio_layout.h"
#include "tio.h"

namespace {

using tio::detail::layout_valid;

// Checked by the compiler itself.
static_assert(layout_valid("(' NSEG = ',I3)"));
// One compile-time check covers tab edits, literals, a repeated group nested in the list, a slash
// and a trailing $ that leaves the line open.
static_assert(layout_valid("(TR3,'observer',TR5,'x',2(I3,F5.2),/,$)"));
// The 1P scale factor, a repeat count before E, an H literal whose count 5 takes exactly HELLO,
// and a doubled apostrophe inside a quoted literal all parse.
static_assert(layout_valid("(1P,3E15.7,5HHELLO,'it''s')"));
// The refused texts each show one fault: an empty item, an unknown edit, an unclosed group, text
// after the layout, F without .d, and an unterminated literal.
static_assert(!layout_valid("(I3,,F5.2)"));
static_assert(!layout_valid("(Q4)"));
static_assert(!layout_valid("(2(I3,F5.2)"));
static_assert(!layout_valid("(I3) trailing"));
static_assert(!layout_valid("(F5)"));
static_assert(!layout_valid("('open)"));

// Each text carries its expected diagnostic; valid texts expect an empty one.
struct Case {
  std::string_view text;
  bool valid;
  std::string_view why;  // the run time's description of the fault
};

constexpr Case kCases[] = {
    {"(I3,F5.2)", true, ""},
    {"( 2 i 3 , 5HHELLO, a )", true, ""},
    {"(I3,,F5.2)", false, "empty item at column 5"},
    {"(Q4)", false, "unknown edit at column 2"},
    {"(2(I3,F5.2)", false, "missing ')' at column 12"},
    {"(F5)", false, "missing '.d' at column 4"},
    {"I3", false, "a layout begins with '(' at column 1"},
    {"(0I3)", false, "repeat count must be positive at column 3"},
    {"(I3)x", false, "text after the closing ')' at column 5"},
    {"(E12.4E2)", false, "an exponent width is not supported at column 7"},
};

// Both parsers must agree on every case. Columns count from 1: in "(I3,,F5.2)" the second comma is
// column 5, and in "(2(I3,F5.2)" the missing ')' is reported at column 12, one past the last
// character.
TEST(LayoutParse, BuildTimeAndRunTimeAgree) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    tio::detail::Layout L;
    // why must still be empty after a valid parse for the comparison below to hold.
    std::string why;
    EXPECT_EQ(tio::detail::parse_layout(c.text, L, &why), c.valid);
    EXPECT_EQ(layout_valid(c.text), c.valid);
    EXPECT_EQ(why, c.why);
  }
}

TEST(LayoutParse, EditsOfALayout) {
  tio::detail::Layout L;
  ASSERT_TRUE(tio::detail::parse_layout("('A=',2(I3,TR2),/)", L));
  using tio::detail::Op;
  // Seven edits: the literal, Open, I3, TR2, Close, Slash and End; commas add no edit.
  ASSERT_EQ(L.edits.size(), 7u);
  EXPECT_EQ(L.edits[0].op, Op::Lit);
  // The literal's characters sit in the layout's text, not in the edit.
  EXPECT_EQ(L.text, "A=");
  EXPECT_EQ(L.edits[1].op, Op::Open);
  EXPECT_EQ(L.edits[1].rep, 2);
  // An Open's a is the index of its Close (4), and that Close's a points back to the Open (1).
  EXPECT_EQ(L.edits[1].a, 4);  // its Close
  EXPECT_EQ(L.edits[2].op, Op::I);
  EXPECT_EQ(L.edits[2].w, 3);
  EXPECT_EQ(L.edits[3].op, Op::TR);
  EXPECT_EQ(L.edits[4].op, Op::Close);
  EXPECT_EQ(L.edits[4].a, 1);
  EXPECT_EQ(L.edits[5].op, Op::Slash);
  EXPECT_EQ(L.edits[6].op, Op::End);
  // Reversion restarts at index 1, the group's Open, and the group holds a data edit (I3).
  EXPECT_EQ(L.revert, 1u);
  EXPECT_TRUE(L.revert_has_data);
}

}  // namespace
