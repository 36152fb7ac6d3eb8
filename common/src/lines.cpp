// Small routines on fixed-length texts. See lines.h.
#include "lines.h"

#include <algorithm>
#include <cstdint>

#include "tio.h"

namespace tio {

int lenstr(std::string& text) {
  const int l = lenstring(text);
  if (l == 0) return 0;
  std::size_t k = 0;
  while (text[k] == ' ') ++k;  // k < l: position l holds a non-blank
  if (k > 0) {
    const std::size_t n = static_cast<std::size_t>(l) - k;
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(k), text.begin() + l, text.begin());
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(n), text.begin() + l, ' ');
  }
  return l - static_cast<int>(k);
}

int lenstring(std::string_view text) {
  for (std::size_t i = text.size(); i > 0; --i)
    if (text[i - 1] != ' ') return static_cast<int>(i);
  return 0;
}

int columns(Io& io, std::string_view text, int n, bool with_tab) {
  int ncol = 0;
  if (n < 1) return 0;
  // Positions past the end of the text read as blanks, which count nothing.
  const std::size_t end = std::min(static_cast<std::size_t>(n), text.size());
  bool after_separator = true;
  for (std::size_t i = 0; i < end; ++i) {
    const char c = text[i];
    if (c == '*') {
      // The repeat count: the characters since the last separator, read
      // under (I6) from their first six. Where TAB separates values it
      // also starts the count, so that "1.0<TAB>2*0.0" counts three values
      // as a free-format read finds them.
      std::size_t j = i;
      while (j > 0 && text[j - 1] != ' ' && text[j - 1] != ',' && !(with_tab && text[j - 1] == '\t')) --j;
      std::string_view count = text.substr(j, std::min<std::size_t>(i - j, 6));
      std::int32_t r = 0;
      io.read_text_fmt(count, "(I6)", r);
      ncol += r - 1;
    }
    const bool separator = c == ' ' || c == ',' || (with_tab && c == '\t');
    if (separator) {
      after_separator = true;
    } else if (after_separator) {
      ++ncol;
      after_separator = false;
    }
  }
  return ncol;
}

int word_count_600(std::string_view text) {
  const std::size_t end = std::min<std::size_t>(text.size(), 600);
  int words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < end; ++i) {
    const bool blank = text[i] == ' ';
    if (!blank && !in_word) ++words;
    in_word = !blank;
  }
  return words - 1;
}

namespace {
std::string built_layout(Io& io, int n, std::string& desc, Layout layout) {
  const int l = lenstr(desc);
  return io.write_text(50, layout, n, std::string_view(desc).substr(0, static_cast<std::size_t>(l)));
}
}  // namespace

std::string vformat(Io& io, int n, std::string& desc) { return built_layout(io, n, desc, "('(',I0,A,')')"); }

std::string vformat2(Io& io, int n, std::string& desc) { return built_layout(io, n, desc, "('',I0,A,'')"); }

}  // namespace tio
