// The lexical layer of the graphics model file: lines, tokens and numbers.
//
// Lines end at LF, CR, CR LF or NUL; 255 characters of a line count.
// Tokens are separated by blanks and commas (TAB is an ordinary character),
// with single-quoted text. Numbers are scanned by our own scanner,
// independent of the locale: a sign, digits, a decimal point and fraction
// and an exponent; no inf, nan or hexadecimal forms; decimal text goes
// straight to single precision, correctly rounded.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

namespace trelvix {

inline constexpr std::size_t kLineMax = 255;  // significant characters of a line
inline constexpr std::size_t kLinePad = 4;    // readable bytes from a line's end on

// Reads lines from a file or from bytes in memory. A returned line is valid
// until the next call, and is followed in memory by a line end character
// (LF, CR or NUL; not part of it), at which a scan of its text can stop
// without counting characters; kLinePad bytes from there on may be read,
// so that a scan may read a few bytes at a time.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes);
  // A file is read through a buffer of `buffer_bytes` (at least 512; a
  // small one serves tests and fuzzing, which then see lines across its
  // refills); the file is not closed here.
  static constexpr std::size_t kFileBuffer = std::size_t(1) << 20;
  explicit LineReader(std::FILE* file, std::size_t buffer_bytes = kFileBuffer);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, at most kLineMax characters. True when a line end
  // closed it; false at the end of the input, when `line` holds what was
  // left (possibly nothing): a last line without a line end.
  bool read_line(std::string_view& line);
  // True when the file could not be read (a read error, not its end).
  bool failed() const { return failed_; }

 private:
  bool refill();
  std::string_view ended(const char* begin, std::size_t size);

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buf_;  // a large buffer when one can be had
  char small_[4096 + kLinePad] = {};  // else this one
  std::size_t cap_ = 0;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  bool eof_ = false;
  bool failed_ = false;
  char pending_end_ = 0;  // the last line's end character, when the byte after it is not read yet
  bool long_line_ = false;   // inside a line longer than kLineMax
  // The significant part of a long line, or a copy of a line in memory too
  // near the end of the bytes, each ended by a NUL.
  char head_[kLineMax + kLinePad] = {};
};

// The line-end rule, the one place that says where lines end and begin:
// a line ends at an LF, a CR or a NUL; an LF directly after a CR belongs to
// that CR's line end, so CR LF ends one line, not two.
//
// Whether c ends a line.
inline bool is_line_end(char c) { return c == '\n' || c == '\r' || c == '\0'; }
// Whether `next`, the byte after the line end character `end`, belongs to
// the same line end.
inline bool continues_line_end(char end, char next) { return end == '\r' && next == '\n'; }
// Whether a line begins at the byte `c` that follows the byte `before`.
inline bool begins_line(char before, char c) { return is_line_end(before) && !continues_line_end(before, c); }

// The first line end character in [p, end), or end.
const char* find_line_end(const char* p, const char* end);

// One token of a line (quotes resolved).
struct Token {
  char text[kLineMax + 1];
  std::size_t size = 0;
  std::string_view view() const { return {text, size}; }
};

// Takes the token of `line` that starts at `pos` and moves `pos` past it
// and the blank or comma that ended it. Returns the token's length; 0 for
// no token or an empty one (both count as missing).
std::size_t next_token(std::string_view line, std::size_t& pos, Token& token);

// Number scanners. Each reads a number that begins exactly at `p` (nothing
// is skipped) and stops at the first character that cannot continue it.
// They return the position after the number, or nullptr when the text does
// not begin with a number or its value does not fit (an integer outside the
// int range, a real beyond single precision; a real too small for single
// precision reads as zero).
const char* scan_int(const char* p, const char* end, int& value);
const char* scan_real(const char* p, const char* end, float& value);

// A whole token read as a number: it must begin with one; what follows the
// number is ignored.
bool token_int(const Token& t, int& value);
bool token_real(const Token& t, float& value);

// Scanning from running text: blanks and TABs before the number are
// skipped (a comma is not). On success `p` moves past the number.
bool scan_next_int(const char*& p, const char* end, int& value);
bool scan_next_real(const char*& p, const char* end, float& value);

// The text operand of MESSAGE, MESSAGE2 and SCALELABEL: what follows the
// line's first word (delimited by blanks or TABs), blanks and TABs before it
// skipped, to the end of the line.
std::string_view text_operand(std::string_view line);

}  // namespace trelvix
