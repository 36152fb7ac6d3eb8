// The number scanner's inline core, shared by the syntax layer and the
// reader's inner loops. See model_syntax.h for the rules.
#pragma once

#include <bit>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

#if defined(__GNUC__)
#define TRELVIX_INLINE inline __attribute__((always_inline))
#define TRELVIX_NOINLINE __attribute__((noinline))
#else
#define TRELVIX_INLINE inline
#define TRELVIX_NOINLINE
#endif

namespace trelvix::scan {

// The exact fast paths below take each product or quotient as rounded once
// to its own type.
static_assert(FLT_EVAL_METHOD == 0, "float and double arithmetic must round to their own precision");

// Where a scanned text ends: at `end` (Bounded), or at the line end
// character (LF, CR or NUL) that follows a line of the line reader (Line),
// with bytes that may be read behind it. Ending at a character spares a
// test of the position at every byte. Each gives the byte at q, and a NUL
// at the end; a NUL continues no number and is no blank.
struct Bounded {
  static constexpr bool kFourReadable = false;
  const char* end;
  char at(const char* q) const { return q < end ? *q : '\0'; }
};
struct Line {
  // Four bytes may be read from any position up to the line end character.
  static constexpr bool kFourReadable = true;
  char at(const char* q) const { return *q; }
};

TRELVIX_INLINE bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

inline constexpr std::uint32_t kFourZeros = 0x30303030u;

// The four bytes at q as a little-endian word: the first in the lowest byte.
TRELVIX_INLINE std::uint32_t four_at(const char* q) {
  std::uint32_t w;
  std::memcpy(&w, q, 4);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
  return w;
}

// Whether all four bytes of x (a word of characters xor '0') were digits:
// each byte is then at most 9. No carry passes between bytes.
TRELVIX_INLINE bool four_digits(std::uint32_t x) {
  return ((((x & 0x7f7f7f7fu) + 0x76767676u) | x) & 0x80808080u) == 0;
}

// The value of the four digits in x (a word of digits xor '0').
TRELVIX_INLINE std::uint32_t four_value(std::uint32_t x) {
  x = x * 10 + (x >> 8);                                  // pairs: d0d1 in byte 0, d2d3 in byte 2
  return ((x & 0x000000ffu) * 100) + ((x >> 16) & 0xffu);
}

// Appends the digits at q to m (m = m * 10^n + their value, wrapping beyond
// 19 digits; the caller looks at the count) and moves q past them. Returns
// their count. Four at a time while four digits follow, then one at a time.
// Where digit runs are of one length from line to line, the branches are
// predicted and the scan runs ahead of the arithmetic.
template <class T>
TRELVIX_INLINE int take_digits(const char*& q, T t, std::uint64_t& m) {
  const char* start = q;
  if constexpr (T::kFourReadable) {
    for (std::uint32_t x; four_digits(x = four_at(q) ^ kFourZeros); q += 4) m = m * 10000 + four_value(x);
  }
  for (char c; is_digit(c = t.at(q)); ++q) m = m * 10 + std::uint64_t(c - '0');
  return int(q - start);
}

template <class T>
TRELVIX_INLINE const char* skip_blanks(const char* p, T t) {
  if constexpr (T::kFourReadable) {
    while (four_at(p) == 0x20202020u) p += 4;
  }
  for (char c; (c = t.at(p)) == ' ' || c == '\t';) ++p;
  return p;
}

// Moves q past a sign; true for a minus. Without branches: signs in model
// files alternate at random, where a branch would be mispredicted half the
// time.
template <class T>
TRELVIX_INLINE bool take_sign(const char*& q, T t) {
  const char c = t.at(q);
  q += int(c == '-') | int(c == '+');
  return c == '-';
}

// Whether the decimal number text [p, end) (digits, an optional point and
// fraction, an optional exponent) is at least 1 in magnitude: decides
// between overflow and underflow when a conversion is out of range.
inline bool at_least_one(const char* p, const char* end) {
  long long int_digits = 0, zeros = 0;  // integer digits from the first non-zero one; zeros after the point
  bool found = false;
  for (; p < end && is_digit(*p); ++p)
    if (found || *p != '0') {
      found = true;
      ++int_digits;
    }
  if (p < end && *p == '.') {
    for (++p; p < end && is_digit(*p); ++p)
      if (!found) {
        if (*p != '0') found = true;
        else ++zeros;
      }
  }
  if (!found) return false;
  long long exp10 = int_digits > 0 ? int_digits - 1 : -zeros - 1;
  long long e = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool neg = false;
    if (p < end && (*p == '+' || *p == '-')) neg = *p++ == '-';
    for (; p < end && is_digit(*p); ++p)
      if (e < 1000000) e = e * 10 + (*p - '0');
    if (neg) e = -e;
  }
  return exp10 + e >= 0;
}

inline constexpr float kPow10f[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
inline constexpr double kInvPow10[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
// The powers of ten that double precision holds exactly.
inline constexpr double kPow10d[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// m * 10^s correctly rounded to single precision, for 0 < m < 10^19, when
// an exact short way is known; false otherwise.
TRELVIX_INLINE bool exact_fast(std::uint64_t m, int s, float& f) {
  if (m <= (std::uint64_t(1) << 24) && s >= -10 && s <= 10) {
    if (s >= 0) {
      f = float(m) * kPow10f[s];  // exact operands, one correctly rounded product
    } else if (s >= -7) {
      // m / 10^k for k <= 7, from a product in double precision: its error
      // (under 2^-51 relative) is far below the distance of m / 10^k from
      // any single-precision rounding boundary (at least 2^-25 / 5^k
      // relative, and never 0 for m <= 2^24), so rounding it to single
      // precision gives the correctly rounded quotient.
      f = float(double(m) * kInvPow10[-s]);
    } else {
      f = float(m) / kPow10f[-s];  // exact operands, one correctly rounded quotient
    }
    return true;
  }
  if (m <= (std::uint64_t(1) << 53) && s >= -22 && s <= 22) {
    // Exact operands in double precision, one correctly rounded product or
    // quotient d. Rounding d again to single precision gives the correctly
    // rounded value unless d is exactly halfway between two floats: those
    // midpoints are doubles, so rounding to double never moves a value
    // across one, only onto one. The results lie between 1e-22 and 1e38,
    // normal in single precision, where the 29 bits of d below single
    // precision are 1 followed by zeros exactly at a midpoint.
    double d = s >= 0 ? double(m) * kPow10d[s] : double(m) / kPow10d[-s];
    if ((std::bit_cast<std::uint64_t>(d) & 0x1fffffffu) == 0x10000000u) return false;
    f = float(d);
    return true;
  }
  return false;
}

// The general conversion of the digits [num, q) (no sign) for real(): the
// standard library's correctly rounded one, with range faults sorted out.
TRELVIX_NOINLINE inline const char* real_slow(const char* num, const char* q, bool neg, float& value) {
  float f = 0.0f;
  auto r = std::from_chars(num, q, f, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    if (at_least_one(num, q)) return nullptr;  // beyond single precision
    f = 0.0f;                                  // too small: rounds to zero
  } else if (r.ec != std::errc() || r.ptr != q) {
    return nullptr;
  }
  value = neg ? -f : f;
  return q;
}

template <class T>
TRELVIX_INLINE const char* real(const char* p, T t, float& value) {
  const char* q = p;
  const bool neg = take_sign(q, t);
  const char* num = q;
  std::uint64_t m = 0;
  int digits = take_digits(q, t, m);
  int frac = 0;
  if (t.at(q) == '.') {
    ++q;
    frac = take_digits(q, t, m);
    digits += frac;
  }
  if (digits == 0) return nullptr;
  int exp10 = 0;
  if (const char c = t.at(q); c == 'e' || c == 'E') {
    const char* r = q + 1;
    const bool eneg = take_sign(r, t);
    if (is_digit(t.at(r))) {
      int e = 0;
      for (char d; is_digit(d = t.at(r)); ++r)
        if (e < 100000) e = e * 10 + (d - '0');
      exp10 = eneg ? -e : e;
      q = r;
    }
  }
  if (digits <= 19) {
    float f = 0.0f;
    if (m == 0 || exact_fast(m, exp10 - frac, f)) {
      value = neg ? -f : f;
      return q;
    }
  }
  return real_slow(num, q, neg, value);
}

template <class T>
TRELVIX_INLINE const char* integer(const char* p, T t, int& value) {
  const char* q = p;
  const bool neg = take_sign(q, t);
  const std::uint64_t limit = neg ? 2147483648ull : 2147483647ull;
  const char* d0 = q;
  std::uint64_t v = 0;
  const int digits = take_digits(q, t, v);
  if (digits == 0) return nullptr;
  if (digits > 19) {
    // Many digits (leading zeros perhaps): again, one at a time.
    v = 0;
    for (const char* r = d0; r < q && v <= limit; ++r) v = v * 10 + std::uint64_t(*r - '0');
  }
  if (v > limit) return nullptr;
  value = neg ? int(-(long long)v) : int(v);
  return q;
}

template <class T>
TRELVIX_INLINE bool next_real(const char*& p, T t, float& value) {
  const char* r = real(skip_blanks(p, t), t, value);
  if (!r) return false;
  p = r;
  return true;
}

template <class T>
TRELVIX_INLINE bool next_int(const char*& p, T t, int& value) {
  const char* r = integer(skip_blanks(p, t), t, value);
  if (!r) return false;
  p = r;
  return true;
}

}  // namespace trelvix::scan
