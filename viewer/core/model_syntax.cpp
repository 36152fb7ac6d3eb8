#include "model_syntax.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>

namespace trelvix {

// --- lines ------------------------------------------------------------------

namespace {

constexpr std::size_t kFileBuffer = std::size_t(1) << 20;

inline bool is_eol(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// The first LF, CR or NUL in [p, end), or end. Eight bytes at a time: a byte
// equal to one of the three makes the word, xor that byte repeated, hold a
// zero byte, and the lowest flagged byte is the first such one.
const char* find_eol(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      std::uint64_t a = w ^ (ones * '\n');
      std::uint64_t b = w ^ (ones * '\r');
      std::uint64_t m = ((w - ones) & ~w) | ((a - ones) & ~a) | ((b - ones) & ~b);
      m &= highs;
      if (m) return p + (std::countr_zero(m) >> 3);
      p += 8;
    }
  }
  while (p < end && !is_eol(*p)) ++p;
  return p;
}

}  // namespace

LineReader::LineReader(std::string_view bytes)
    : pos_(bytes.data()), end_(bytes.data() + bytes.size()), eof_(true) {}

LineReader::LineReader(std::FILE* file)
    : file_(file), buf_(new (std::nothrow) char[kFileBuffer]), cap_(buf_ ? kFileBuffer : sizeof small_) {
  pos_ = end_ = buf_ ? buf_.get() : small_;
}

LineReader::~LineReader() = default;

// Keeps the unread rest of the buffer (at most one partial line of up to
// kLineMax characters) at its front and reads more behind it. False at the
// end of the file or on a read error.
bool LineReader::refill() {
  if (eof_) return false;
  std::size_t rest = std::size_t(end_ - pos_);
  char* b = buf_ ? buf_.get() : small_;
  if (rest && pos_ != b) std::memmove(b, pos_, rest);
  pos_ = b;
  end_ = b + rest;
  std::size_t n = std::fread(b + rest, 1, cap_ - rest, file_);
  end_ += n;
  if (n == 0) {
    eof_ = true;
    if (std::ferror(file_)) failed_ = true;
    return false;
  }
  return true;
}

bool LineReader::read_line(std::string_view& line) {
  if (pending_cr_) {
    if (pos_ == end_) refill();
    if (pos_ < end_ && *pos_ == '\n') ++pos_;
    pending_cr_ = false;
  }
  for (;;) {
    const char* e = find_eol(pos_, end_);
    if (e != end_) {
      if (long_line_) {
        line = std::string_view(head_, kLineMax);
        long_line_ = false;
      } else {
        line = std::string_view(pos_, std::min<std::size_t>(std::size_t(e - pos_), kLineMax));
      }
      pos_ = e + 1;
      if (*e == '\r') {
        if (pos_ < end_) {
          if (*pos_ == '\n') ++pos_;
        } else {
          pending_cr_ = true;  // decided when the next line is read
        }
      }
      return true;
    }
    // No line end in the buffer: keep the line's significant part and read on.
    if (!long_line_ && std::size_t(end_ - pos_) > kLineMax) {
      std::memcpy(head_, pos_, kLineMax);
      long_line_ = true;
    }
    if (long_line_) pos_ = end_;  // the rest of a long line is dropped
    if (!refill()) break;
  }
  if (long_line_) {
    line = std::string_view(head_, kLineMax);
    long_line_ = false;
  } else {
    line = std::string_view(pos_, std::min<std::size_t>(std::size_t(end_ - pos_), kLineMax));
  }
  pos_ = end_;
  return false;
}

// --- tokens -----------------------------------------------------------------

std::size_t next_token(std::string_view line, std::size_t& pos, Token& token) {
  const std::size_t n = line.size();
  std::size_t len = 0;
  while (pos < n && line[pos] == ' ') ++pos;
  bool quoted = false;
  while (pos < n) {
    char c = line[pos];
    if (!quoted) {
      if (c == ' ' || c == ',') {
        ++pos;
        break;
      }
      ++pos;
      if (c == '\'') {
        quoted = true;
        continue;
      }
    } else {
      ++pos;
      if (c == '\'') {
        if (pos < n && line[pos] == '\'') {
          ++pos;  // two quotes stand for one
        } else {
          if (pos < n) ++pos;  // the closing quote ends the token; what follows it is consumed
          break;
        }
      }
    }
    if (len < kLineMax) token.text[len++] = c;
  }
  token.text[len] = '\0';
  token.size = len;
  return len;
}

// --- numbers ----------------------------------------------------------------

namespace {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr float kPow10f[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

}  // namespace

const char* scan_int(const char* p, const char* end, int& value) {
  const char* q = p;
  bool neg = false;
  if (q < end && (*q == '+' || *q == '-')) neg = *q++ == '-';
  if (q >= end || !is_digit(*q)) return nullptr;
  long long v = 0;
  const long long limit = neg ? -(long long)INT_MIN : INT_MAX;
  bool over = false;
  while (q < end && is_digit(*q)) {
    if (!over) {
      v = v * 10 + (*q - '0');
      if (v > limit) over = true;
    }
    ++q;
  }
  if (over) return nullptr;
  value = int(neg ? -v : v);
  return q;
}

const char* scan_real(const char* p, const char* end, float& value) {
  const char* q = p;
  bool neg = false;
  if (q < end && (*q == '+' || *q == '-')) neg = *q++ == '-';
  const char* num = q;  // the unsigned number text
  std::uint64_t m = 0;  // significant digits, at most 19 of them
  int digits = 0;
  int scale10 = 0;  // value = m * 10^scale10
  bool inexact = false;
  bool any = false;
  for (; q < end && is_digit(*q); ++q) {
    any = true;
    if (m == 0 && *q == '0') continue;
    if (digits < 19) {
      m = m * 10 + std::uint64_t(*q - '0');
      ++digits;
    } else {
      ++scale10;
      inexact = true;
    }
  }
  if (q < end && *q == '.') {
    ++q;
    for (; q < end && is_digit(*q); ++q) {
      any = true;
      if (m == 0 && *q == '0') {
        --scale10;
        continue;
      }
      if (digits < 19) {
        m = m * 10 + std::uint64_t(*q - '0');
        ++digits;
        --scale10;
      } else {
        inexact = true;
      }
    }
  }
  if (!any) return nullptr;
  if (q < end && (*q == 'e' || *q == 'E')) {
    const char* r = q + 1;
    bool eneg = false;
    if (r < end && (*r == '+' || *r == '-')) eneg = *r++ == '-';
    if (r < end && is_digit(*r)) {
      int e = 0;
      for (; r < end && is_digit(*r); ++r)
        if (e < 100000) e = e * 10 + (*r - '0');
      scale10 += eneg ? -e : e;
      q = r;
    }
  }
  if (m == 0) {
    value = neg ? -0.0f : 0.0f;
    return q;
  }
  // Exact operands, one correctly rounded operation.
  if (!inexact && m <= (std::uint64_t(1) << 24) && scale10 >= -10 && scale10 <= 10) {
    float f = float(m);
    f = scale10 >= 0 ? f * kPow10f[scale10] : f / kPow10f[-scale10];
    value = neg ? -f : f;
    return q;
  }
  float f = 0.0f;
  auto r = std::from_chars(num, q, f, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    if (digits + scale10 > 0) return nullptr;  // beyond single precision
    f = 0.0f;                                  // too small: rounds to zero
  } else if (r.ec != std::errc() || r.ptr != q) {
    return nullptr;  // not expected for the text scanned above
  }
  value = neg ? -f : f;
  return q;
}

bool token_int(const Token& t, int& value) { return scan_int(t.text, t.text + t.size, value) != nullptr; }

bool token_real(const Token& t, float& value) { return scan_real(t.text, t.text + t.size, value) != nullptr; }

bool scan_next_int(const char*& p, const char* end, int& value) {
  const char* q = p;
  while (q < end && (*q == ' ' || *q == '\t')) ++q;
  const char* r = scan_int(q, end, value);
  if (!r) return false;
  p = r;
  return true;
}

bool scan_next_real(const char*& p, const char* end, float& value) {
  const char* q = p;
  while (q < end && (*q == ' ' || *q == '\t')) ++q;
  const char* r = scan_real(q, end, value);
  if (!r) return false;
  p = r;
  return true;
}

std::string_view text_operand(std::string_view line) {
  std::size_t i = 0, n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < n && blank(line[i])) ++i;
  while (i < n && !blank(line[i])) ++i;
  while (i < n && blank(line[i])) ++i;
  return line.substr(i);
}

}  // namespace trelvix
