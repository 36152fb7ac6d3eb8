// Writing edits: one value to the characters of its field. See edit.h
// for the rules.
//
// Rounding is exact. The common case, a result of at most 19 digits whose
// scaling by a power of ten fits 128-bit integers (every float under the
// programs' edits), is computed in integers: x = m * 2^e times 10^q is
// m * 5^q shifted, or m shifted and divided by 5^-q, and the remainder
// decides the rounding, an exact half rounding away from zero.
//
// Otherwise the digits come from std::to_chars with an explicit precision,
// which rounds the exact binary value correctly but resolves an exact
// decimal tie to even. Ties are recognised exactly from the value's binary
// form (below); a tie is then written with one digit more, which is exact
// (a 5), and rounded up by hand.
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

void stars(std::string& out, int w) { out.append(w > 0 ? static_cast<std::size_t>(w) : 1u, '*'); }

// |x| = m * 2^e with m odd (x finite, nonzero).
void decompose(double ax, std::uint64_t& m, int& e) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(ax);
  const int be = static_cast<int>((bits >> 52) & 0x7ff);
  m = bits & ((std::uint64_t{1} << 52) - 1);
  if (be == 0) {
    e = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    e = be - 1075;
  }
  const int tz = std::countr_zero(m);
  m >>= tz;
  e += tz;
}

// True when rounding |x| to p fraction digits (p >= 0) meets an exact tie:
// x * 10^p = m * 5^p * 2^(e+p) has fraction 1/2 exactly when e + p == -1.
bool tie_fixed(double ax, int p) {
  if (ax == 0) return false;
  std::uint64_t m;
  int e;
  decompose(ax, m, e);
  return e == -(p + 1);
}

// True when rounding |x| to s significant digits meets an exact tie. A
// tie at fraction position q (q digits after the point, negative for
// positions left of it) needs x * 10^q = T / 2 with T odd, which fixes
// q = -1 - e and T = m * 5^q (q >= 0) or m / 5^-q (q < 0, exact). The tie
// is at the s-th significant digit when the integer below x * 10^q has s
// digits, that is when 2 * 10^(s-1) < T < 2 * 10^s.
bool tie_sig(double ax, int s) {
  if (ax == 0) return false;
  std::uint64_t m;
  int e;
  decompose(ax, m, e);
  using u128 = unsigned __int128;
  u128 lo = 2, hi = 20;  // 2 * 10^(s-1), 2 * 10^s
  for (int i = 1; i < s; ++i) {
    lo *= 10;
    hi *= 10;
  }
  const int q = -1 - e;
  u128 t = m;
  if (q >= 0) {
    for (int i = 0; i < q; ++i) {
      t *= 5;
      if (t >= hi) return false;
    }
  } else {
    const int r = -q;
    if (r > 22) return false;  // 5^23 exceeds any 53-bit m
    std::uint64_t p5 = 1;
    for (int i = 0; i < r; ++i) p5 *= 5;
    if (m % p5 != 0) return false;
    t = m / p5;
  }
  return t > lo && t < hi;
}

using u128 = unsigned __int128;

constexpr std::array<u128, 56> kPow5 = [] {
  std::array<u128, 56> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
  return t;
}();

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
  std::array<std::uint64_t, 20> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
  return t;
}();

int bitlen(u128 v) {
  const auto hi = static_cast<std::uint64_t>(v >> 64);
  return hi ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// n = round(m * 2^e * 10^q), an exact half rounding up, when that can be
// computed in 128 bits and n < 2^64; false otherwise.
bool scaled_round(std::uint64_t m, int e, int q, std::uint64_t& n) {
  u128 res;
  if (q >= 0) {
    if (q >= static_cast<int>(kPow5.size()) || bitlen(m) + bitlen(kPow5[static_cast<std::size_t>(q)]) > 127)
      return false;
    const u128 a = m * kPow5[static_cast<std::size_t>(q)];
    const int sh = e + q;
    if (sh >= 0) {
      if (bitlen(a) + sh > 64) return false;
      n = static_cast<std::uint64_t>(a << sh);
      return true;
    }
    if (-sh >= 128) {  // a < 2^127, below one half
      n = 0;
      return true;
    }
    const u128 half = u128{1} << (-sh - 1);
    const u128 rem = a & ((half << 1) - 1);
    res = (a >> -sh) + (rem >= half ? 1 : 0);
  } else {
    const int r = -q;
    if (r >= static_cast<int>(kPow5.size())) return false;
    const u128 p5 = kPow5[static_cast<std::size_t>(r)];
    // m * 2^e / 10^r = m * 2^(e-r) / 5^r
    const int sh = e - r;
    u128 num, den;
    if (sh >= 0) {
      if (bitlen(m) + sh > 127) return false;
      num = u128{m} << sh;
      den = p5;
    } else {
      if (bitlen(p5) - sh > 126) return false;
      num = m;
      den = p5 << -sh;
    }
    const u128 quo = num / den;
    const u128 rem = num - quo * den;
    res = quo + (2 * rem >= den ? 1 : 0);
  }
  if (res >> 64) return false;
  n = static_cast<std::uint64_t>(res);
  return true;
}

// Writes the `s` decimal digits of n (leading zeros included).
void put_digits(std::uint64_t n, int s, char* dig) {
  for (int i = s - 1; i >= 0; --i) {
    dig[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
}

// round_sig in integers; false when out of its range.
bool round_sig_fast(double ax, int s, char* dig, int& x) {
  if (s > 19) return false;
  std::uint64_t m;
  int e;
  decompose(ax, m, e);
  const int b = e + bitlen(m) - 1;  // 2^b <= ax < 2^(b+1)
  // floor(b log10 2) is X or X - 1.
  int xe = static_cast<int>(std::floor(b * 0.30102999566398120));
  for (int tries = 0; tries < 2; ++tries, ++xe) {
    std::uint64_t n;
    if (!scaled_round(m, e, s - 1 - xe, n)) return false;
    if (n > kPow10[static_cast<std::size_t>(s)]) continue;  // X is xe + 1
    if (n == kPow10[static_cast<std::size_t>(s)]) {         // rounded up to a power of ten
      n = kPow10[static_cast<std::size_t>(s - 1)];
      ++xe;
    }
    put_digits(n, s, dig);
    x = xe;
    return true;
  }
  return false;
}

// Adds one to the decimal digits [b, e); true when they were all nines
// (they are then all zeros and the carry goes out).
bool increment(char* b, char* e) {
  while (e > b) {
    --e;
    if (*e != '9') {
      ++*e;
      return false;
    }
    *e = '0';
  }
  return true;
}

// The exact decimal expansion of |x|: integer digits (at least "0") and
// fraction digits (none when x is an integer). Slow; for rare cases.
struct Exact {
  std::string digits;  // integer digits followed by fraction digits
  int int_len = 0;
};
Exact exact_of(double ax) {
  Exact ex;
  int prec = 0;
  if (ax != 0) {
    std::uint64_t m;
    int e;
    decompose(ax, m, e);
    prec = e < 0 ? -e : 0;
  }
  std::string buf(1400, '\0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), ax, std::chars_format::fixed, prec);
  buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
  const auto dot = buf.find('.');
  ex.int_len = static_cast<int>(dot == std::string::npos ? buf.size() : dot);
  if (dot != std::string::npos) buf.erase(dot, 1);
  ex.digits = std::move(buf);
  return ex;
}

// Significant digits: |x| (> 0, finite) rounded to s digits, ties away
// from zero. Writes the s digits to `dig` and returns the decimal exponent
// X of the rounded value (d0.d1d2... * 10^X). 1 <= s <= 40.
int round_sig(double ax, int s, char* dig) {
  int fx;
  if (round_sig_fast(ax, s, dig, fx)) return fx;
  if (s > 36) {  // beyond the tie test's integers: from the exact expansion
    const Exact ex = exact_of(ax);
    const std::size_t first = ex.digits.find_first_not_of('0');
    const std::string_view sig = std::string_view(ex.digits).substr(first);
    const std::size_t have = std::min(sig.size(), static_cast<std::size_t>(s));
    std::memcpy(dig, sig.data(), have);
    std::memset(dig + have, '0', static_cast<std::size_t>(s) - have);
    int x = ex.int_len - 1 - static_cast<int>(first);
    if (sig.size() > have && sig[have] >= '5' && increment(dig, dig + s)) {
      dig[0] = '1';
      ++x;
    }
    return x;
  }
  const bool tie = tie_sig(ax, s);
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, tie ? s : s - 1);
  const char* p = buf;
  dig[0] = *p++;
  if (s > 1 || tie) ++p;  // the point
  std::memcpy(dig + 1, p, static_cast<std::size_t>(s - 1));
  p += s - 1;
  if (tie) ++p;  // the 5
  ++p;           // 'e'
  const bool eneg = *p++ == '-';
  int x = 0;
  for (; p < r.ptr; ++p) x = x * 10 + (*p - '0');
  if (eneg) x = -x;
  if (tie && increment(dig, dig + s)) {
    dig[0] = '1';
    ++x;
  }
  return x;
}

// The digits of round(|x| * 10^p) (ties away), without leading zeros;
// empty for zero. `n` receives the count. The caller has checked that the
// result is not absurdly long (see min_int_digits).
void round_fixed(double ax, int p, std::string& tmp, const char*& digits, int& n) {
  if (ax == 0) {
    digits = "";
    n = 0;
    return;
  }
  if (p >= 0) {
    std::uint64_t m, nn;
    int be;
    decompose(ax, m, be);
    if (scaled_round(m, be, p, nn)) {
      tmp.resize(24);
      char* end = tmp.data() + 24;
      char* b = end;
      while (nn != 0) {
        *--b = static_cast<char>('0' + nn % 10);
        nn /= 10;
      }
      digits = b;
      n = static_cast<int>(end - b);
      return;
    }
    const bool tie = tie_fixed(ax, p);
    const int q = tie ? p + 1 : p;
    // Integer digits at most 309, and room for a carry in front.
    tmp.resize(static_cast<std::size_t>(q) + 320);
    char* b = tmp.data() + 1;
    const auto r = std::to_chars(b, tmp.data() + tmp.size(), ax, std::chars_format::fixed, q);
    char* e = r.ptr;
    if (q > 0) {  // drop the point
      char* dot = e - q - 1;
      std::memmove(dot, dot + 1, static_cast<std::size_t>(q));
      --e;
    }
    if (tie) {
      --e;  // the 5
      if (increment(b, e)) *--b = '1';
    }
    while (b < e && *b == '0') ++b;
    digits = b;
    n = static_cast<int>(e - b);
    return;
  }
  // Rounding left of the point: from the exact expansion.
  Exact ex = exact_of(ax);
  const int keep = ex.int_len + p;  // integer digits kept
  std::string res;
  if (keep >= 0) {
    res = ex.digits.substr(0, static_cast<std::size_t>(keep));
    const char next = static_cast<std::size_t>(keep) < ex.digits.size() ? ex.digits[static_cast<std::size_t>(keep)] : '0';
    if (next >= '5') {
      int i = keep - 1;
      for (; i >= 0 && res[static_cast<std::size_t>(i)] == '9'; --i) res[static_cast<std::size_t>(i)] = '0';
      if (i < 0)
        res.insert(res.begin(), '1');
      else
        ++res[static_cast<std::size_t>(i)];
    }
  }
  const auto first = res.find_first_not_of('0');
  tmp = first == std::string::npos ? std::string() : res.substr(first);
  digits = tmp.data();
  n = static_cast<int>(tmp.size());
}

// A lower bound on the number of integer digits of |x| (x != 0).
int min_int_digits(double ax) {
  if (ax < 1) return 0;
  const int b = std::ilogb(ax);  // ax >= 2^b
  return static_cast<int>(b * 0.30102999566398114) + 1;
}

// E, the sign and two digits; beyond 99, the sign and three digits. With
// `three_digits_always`, E, the sign and three digits.
void append_exponent(int ex, bool three_digits_always, char*& p) {
  const int a = ex < 0 ? -ex : ex;
  if (three_digits_always) {
    *p++ = 'E';
    *p++ = ex < 0 ? '-' : '+';
    *p++ = static_cast<char>('0' + a / 100);
    *p++ = static_cast<char>('0' + a / 10 % 10);
    *p++ = static_cast<char>('0' + a % 10);
  } else if (a <= 99) {
    *p++ = 'E';
    *p++ = ex < 0 ? '-' : '+';
    *p++ = static_cast<char>('0' + a / 10);
    *p++ = static_cast<char>('0' + a % 10);
  } else {  // three digits take the letter's place
    *p++ = ex < 0 ? '-' : '+';
    *p++ = static_cast<char>('0' + a / 100);
    *p++ = static_cast<char>('0' + a / 10 % 10);
    *p++ = static_cast<char>('0' + a % 10);
  }
}

// The E form from rounded digits: dig holds s digits (all '0' for zero)
// and x is the decimal exponent of the rounded value (0 for zero). k is the
// scale factor: k digits before the point when k > 0 (s = d + 1), else 0.,
// -k zeros and the s = d + k digits. False, with nothing written, when the
// field is too narrow.
bool emit_e(std::string& out, bool neg, bool zero, const char* dig, int s, int x, int w, int k, bool exp3) {
  const int ex = zero ? 0 : x + 1 - k;
  if (ex > 999 || ex < -999) return false;
  char buf[160];
  char* p = buf;
  bool lead_zero = false;
  if (k > 0) {
    std::memcpy(p, dig, static_cast<std::size_t>(k));
    p += k;
    *p++ = '.';
    std::memcpy(p, dig + k, static_cast<std::size_t>(s - k));
    p += s - k;
  } else {
    lead_zero = true;
    *p++ = '.';
    for (int i = 0; i < -k; ++i) *p++ = '0';
    std::memcpy(p, dig, static_cast<std::size_t>(s));
    p += s;
  }
  append_exponent(ex, exp3, p);
  const int body = static_cast<int>(p - buf);
  int need = body + (neg ? 1 : 0);
  if (w > 0 && need > w) return false;
  const bool put_zero = lead_zero && (w == 0 || need < w);
  if (put_zero) ++need;
  if (w > need) out.append(static_cast<std::size_t>(w - need), ' ');
  if (neg) out.push_back('-');
  if (put_zero) out.push_back('0');
  out.append(buf, static_cast<std::size_t>(body));
  return true;
}

// The F form from digits of the rounded, scaled value: digits (n of them,
// no leading zeros, none for zero) stand for N / 10^d. False, with nothing
// written, when the field is too narrow.
bool emit_f(std::string& out, bool neg, const char* digits, int n, int w, int d) {
  const int ilen = n > d ? n - d : 0;
  int need = (neg ? 1 : 0) + ilen + 1 + d;
  bool put_zero = false;
  if (ilen == 0) {
    if (d == 0) {
      put_zero = true;  // "0." needs its zero
      ++need;
    } else if (w == 0 || need < w) {
      put_zero = true;
      ++need;
    }
  }
  if (w > 0 && need > w) return false;
  if (w > need) out.append(static_cast<std::size_t>(w - need), ' ');
  if (neg) out.push_back('-');
  if (put_zero) out.push_back('0');
  out.append(digits, static_cast<std::size_t>(ilen));
  out.push_back('.');
  if (n < d) {
    out.append(static_cast<std::size_t>(d - n), '0');
    out.append(digits, static_cast<std::size_t>(n));
  } else {
    out.append(digits + ilen, static_cast<std::size_t>(d));
  }
  return true;
}

bool negative(double v) { return v < 0; }  // -0.0 is written without a sign

// Gw.d and the free-format forms: round to d significant digits; F form
// with `tail` blanks when 0.1 <= rounded < 10^d, else the E form given by
// (ed, ek, exp3) in w columns. `free`: zero takes the E form.
void put_g_like(std::string& out, double v, int w, int d, int tail, int ed, int ek, bool exp3, bool free) {
  if (!std::isfinite(v)) {
    stars(out, w);
    return;
  }
  const bool neg = negative(v);
  const double ax = std::fabs(v);
  const int fw = w - tail;
  if (ax == 0) {
    if (fw < 1) {
      stars(out, w);
      return;
    }
    if (free) {
      char zeros[64];
      std::memset(zeros, '0', sizeof zeros);
      if (!emit_e(out, false, true, zeros, ed + (ek > 0 ? 1 : ek), 0, w, ek, exp3)) stars(out, w);
      return;
    }
    if (emit_f(out, false, "", 0, fw, d - 1))
      out.append(static_cast<std::size_t>(tail), ' ');
    else
      stars(out, w);
    return;
  }
  char dig[48];
  const int x = round_sig(ax, d, dig);
  if (x >= -1 && x <= d - 1 && fw >= 1) {
    // F(w-tail).(d-1-x): the same d digits (the first nonzero), the point
    // after digit x+1.
    if (emit_f(out, neg, dig, d, fw, d - 1 - x))
      out.append(static_cast<std::size_t>(tail), ' ');
    else
      stars(out, w);
    return;
  }
  const int s = ek > 0 ? ed + 1 : ed + ek;
  if (s < 1 || (ek > 0 && ek >= ed + 2)) {
    stars(out, w);
    return;
  }
  char edig[48];
  const char* ed_digits = dig;
  int ex = x;
  if (s != d) {
    ex = round_sig(ax, s, edig);
    ed_digits = edig;
  }
  if (!emit_e(out, neg, false, ed_digits, s, ex, w, ek, exp3)) stars(out, w);
}

}  // namespace

void put_int(std::string& out, std::int32_t v, int w) {
  char buf[16];
  char* e = buf + sizeof buf;
  char* p = e;
  std::uint32_t a = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  do {
    *--p = static_cast<char>('0' + a % 10);
    a /= 10;
  } while (a != 0);
  if (v < 0) *--p = '-';
  const int n = static_cast<int>(e - p);
  if (w > 0) {
    if (n > w) {
      stars(out, w);
      return;
    }
    out.append(static_cast<std::size_t>(w - n), ' ');
  }
  out.append(p, static_cast<std::size_t>(n));
}

void put_f(std::string& out, double v, int w, int d, int k) {
  if (!std::isfinite(v) || d < 0) {
    stars(out, w);
    return;
  }
  const bool neg = negative(v);
  const double ax = std::fabs(v);
  if (w > 0 && ax != 0 && min_int_digits(ax) + k > w) {
    stars(out, w);
    return;
  }
  thread_local std::string tmp;
  const char* digits;
  int n;
  round_fixed(ax, d + k, tmp, digits, n);
  if (!emit_f(out, neg, digits, n, w, d)) stars(out, w);
}

void put_e(std::string& out, double v, int w, int d, int k) {
  const int s = k > 0 ? d + 1 : d + k;  // significant digits
  if (!std::isfinite(v) || d < 0 || k <= -d || k >= d + 2 || s > 40) {
    stars(out, w);
    return;
  }
  const double ax = std::fabs(v);
  char dig[48];
  bool ok;
  if (ax == 0) {
    std::memset(dig, '0', static_cast<std::size_t>(s));
    ok = emit_e(out, false, true, dig, s, 0, w, k, false);
  } else {
    const int x = round_sig(ax, s, dig);
    ok = emit_e(out, negative(v), false, dig, s, x, w, k, false);
  }
  if (!ok) stars(out, w);
}

void put_g(std::string& out, double v, int w, int d, int k) {
  if (d <= 0 || d > 40) {
    put_e(out, v, w, d, k);
    return;
  }
  put_g_like(out, v, w, d, 4, d, k, false, false);
}

void put_free_real(std::string& out, float v) { put_g_like(out, v, 15, 7, 4, 7, 1, false, true); }

void put_free_double(std::string& out, double v) { put_g_like(out, v, 24, 15, 5, 15, 1, true, true); }

}  // namespace tio::edit
