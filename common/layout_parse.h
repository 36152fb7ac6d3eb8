// The parser of layout texts such as "(' NSEG = ',I3)".
//
// One parser serves the build and the run: `tio::Layout`'s consteval
// constructor runs it on every layout literal (a layout the parser refuses
// does not compile), and the run time parses the same text with it into
// the compact list of edits that the interpreters walk. The parser writes
// what it finds into a sink: at build time a sink that only counts, at run
// time one that keeps the edits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tio::detail {

enum class Op : std::uint8_t {
  Lit,     // literal text: text[a, a + b)
  I,       // Iw (w == 0: I0)
  F,       // Fw.d
  E,       // Ew.d
  G,       // Gw.d
  A,       // Aw (w == 0: A without a width)
  TR,      // move right by w columns
  Slash,   // end the line (rep times)
  Dollar,  // leave the last line open
  Scale,   // kP: scale factor k = a
  Open,    // group of rep iterations; a = index of its Close
  Close,   // a = index of its Open
  End,     // the layout's closing parenthesis
};

struct Edit {
  Op op = Op::End;
  std::int32_t rep = 1;  // data items, groups, slashes
  std::int32_t w = 0;    // width (data), columns (TR)
  std::int32_t d = 0;    // digits after the point (F, E, G)
  std::int32_t a = 0;    // literal offset, scale factor, matching group index
  std::int32_t b = 0;    // literal length
};

constexpr bool is_data(Op op) { return op == Op::I || op == Op::F || op == Op::E || op == Op::G || op == Op::A; }

// Groups nest at most this deep.
inline constexpr int kMaxGroupDepth = 32;
// Widths, digit counts and TR distances above this are refused as faults
// of the layout rather than carried out.
inline constexpr std::int64_t kMaxWidth = 1 << 20;
inline constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// What the parser found wrong, and where (column counted from 1).
struct ParseFault {
  const char* what = nullptr;
  std::size_t column = 0;
};

// A sink that keeps nothing: the build-time check.
struct CountingSink {
  std::size_t n = 0;
  Op last = Op::End;
  std::size_t text_n = 0;
  constexpr std::size_t size() const { return n; }
  constexpr Op last_op() const { return last; }
  constexpr void push(const Edit& e) {
    ++n;
    last = e.op;
  }
  constexpr void link(std::size_t, std::size_t) {}
  constexpr std::size_t text_size() const { return text_n; }
  constexpr void text_push(char) { ++text_n; }
  constexpr void text_append(std::string_view s) { text_n += s.size(); }
  constexpr void finish(std::uint32_t) {}
};

template <class Sink>
class Parser {
 public:
  constexpr Parser(std::string_view src, Sink& out) : s_(src), out_(out) {}

  constexpr bool run(ParseFault& fault) {
    if (parse()) return true;
    fault = fault_;
    return false;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
  Sink& out_;
  ParseFault fault_{};

  static constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
  static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

  constexpr bool fail(const char* what) {
    fault_ = ParseFault{what, i_ + 1};
    return false;
  }
  constexpr void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  constexpr bool at_end() const { return i_ >= s_.size(); }
  constexpr char peek() const { return i_ < s_.size() ? upper(s_[i_]) : '\0'; }

  // An unsigned number (blanks inside are ignored, as in layout texts of
  // old); false when there is none or it exceeds `limit`.
  constexpr bool number(std::int64_t& v, std::int64_t limit) {
    blanks();
    if (at_end() || !is_digit(s_[i_])) return false;
    v = 0;
    while (!at_end() && is_digit(s_[i_])) {
      v = v * 10 + (s_[i_] - '0');
      if (v > limit) return false;
      ++i_;
      blanks();
    }
    return true;
  }

  constexpr bool width(std::int32_t& w, bool allow_zero) {
    std::int64_t v = 0;
    if (!number(v, kMaxWidth)) return fail("missing or too large width");
    if (v == 0 && !allow_zero) return fail("zero width");
    w = static_cast<std::int32_t>(v);
    return true;
  }
  constexpr bool width_digits(Edit& e) {
    if (!width(e.w, false)) return false;
    blanks();
    if (peek() != '.') return fail("missing '.d'");
    ++i_;
    std::int64_t d = 0;
    if (!number(d, kMaxWidth)) return fail("missing or too large digit count");
    e.d = static_cast<std::int32_t>(d);
    return true;
  }

  constexpr bool literal(char q) {
    ++i_;  // opening delimiter
    Edit e{Op::Lit};
    e.a = static_cast<std::int32_t>(out_.text_size());
    for (;;) {
      if (at_end()) return fail("unterminated literal text");
      const char c = s_[i_++];
      if (c == q) {
        if (i_ < s_.size() && s_[i_] == q) {
          out_.text_push(q);
          ++i_;
          continue;
        }
        break;
      }
      out_.text_push(c);
    }
    e.b = static_cast<std::int32_t>(out_.text_size()) - e.a;
    out_.push(e);
    return true;
  }

  constexpr bool parse() {
    blanks();
    if (peek() != '(') return fail("a layout begins with '('");
    ++i_;
    std::int32_t open[kMaxGroupDepth] = {};
    int depth = 0;
    int last_top_open = -1;
    bool need_item = true;    // just after '(' or ','
    bool after_item = false;  // an item ended; a ',' may follow
    for (;;) {
      blanks();
      if (at_end()) return fail("missing ')'");
      const char c = peek();
      if (c == ',') {
        if (!after_item) return fail("empty item");
        ++i_;
        need_item = true;
        after_item = false;
        continue;
      }
      if (c == ')') {
        if (need_item && !after_item && out_.size() > 0 && out_.last_op() != Op::Open) return fail("empty item");
        ++i_;
        if (depth == 0) break;
        --depth;
        const std::int32_t o = open[depth];
        if (o == static_cast<std::int32_t>(out_.size()) - 1) return fail("empty group");
        Edit e{Op::Close};
        e.a = o;
        out_.link(static_cast<std::size_t>(o), out_.size());
        out_.push(e);
        need_item = false;
        after_item = true;
        continue;
      }
      // Optional count (or signed scale factor).
      std::int64_t n = 0;
      bool has_n = false;
      bool neg = false;
      if (c == '+' || c == '-') {
        neg = c == '-';
        ++i_;
        if (!number(n, kMaxCount)) return fail("a sign must be followed by a scale factor");
        blanks();
        if (peek() != 'P') return fail("a sign must be followed by a scale factor");
        has_n = true;
      } else if (is_digit(c)) {
        if (!number(n, kMaxCount)) return fail("count too large");
        has_n = true;
      }
      blanks();
      if (at_end()) return fail("missing ')'");
      const char k = peek();
      const std::int32_t count = has_n ? static_cast<std::int32_t>(n) : 1;
      const bool positive_count = !has_n || n > 0;
      switch (k) {
        case 'P': {
          if (!has_n) return fail("P needs a scale factor");
          if (n > 127) return fail("scale factor too large");
          ++i_;
          Edit e{Op::Scale};
          e.a = static_cast<std::int32_t>(neg ? -n : n);
          out_.push(e);
          // A data edit may follow a scale factor without a comma.
          need_item = false;
          after_item = true;
          continue;
        }
        case 'I': case 'F': case 'E': case 'G': case 'A': {
          if (!positive_count) return fail("repeat count must be positive");
          ++i_;
          Edit e{k == 'I' ? Op::I : k == 'F' ? Op::F : k == 'E' ? Op::E : k == 'G' ? Op::G : Op::A};
          e.rep = count;
          if (k == 'I') {
            if (!width(e.w, true)) return false;
            blanks();
            if (peek() == '.') return fail("Iw.m is not supported");
          } else if (k == 'A') {
            blanks();
            if (!at_end() && is_digit(s_[i_]) && !width(e.w, false)) return false;
          } else {
            if (!width_digits(e)) return false;
            blanks();
            if (peek() == 'E' && k != 'F') return fail("an exponent width is not supported");
          }
          out_.push(e);
          break;
        }
        case 'X': {
          if (has_n && n == 0) return fail("zero X");
          if (n > kMaxWidth) return fail("X too large");
          ++i_;
          Edit e{Op::TR};
          e.w = has_n ? static_cast<std::int32_t>(n) : 1;
          out_.push(e);
          break;
        }
        case 'T': {
          if (has_n) return fail("a count before T");
          ++i_;
          blanks();
          if (peek() != 'R') return fail("only TRn is supported of the tab edits");
          ++i_;
          Edit e{Op::TR};
          if (!width(e.w, false)) return false;
          out_.push(e);
          break;
        }
        case '/': {
          if (!positive_count) return fail("repeat count must be positive");
          ++i_;
          Edit e{Op::Slash};
          e.rep = count;
          out_.push(e);
          // Commas around a slash may be left out.
          need_item = false;
          after_item = true;
          continue;
        }
        case '$': {
          if (has_n) return fail("a count before $");
          ++i_;
          out_.push(Edit{Op::Dollar});
          need_item = false;
          after_item = true;
          continue;
        }
        case '\'': case '"': {
          if (has_n) return fail("a count before literal text");
          if (!literal(s_[i_])) return false;
          break;
        }
        case 'H': {
          if (!has_n || n == 0) return fail("H needs a character count");
          ++i_;
          if (static_cast<std::size_t>(n) > s_.size() - i_) return fail("H text runs past the end");
          Edit e{Op::Lit};
          e.a = static_cast<std::int32_t>(out_.text_size());
          e.b = static_cast<std::int32_t>(n);
          out_.text_append(s_.substr(i_, static_cast<std::size_t>(n)));
          i_ += static_cast<std::size_t>(n);
          out_.push(e);
          break;
        }
        case '(': {
          if (!positive_count) return fail("repeat count must be positive");
          if (depth == kMaxGroupDepth) return fail("groups nested too deeply");
          ++i_;
          if (depth == 0) last_top_open = static_cast<int>(out_.size());
          open[depth++] = static_cast<std::int32_t>(out_.size());
          Edit e{Op::Open};
          e.rep = count;
          out_.push(e);
          need_item = true;
          after_item = false;
          continue;
        }
        default:
          return fail(has_n ? "a count must be followed by an edit" : "unknown edit");
      }
      need_item = false;
      after_item = true;
    }
    blanks();
    if (!at_end()) return fail("text after the closing ')'");
    if (!after_item && out_.size() > 0) return fail("empty item");
    out_.push(Edit{Op::End});
    out_.finish(last_top_open < 0 ? 0u : static_cast<std::uint32_t>(last_top_open));
    return true;
  }
};

template <class Sink>
constexpr bool parse_layout_into(std::string_view src, Sink& out, ParseFault& fault) {
  return Parser<Sink>(src, out).run(fault);
}

// True when `src` is a layout the run time can carry out.
constexpr bool layout_valid(std::string_view src) {
  CountingSink sink;
  ParseFault fault;
  return parse_layout_into(src, sink, fault);
}

}  // namespace tio::detail
