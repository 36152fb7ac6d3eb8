// Free-format reading: the values of one read statement taken from its
// lines (separators, repeat counts, delimited texts, the slash).

#include "edit.h"
#include "tio_free.h"

namespace tio::detail {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// ------------------------------------------------ free-format reading

// Splits the lines of a read into values.
class FreeScanner {
 public:
  enum class Tok { Value, Empty, Slash, Eof, Malformed };

  FreeScanner(LineIn src) : src_(src) {}

  // The first line of the read; false at the end of the file.
  bool start() { return fetch(); }

  // The next value for one target.
  Tok next(std::string_view& v, bool& quoted) {
    if (rep_left_ > 0) {
      --rep_left_;
      v = rep_text_;
      quoted = rep_quoted_;
      return rep_empty_ ? Tok::Empty : Tok::Value;
    }
    for (;;) {
      while (p_ < line_.size() && is_blank(line_[p_])) ++p_;
      if (p_ == line_.size()) {
        if (!fetch()) return Tok::Eof;
        continue;
      }
      const char c = line_[p_];
      if (c == ',') {
        ++p_;
        if (after_value_) {
          after_value_ = false;
          continue;
        }
        return Tok::Empty;
      }
      if (c == '/') return Tok::Slash;
      break;
    }
    after_value_ = true;
    // A repeat count: digits and '*'.
    std::size_t q = p_;
    std::int64_t r = 0;
    bool big = false;
    while (q < line_.size() && line_[q] >= '0' && line_[q] <= '9') {
      r = r * 10 + (line_[q] - '0');
      if (r > 2147483647) big = true, r = 2147483647;
      ++q;
    }
    std::int64_t count = 1;
    if (q > p_ && q < line_.size() && line_[q] == '*') {
      if (big || r == 0) return Tok::Malformed;
      count = r;
      p_ = q + 1;
      if (p_ == line_.size() || is_blank(line_[p_]) || line_[p_] == ',' || line_[p_] == '/') {
        rep_left_ = count - 1;
        rep_empty_ = true;
        return Tok::Empty;
      }
    }
    bool ok = true;
    if (line_[p_] == '\'' || line_[p_] == '"') {
      ok = delimited(v);
      quoted = true;
    } else {
      const std::size_t b = p_;
      while (p_ < line_.size() && !is_blank(line_[p_]) && line_[p_] != ',' && line_[p_] != '/') ++p_;
      v = line_.substr(b, p_ - b);
      quoted = false;
    }
    if (!ok) return Tok::Eof;
    if (count > 1) {
      rep_left_ = count - 1;
      rep_empty_ = false;
      // The value outlives its line only when it was copied.
      rep_store_.assign(v);
      rep_text_ = rep_store_;
      rep_quoted_ = quoted;
      v = rep_text_;
    }
    return Tok::Value;
  }

 private:
  LineIn src_;
  std::string_view line_;
  std::size_t p_ = 0;
  bool after_value_ = false;
  std::int64_t rep_left_ = 0;
  bool rep_empty_ = false;
  bool rep_quoted_ = false;
  std::string_view rep_text_;
  std::string rep_store_;
  std::string text_;

  bool fetch() {
    if (!src_.next(src_.ctx, line_)) return false;
    p_ = 0;
    return true;
  }

  // A text in apostrophes or quotation marks; a doubled delimiter stands
  // for one; the text may run on over line ends.
  bool delimited(std::string_view& v) {
    const char q = line_[p_++];
    text_.clear();
    for (;;) {
      if (p_ == line_.size()) {
        if (!fetch()) return false;
        continue;
      }
      const char c = line_[p_++];
      if (c == q) {
        if (p_ < line_.size() && line_[p_] == q) {
          text_.push_back(q);
          ++p_;
          continue;
        }
        break;
      }
      text_.push_back(c);
    }
    v = text_;
    return true;
  }
};

}  // namespace

namespace {

// The values of one read for `n` targets in turn; `put(k, v, quoted)`
// stores the k-th value and returns Done, or the failure that ends the
// read.
template <class Put>
FreeEnd read_values(LineIn src, std::size_t n, Put put) {
  FreeScanner sc(src);
  if (!sc.start()) return FreeEnd::Eof;
  for (std::size_t k = 0; k < n; ++k) {
    std::string_view v;
    bool quoted = false;
    switch (sc.next(v, quoted)) {
      case FreeScanner::Tok::Eof:
        return FreeEnd::Eof;
      case FreeScanner::Tok::Slash:
        return FreeEnd::Done;
      case FreeScanner::Tok::Malformed:
        return FreeEnd::Malformed;
      case FreeScanner::Tok::Empty:
        continue;
      case FreeScanner::Tok::Value:
        break;
    }
    const FreeEnd r = put(k, v, quoted);
    if (r != FreeEnd::Done) return r;
  }
  return FreeEnd::Done;
}

}  // namespace

FreeEnd read_free_lines(LineIn src, const std::vector<Target>& t) {
  return read_values(src, t.size(), [&](std::size_t k, std::string_view v, bool quoted) {
    const Target& tg = t[k];
    switch (tg.kind) {
      case Target::Kind::Int: {
        std::int32_t x;
        if (quoted || !edit::get_int_free(v, x)) return FreeEnd::BadInt;
        *static_cast<int*>(tg.p) = x;
        break;
      }
      case Target::Kind::Real: {
        float x;
        if (quoted || !edit::get_real_free(v, x)) return FreeEnd::BadReal;
        *static_cast<float*>(tg.p) = x;
        break;
      }
      case Target::Kind::Double: {
        double x;
        if (quoted || !edit::get_double_free(v, x)) return FreeEnd::BadReal;
        *static_cast<double*>(tg.p) = x;
        break;
      }
      case Target::Kind::Text:
        assign_text(tg, v);
        break;
    }
    return FreeEnd::Done;
  });
}

FreeEnd read_free_reals(LineIn src, std::span<float> xs) {
  return read_values(src, xs.size(), [&](std::size_t k, std::string_view v, bool quoted) {
    float x;
    if (quoted || !edit::get_real_free(v, x)) return FreeEnd::BadReal;
    xs[k] = x;
    return FreeEnd::Done;
  });
}

}  // namespace tio::detail
