#include "model_syntax.h"

#include "number_scan.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>

namespace trelvix {

// --- lines ------------------------------------------------------------------

// Sixteen bytes at a time where SSE2 is there; else eight at a time: a byte
// equal to one of the three makes the word, xor that byte repeated, hold a
// zero byte, and the lowest flagged byte is the first such one.
const char* find_line_end(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), nul = _mm_setzero_si128();
  while (end - p >= 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, nul));
    unsigned bits = unsigned(_mm_movemask_epi8(m));
    if (bits) return p + std::countr_zero(bits);
    p += 16;
  }
#endif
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
  while (p < end && !is_line_end(*p)) ++p;
  return p;
}

LineReader::LineReader(std::string_view bytes)
    : pos_(bytes.data()), end_(bytes.data() + bytes.size()), eof_(true) {}

// The file buffer has kLinePad bytes behind its capacity: a NUL after the
// last line, and bytes that may be read.
LineReader::LineReader(std::FILE* file, std::size_t buffer_bytes)
    : file_(file), cap_(std::clamp<std::size_t>(buffer_bytes, 2 * kLineMax + 2, std::size_t(1) << 30)) {
  if (cap_ > sizeof small_ - kLinePad) buf_.reset(new (std::nothrow) char[cap_ + kLinePad]());
  if (!buf_) cap_ = std::min(cap_, sizeof small_ - kLinePad);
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

// The line of `size` characters at `begin` (in the buffer or in memory),
// followed by a line end character: the one that ended it where there is
// one; else a NUL put there (in the file buffer, over the dropped rest of a
// long line or behind the last line) or behind a copy in head_ (bytes in
// memory are not written; a line in memory too near their end is copied
// too, for the bytes that may be read behind it).
std::string_view LineReader::ended(const char* begin, std::size_t size) {
  const char* after = begin + size;
  if (after < end_ && is_line_end(*after) && (file_ || std::size_t(end_ - after) >= kLinePad)) return {begin, size};
  if (file_) {
    const_cast<char*>(after)[0] = '\0';  // the buffer's own bytes
    return {begin, size};
  }
  std::memcpy(head_, begin, size);
  head_[size] = '\0';
  return {head_, size};
}

bool LineReader::read_line(std::string_view& line) {
  if (pending_end_) {
    if (pos_ == end_) refill();
    if (pos_ < end_ && continues_line_end(pending_end_, *pos_)) ++pos_;
    pending_end_ = 0;
  }
  for (;;) {
    const char* e = find_line_end(pos_, end_);
    if (e != end_) {
      if (long_line_) {
        line = std::string_view(head_, kLineMax);
        long_line_ = false;
      } else if (std::size_t(e - pos_) <= kLineMax && (file_ || std::size_t(end_ - e) >= kLinePad)) {
        line = std::string_view(pos_, std::size_t(e - pos_));
      } else {
        line = ended(pos_, std::min<std::size_t>(std::size_t(e - pos_), kLineMax));
      }
      pos_ = e + 1;
      if (pos_ < end_) {
        if (continues_line_end(*e, *pos_)) ++pos_;
      } else {
        pending_end_ = *e;  // decided when the next line is read
      }
      return true;
    }
    // No line end in the buffer: keep the line's significant part and read on.
    if (!long_line_ && std::size_t(end_ - pos_) > kLineMax) {
      std::memcpy(head_, pos_, kLineMax);
      head_[kLineMax] = '\0';
      long_line_ = true;
    }
    if (long_line_) pos_ = end_;  // the rest of a long line is dropped
    if (!refill()) break;
  }
  if (long_line_) {
    line = std::string_view(head_, kLineMax);
    long_line_ = false;
  } else {
    line = ended(pos_, std::min<std::size_t>(std::size_t(end_ - pos_), kLineMax));
  }
  pos_ = end_;
  return false;
}

// --- tokens -----------------------------------------------------------------

std::size_t next_token(std::string_view line, std::size_t& pos, Token& token) {
  const std::size_t n = line.size();
  std::size_t len = 0;
  while (pos < n && line[pos] == ' ') ++pos;
  // Most tokens hold no quote: they run to a blank, a comma or the end.
  const std::size_t start = pos;
  std::size_t stop = pos;
  while (stop < n && line[stop] != ' ' && line[stop] != ',' && line[stop] != '\'') ++stop;
  if (stop == n || line[stop] != '\'') {
    len = std::min(stop - start, kLineMax);
    std::memcpy(token.text, line.data() + start, len);
    token.text[len] = '\0';
    token.size = len;
    pos = stop < n ? stop + 1 : stop;  // the blank or comma that ended it is consumed
    return len;
  }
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
scan::Bounded plain(const char* end) { return {end}; }
scan::Bounded of_token(const Token& t) { return {t.text + t.size}; }
}  // namespace

const char* scan_int(const char* p, const char* end, int& value) { return scan::integer(p, plain(end), value); }

const char* scan_real(const char* p, const char* end, float& value) { return scan::real(p, plain(end), value); }

bool token_int(const Token& t, int& value) { return scan::integer(t.text, of_token(t), value) != nullptr; }

bool token_real(const Token& t, float& value) { return scan::real(t.text, of_token(t), value) != nullptr; }

bool scan_next_int(const char*& p, const char* end, int& value) { return scan::next_int(p, plain(end), value); }

bool scan_next_real(const char*& p, const char* end, float& value) { return scan::next_real(p, plain(end), value); }

std::string_view text_operand(std::string_view line) {
  std::size_t i = 0, n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < n && blank(line[i])) ++i;
  while (i < n && !blank(line[i])) ++i;
  while (i < n && blank(line[i])) ++i;
  return line.substr(i);
}

}  // namespace trelvix
