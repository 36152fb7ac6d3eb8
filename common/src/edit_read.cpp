// Reading edits: the characters of a field or a free-format value to a
// value. See edit.h for the rules.
#include "edit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace tio::edit {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Optional sign and digits (at least one); 32-bit range.
bool parse_int(std::string_view t, std::int32_t& v) {
  std::size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  if (i == t.size()) return false;
  std::int64_t a = 0;
  for (; i < t.size(); ++i) {
    if (!is_digit(t[i])) return false;
    a = a * 10 + (t[i] - '0');
    if (a > std::int64_t{1} << 31) return false;
  }
  if (neg) a = -a;
  if (a > std::numeric_limits<std::int32_t>::max() || a < std::numeric_limits<std::int32_t>::min()) return false;
  v = static_cast<std::int32_t>(a);
  return true;
}

// Builds "digits[.digits]e<exp>" for from_chars from a validated real text.
// Grammar: [sign] digits [. digits] [exponent], at least one digit in the
// mantissa; exponent: letter (from `letters`) [sign] digits, or, when
// `bare_sign`, sign digits. Without a point, the last `implied` digits are
// the fraction.
template <class T>
bool parse_real(std::string_view t, int implied, std::string_view letters, bool bare_sign, T& v) {
  std::size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  const std::size_t m0 = i;
  std::size_t ndig = 0;
  std::size_t dot = std::string_view::npos;
  for (; i < t.size(); ++i) {
    if (is_digit(t[i])) {
      ++ndig;
    } else if (t[i] == '.' && dot == std::string_view::npos) {
      dot = i;
    } else {
      break;
    }
  }
  if (ndig == 0) return false;
  const std::size_t m1 = i;
  std::int64_t ex = 0;
  if (i < t.size()) {
    const char c = t[i];
    if (letters.find(c) != std::string_view::npos) {
      ++i;
    } else if (!(bare_sign && (c == '+' || c == '-'))) {
      return false;
    }
    bool eneg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) eneg = t[i++] == '-';
    if (i == t.size()) return false;
    for (; i < t.size(); ++i) {
      if (!is_digit(t[i])) return false;
      if (ex < 100000) ex = ex * 10 + (t[i] - '0');
    }
    if (eneg) ex = -ex;
  }
  // The usual texts go to from_chars as they are: no implied places, no
  // letter other than E.
  if ((dot != std::string_view::npos || implied == 0) && (m1 == t.size() || t[m1] == 'E' || t[m1] == 'e')) {
    T x{};
    const auto fr = std::from_chars(t.data() + m0, t.data() + t.size(), x, std::chars_format::general);
    if (fr.ec == std::errc() && fr.ptr == t.data() + t.size()) {
      v = neg ? -x : x;
      return true;
    }
  }
  if (dot == std::string_view::npos) ex -= implied;
  // Mantissa digits without the point, then the exponent.
  char sbuf[128];
  std::string heap;
  char* b = sbuf;
  const std::size_t need = (m1 - m0) + 16;
  if (need > sizeof sbuf) {
    heap.resize(need);
    b = heap.data();
  }
  char* p = b;
  for (std::size_t j = m0; j < m1; ++j)
    if (t[j] != '.') *p++ = t[j];
  const std::int64_t lead = static_cast<std::int64_t>(dot == std::string_view::npos ? m1 : dot) -
                            static_cast<std::int64_t>(m0);  // digits before the point
  // The value is <digits> * 10^(ex - fraction digits).
  const std::int64_t e10 = ex - (static_cast<std::int64_t>(ndig) - lead);
  *p++ = 'e';
  const auto r = std::to_chars(p, b + (heap.empty() ? sizeof sbuf : heap.size()), e10);
  p = r.ptr;
  T x{};
  const auto fr = std::from_chars(b, p, x, std::chars_format::scientific);
  if (fr.ec == std::errc::result_out_of_range) {
    // Too large for the target is invalid; too small gives zero.
    std::int64_t first = 0;  // the first nonzero digit
    while (first < static_cast<std::int64_t>(ndig) && b[first] == '0') ++first;
    const std::int64_t order = static_cast<std::int64_t>(ndig) - first + e10;  // value < 10^order
    if (order > 0) return false;
    x = 0;
  } else if (fr.ec != std::errc() || fr.ptr != p) {
    return false;
  }
  v = neg ? -x : x;
  return true;
}

// The field without its blanks, in a small buffer.
struct Squeezed {
  char small[128];
  std::string big;
  std::string_view text;
};
void squeeze(std::string_view f, Squeezed& s) {
  char* b = s.small;
  if (f.size() > sizeof s.small) {
    s.big.resize(f.size());
    b = s.big.data();
  }
  char* p = b;
  for (char c : f)
    if (c != ' ') *p++ = c;
  s.text = std::string_view(b, static_cast<std::size_t>(p - b));
}

}  // namespace

bool get_int_field(std::string_view field, std::int32_t& v) {
  Squeezed s;
  squeeze(field, s);
  if (s.text.empty()) {
    v = 0;
    return true;
  }
  return parse_int(s.text, v);
}

namespace {
// A real field: all blank, or only a sign and a point, reads as zero (as
// Fortran runtimes read it); otherwise a real text with implied places.
template <class T>
bool real_field(std::string_view field, int d, T& v) {
  Squeezed s;
  squeeze(field, s);
  std::string_view t = s.text;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  if (t.empty() || t == ".") {
    v = 0;
    return true;
  }
  return parse_real(s.text, d, "EeDd", true, v);
}
}  // namespace

bool get_real_field(std::string_view field, int d, float& v) { return real_field(field, d, v); }

bool get_double_field(std::string_view field, int d, double& v) { return real_field(field, d, v); }

bool get_int_free(std::string_view text, std::int32_t& v) { return parse_int(text, v); }

bool get_real_free(std::string_view text, float& v) { return parse_real(text, 0, "EeDdQq", false, v); }

bool get_double_free(std::string_view text, double& v) { return parse_real(text, 0, "EeDdQq", false, v); }

}  // namespace tio::edit
