// The view's raster font: 8 x 13 pixel glyphs for the printable ASCII codes.
#pragma once

namespace trelvix {

inline constexpr int kFontFirst = 32;   // blank
inline constexpr int kFontLast = 126;   // tilde
inline constexpr int kFontGlyphs = kFontLast - kFontFirst + 1;
inline constexpr int kFontRows = 13;

// Glyph of code c is kFont8x13[c - kFontFirst]; bottom row first, the
// leftmost pixel in the highest bit.
extern const unsigned char kFont8x13[kFontGlyphs][kFontRows];

}  // namespace trelvix
