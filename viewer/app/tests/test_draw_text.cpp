// The font table, the characters that reach the font's lists, and the
// colour bar's value labels.
#include <gtest/gtest.h>

#include "font8x13.h"
#include "scene_draw.h"

namespace trelvix {
namespace {

TEST(viewer_app_text, FontTableHoldsTheRasterGlyphs) {
  const unsigned char a[kFontRows] = {0x00, 0x00, 0xc3, 0xc3, 0xc3, 0xc3, 0xff,
                                      0xc3, 0xc3, 0xc3, 0x66, 0x3c, 0x18};
  for (int r = 0; r < kFontRows; ++r) EXPECT_EQ(kFont8x13['A' - kFontFirst][r], a[r]) << r;
  for (int r = 0; r < kFontRows; ++r) EXPECT_EQ(kFont8x13[0][r], 0) << r;  // blank
  const unsigned char tilde[kFontRows] = {0, 0, 0, 0, 0, 0, 0x06, 0x8f, 0xf1, 0x60, 0, 0, 0};
  for (int r = 0; r < kFontRows; ++r) EXPECT_EQ(kFont8x13['~' - kFontFirst][r], tilde[r]) << r;
}

TEST(viewer_app_text, OnlyPrintableCharactersAreDrawn) {
  EXPECT_EQ(drawable_text("Frame: 3"), "Frame: 3");
  EXPECT_EQ(drawable_text(std::string("a\tb\x01\x7f\xff\xe9 c~\0d", 13)), "ab c~d");
  EXPECT_EQ(drawable_text(""), "");
}

TEST(viewer_app_text, ValueLabels) {
  EXPECT_EQ(value_label(1.0f, 5.0f, 0, 1), " 1");
  EXPECT_EQ(value_label(1.0f, 5.0f, 1, 1), " 5");
  const char* ten[] = {" 1", " 1.4", " 1.8", " 2.2", " 2.6", " 3", " 3.4", " 3.8", " 4.2", " 4.6", " 5"};
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(value_label(1.0f, 5.0f, i, 10), ten[i]) << i;
  EXPECT_EQ(value_label(0.0f, 0.0f, 1, 1), " 0");
  EXPECT_EQ(value_label(-1.0f, 2.0f, 0, 1), " -1");
  EXPECT_EQ(value_label(0.0f, 1234567.0f, 1, 1), " 1.23457e+06");
}

// Node values near both ends of the float range: the range's width is
// beyond single precision, the labels stay finite and in order.
TEST(viewer_app_text, ValueLabelsOfTheWidestRange) {
  EXPECT_EQ(value_label(-3e38f, 3e38f, 0, 1), " -3e+38");
  EXPECT_EQ(value_label(-3e38f, 3e38f, 1, 1), " 3e+38");
  const char* ten[] = {" -3e+38", " -2.4e+38", " -1.8e+38", " -1.2e+38", " -6e+37", " 0",
                       " 6e+37",  " 1.2e+38",  " 1.8e+38",  " 2.4e+38",  " 3e+38"};
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(value_label(-3e38f, 3e38f, i, 10), ten[i]) << i;
  EXPECT_EQ(value_label(-3.4028235e38f, 3.4028235e38f, 1, 1), " 3.40282e+38");
  EXPECT_EQ(value_label(-3.4028235e38f, 3.4028235e38f, 0, 1), " -3.40282e+38");
}

// A range whose width is a float but ten times it is not (0 to 3e38, with
// 11 labels): the width times the label's index overflows single precision,
// and the labels still stay finite.
TEST(viewer_app_text, ValueLabelsOfAWideRangeAtTheTicks) {
  const char* ten[] = {" 0",     " 3e+37", " 6e+37", " 9e+37",   " 1.2e+38", " 1.5e+38",
                       " 1.8e+38", " 2.1e+38", " 2.4e+38", " 2.7e+38", " 3e+38"};
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(value_label(0.0f, 3e38f, i, 10), ten[i]) << i;
  EXPECT_EQ(value_label(-3e38f, -1e38f, 10, 10), " -1e+38");
  EXPECT_EQ(value_label(-3e38f, -1e38f, 5, 10), " -2e+38");
}

}  // namespace
}  // namespace trelvix
