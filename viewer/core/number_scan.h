// The number scanner's inline core, shared by the syntax layer and the
// reader's inner loops. See model_syntax.h for the rules.
#pragma once

#include <charconv>
#include <cstdint>
#include <system_error>

namespace trelvix::scan {

inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Appends the digits at q to m (m = m * 10^n + their value, wrapping beyond
// 19 digits; the caller looks at the count) and moves q past them. Returns
// their count. (One character at a time: on the numbers of model files this
// beats eight-byte tricks, whose loads and multiplications cost more than
// the short runs' branches.)
inline int take_digits(const char*& q, const char* end, std::uint64_t& m) {
  const char* start = q;
  while (q < end && is_digit(*q)) m = m * 10 + std::uint64_t(*q++ - '0');
  return int(q - start);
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

inline const char* real(const char* p, const char* end, float& value) {
  const char* q = p;
  bool neg = false;
  if (q < end && (*q == '+' || *q == '-')) neg = *q++ == '-';
  const char* num = q;
  std::uint64_t m = 0;
  int digits = take_digits(q, end, m);
  int frac = 0;
  if (q < end && *q == '.') {
    ++q;
    frac = take_digits(q, end, m);
    digits += frac;
  }
  if (digits == 0) return nullptr;
  int exp10 = 0;
  if (q < end && (*q == 'e' || *q == 'E')) {
    const char* r = q + 1;
    bool eneg = false;
    if (r < end && (*r == '+' || *r == '-')) eneg = *r++ == '-';
    if (r < end && is_digit(*r)) {
      int e = 0;
      for (; r < end && is_digit(*r); ++r)
        if (e < 100000) e = e * 10 + (*r - '0');
      exp10 = eneg ? -e : e;
      q = r;
    }
  }
  if (digits <= 19) {
    if (m == 0) {
      value = neg ? -0.0f : 0.0f;
      return q;
    }
    int s = exp10 - frac;
    if (m <= (std::uint64_t(1) << 24) && s >= -10 && s <= 10) {
      float f;
      if (s >= 0) {
        f = float(m) * kPow10f[s];  // exact operands, one correctly rounded product
      } else if (s >= -7) {
        // m / 10^k for k <= 7, from a product in double precision: its error
        // (under 2^-52 relative) is far below the distance of m / 10^k from
        // any single-precision rounding boundary (at least 2^-25 / 10^k
        // relative, and never 0 for m <= 2^24), so rounding it to single
        // precision gives the correctly rounded quotient.
        f = float(double(m) * kInvPow10[-s]);
      } else {
        f = float(m) / kPow10f[-s];  // exact operands, one correctly rounded quotient
      }
      value = neg ? -f : f;
      return q;
    }
  }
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

inline const char* integer(const char* p, const char* end, int& value) {
  const char* q = p;
  bool neg = false;
  if (q < end && (*q == '+' || *q == '-')) neg = *q++ == '-';
  if (q >= end || !is_digit(*q)) return nullptr;
  const std::uint64_t limit = neg ? 2147483648ull : 2147483647ull;
  const char* d0 = q;
  std::uint64_t v = 0;
  if (take_digits(q, end, v) > 19) {
    // Many digits (leading zeros perhaps): again, one at a time.
    v = 0;
    for (const char* r = d0; r < q && v <= limit; ++r) v = v * 10 + std::uint64_t(*r - '0');
  }
  if (v > limit) return nullptr;
  value = neg ? int(-(long long)v) : int(v);
  return q;
}

inline const char* skip_blanks(const char* p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  return p;
}

inline bool next_real(const char*& p, const char* end, float& value) {
  const char* r = real(skip_blanks(p, end), end, value);
  if (!r) return false;
  p = r;
  return true;
}

inline bool next_int(const char*& p, const char* end, int& value) {
  const char* r = integer(skip_blanks(p, end), end, value);
  if (!r) return false;
  p = r;
  return true;
}

}  // namespace trelvix::scan
