// Layout texts: the parser, the cache of parsed layouts and the two
// interpreters (writing items, reading targets).

#include <cstring>
#include <limits>

#include "edit.h"
#include "tio_layout.h"

namespace tio::detail {

namespace {

// Widths, digit counts and TR distances above this are refused as faults
// of the layout rather than carried out.
constexpr std::int64_t kMaxWidth = 1 << 20;
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

class Parser {
 public:
  Parser(std::string_view src, Layout& out) : s_(src), L_(out) {}

  bool parse(std::string* why) {
    L_.edits.clear();
    L_.text.clear();
    if (!run()) {
      if (why) *why = why_;
      return false;
    }
    return true;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
  Layout& L_;
  std::string why_;

  bool fail(const char* what) {
    why_ = what;
    why_ += " at column ";
    why_ += std::to_string(i_ + 1);
    return false;
  }
  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool at_end() const { return i_ >= s_.size(); }
  char peek() const { return i_ < s_.size() ? upper(s_[i_]) : '\0'; }

  // An unsigned number (blanks inside are ignored, as in layout texts of
  // old); false when there is none or it exceeds `limit`.
  bool number(std::int64_t& v, std::int64_t limit) {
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

  bool width(std::int32_t& w, bool allow_zero) {
    std::int64_t v;
    if (!number(v, kMaxWidth)) return fail("missing or too large width");
    if (v == 0 && !allow_zero) return fail("zero width");
    w = static_cast<std::int32_t>(v);
    return true;
  }
  bool width_digits(Edit& e) {
    if (!width(e.w, false)) return false;
    blanks();
    if (peek() != '.') return fail("missing '.d'");
    ++i_;
    std::int64_t d;
    if (!number(d, kMaxWidth)) return fail("missing or too large digit count");
    e.d = static_cast<std::int32_t>(d);
    return true;
  }

  bool literal(char q) {
    ++i_;  // opening delimiter
    Edit e{Op::Lit};
    e.a = static_cast<std::int32_t>(L_.text.size());
    for (;;) {
      if (at_end()) return fail("unterminated literal text");
      char c = s_[i_++];
      if (c == q) {
        if (i_ < s_.size() && s_[i_] == q) {
          L_.text.push_back(q);
          ++i_;
          continue;
        }
        break;
      }
      L_.text.push_back(c);
    }
    e.b = static_cast<std::int32_t>(L_.text.size()) - e.a;
    L_.edits.push_back(e);
    return true;
  }

  bool run() {
    blanks();
    if (peek() != '(') return fail("a layout begins with '('");
    ++i_;
    std::int32_t open[kMaxGroupDepth];
    int depth = 0;
    int last_top_open = -1;
    bool need_item = true;   // just after '(' or ','
    bool after_item = false; // an item ended; a ',' may follow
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
        if (need_item && !after_item && !L_.edits.empty() && L_.edits.back().op != Op::Open) {
          return fail("empty item");
        }
        ++i_;
        if (depth == 0) break;
        --depth;
        const std::int32_t o = open[depth];
        if (o == static_cast<std::int32_t>(L_.edits.size()) - 1) return fail("empty group");
        Edit e{Op::Close};
        e.a = o;
        L_.edits[o].a = static_cast<std::int32_t>(L_.edits.size());
        L_.edits.push_back(e);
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
      auto positive_count = [&]() { return !has_n || n > 0; };
      switch (k) {
        case 'P': {
          if (!has_n) return fail("P needs a scale factor");
          if (n > 127) return fail("scale factor too large");
          ++i_;
          Edit e{Op::Scale};
          e.a = static_cast<std::int32_t>(neg ? -n : n);
          L_.edits.push_back(e);
          // A data edit may follow a scale factor without a comma.
          need_item = false;
          after_item = true;
          continue;
        }
        case 'I': case 'F': case 'E': case 'G': case 'A': {
          if (!positive_count()) return fail("repeat count must be positive");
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
          L_.edits.push_back(e);
          break;
        }
        case 'X': {
          if (has_n && n == 0) return fail("zero X");
          if (n > kMaxWidth) return fail("X too large");
          ++i_;
          Edit e{Op::TR};
          e.w = has_n ? static_cast<std::int32_t>(n) : 1;
          L_.edits.push_back(e);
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
          L_.edits.push_back(e);
          break;
        }
        case '/': {
          if (!positive_count()) return fail("repeat count must be positive");
          ++i_;
          Edit e{Op::Slash};
          e.rep = count;
          L_.edits.push_back(e);
          // Commas around a slash may be left out.
          need_item = false;
          after_item = true;
          continue;
        }
        case '$': {
          if (has_n) return fail("a count before $");
          ++i_;
          L_.edits.push_back(Edit{Op::Dollar});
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
          e.a = static_cast<std::int32_t>(L_.text.size());
          e.b = static_cast<std::int32_t>(n);
          L_.text.append(s_.substr(i_, static_cast<std::size_t>(n)));
          i_ += static_cast<std::size_t>(n);
          L_.edits.push_back(e);
          break;
        }
        case '(': {
          if (!positive_count()) return fail("repeat count must be positive");
          if (depth == kMaxGroupDepth) return fail("groups nested too deeply");
          ++i_;
          if (depth == 0) last_top_open = static_cast<int>(L_.edits.size());
          open[depth++] = static_cast<std::int32_t>(L_.edits.size());
          Edit e{Op::Open};
          e.rep = count;
          L_.edits.push_back(e);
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
    if (!after_item && !L_.edits.empty()) return fail("empty item");
    L_.edits.push_back(Edit{Op::End});
    L_.revert = last_top_open < 0 ? 0u : static_cast<std::uint32_t>(last_top_open);
    L_.revert_has_data = false;
    for (std::size_t j = L_.revert; j < L_.edits.size(); ++j) {
      if (is_data(L_.edits[j].op)) L_.revert_has_data = true;
    }
    return true;
  }
};

// The walk through a layout shared by both interpreters: groups with their
// repeat counts and the reversion point.
struct Walker {
  struct Frame {
    std::uint32_t open;
    std::int32_t left;
  };
  const Layout& L;
  std::uint32_t pc = 0;
  Frame stack[kMaxGroupDepth];
  int sp = 0;

  explicit Walker(const Layout& l) : L(l) {}
  // Steps over group edits; returns the next edit that does something.
  const Edit& next() {
    for (;;) {
      const Edit& e = L.edits[pc];
      if (e.op == Op::Open) {
        stack[sp++] = Frame{pc, e.rep};
        ++pc;
      } else if (e.op == Op::Close) {
        Frame& f = stack[sp - 1];
        if (--f.left > 0) {
          pc = f.open + 1;
        } else {
          --sp;
          ++pc;
        }
      } else {
        return e;
      }
    }
  }
  void advance() { ++pc; }
  void revert() {
    sp = 0;
    pc = L.revert;
  }
};

}  // namespace

bool parse_layout(std::string_view src, Layout& out, std::string* why) {
  Parser p(src, out);
  return p.parse(why);
}

const Layout* LayoutCache::get(std::string_view text) {
  auto it = map_.find(text);
  if (it != map_.end()) return it->second.get();
  auto L = std::make_unique<Layout>();
  if (!parse_layout(text, *L)) return nullptr;
  // Layouts built at run time from counts are few; a run that builds
  // very many different ones starts the cache afresh.
  if (map_.size() >= kMaxEntries) map_.clear();
  auto [pos, ok] = map_.emplace(std::string(text), std::move(L));
  return pos->second.get();
}

// ------------------------------------------------------------- writing

WriteEnd run_write(const Layout& L, std::span<const Item> items, OutLine& out) {
  thread_local std::string field;
  std::size_t next = 0;
  int k = 0;
  bool dollar = false;
  Walker w(L);
  for (;;) {
    const Edit& e = w.next();
    switch (e.op) {
      case Op::Lit:
        if (!out.put(std::string_view(L.text).substr(static_cast<std::size_t>(e.a), static_cast<std::size_t>(e.b)))) {
          return WriteEnd::Overflow;
        }
        break;
      case Op::TR:
        out.col += static_cast<std::size_t>(e.w);
        break;
      case Op::Slash:
        for (std::int32_t r = 0; r < e.rep; ++r) {
          if (!out.end_line()) return WriteEnd::Overflow;
        }
        break;
      case Op::Dollar:
        dollar = true;
        break;
      case Op::Scale:
        k = e.a;
        break;
      case Op::End:
        if (next == items.size()) return dollar ? WriteEnd::Open : WriteEnd::Done;
        if (!L.revert_has_data) return WriteEnd::NoData;
        if (!out.end_line()) return WriteEnd::Overflow;
        w.revert();
        continue;
      case Op::I: case Op::F: case Op::E: case Op::G: case Op::A:
        for (std::int32_t r = 0; r < e.rep; ++r) {
          if (next == items.size()) return dollar ? WriteEnd::Open : WriteEnd::Done;
          const Item& it = items[next++];
          field.clear();
          const bool real = it.kind == Item::Kind::Real || it.kind == Item::Kind::Double;
          const double v = it.kind == Item::Kind::Real ? static_cast<double>(it.f) : it.d;
          std::string_view s;
          // Aw (w == 0: A): a longer text is cut, a shorter one
          // right-justified.
          auto text = [&]() {
            if (e.w == 0) {
              s = it.s;
              return;
            }
            const std::size_t wd = static_cast<std::size_t>(e.w);
            if (it.s.size() >= wd) {
              s = it.s.substr(0, wd);
            } else {
              field.assign(wd - it.s.size(), ' ');
              field.append(it.s);
            }
          };
          switch (e.op) {
            case Op::I:
              if (it.kind != Item::Kind::Int) return WriteEnd::Mismatch;
              edit::put_int(field, it.i, e.w);
              break;
            case Op::F:
              if (!real) return WriteEnd::Mismatch;
              edit::put_f(field, v, e.w, e.d, k);
              break;
            case Op::E:
              if (!real) return WriteEnd::Mismatch;
              edit::put_e(field, v, e.w, e.d, k);
              break;
            case Op::G:
              // An integer under G is written as under Iw, a text as
              // under Aw.
              if (it.kind == Item::Kind::Int) {
                edit::put_int(field, it.i, e.w);
              } else if (real) {
                edit::put_g(field, v, e.w, e.d, k);
              } else {
                text();
              }
              break;
            default:
              if (it.kind != Item::Kind::Text) return WriteEnd::Mismatch;
              text();
              break;
          }
          if (s.data() == nullptr) s = field;
          if (!out.put(s)) return WriteEnd::Overflow;
        }
        break;
      case Op::Open: case Op::Close:
        break;  // handled by the walker
    }
    w.advance();
  }
}

// ------------------------------------------------------------- reading

void assign_text(const Target& t, std::string_view v) {
  auto& s = *static_cast<std::string*>(t.p);
  if (t.len == Target::kAnyLength) {
    s.assign(v);
    return;
  }
  s.assign(v.substr(0, std::min(v.size(), t.len)));
  s.resize(t.len, ' ');
}

ReadEnd run_read(const Layout& L, const std::vector<Target>& t, LineIn in) {
  thread_local std::string field;
  std::string_view line;
  if (!in.next(in.ctx, line)) return ReadEnd::Eof;
  std::size_t col = 0;
  std::size_t next = 0;
  auto take = [&](std::size_t w) {
    std::string_view f = col < line.size() ? line.substr(col, w) : std::string_view();
    col += w;
    return f;
  };
  Walker w(L);
  for (;;) {
    const Edit& e = w.next();
    switch (e.op) {
      case Op::Lit:
        col += static_cast<std::size_t>(e.b);
        break;
      case Op::TR:
        col += static_cast<std::size_t>(e.w);
        break;
      case Op::Slash:
        for (std::int32_t r = 0; r < e.rep; ++r) {
          if (!in.next(in.ctx, line)) return ReadEnd::Eof;
          col = 0;
        }
        break;
      case Op::Dollar: case Op::Scale:
        break;
      case Op::End:
        if (next == t.size()) return ReadEnd::Done;
        if (!L.revert_has_data) return ReadEnd::Invalid;
        if (!in.next(in.ctx, line)) return ReadEnd::Eof;
        col = 0;
        w.revert();
        continue;
      case Op::I: case Op::F: case Op::E: case Op::G: case Op::A:
        for (std::int32_t r = 0; r < e.rep; ++r) {
          if (next == t.size()) return ReadEnd::Done;
          const Target& tg = t[next++];
          const bool as_int = e.op == Op::I || (e.op == Op::G && tg.kind == Target::Kind::Int);
          if (as_int) {
            if (tg.kind != Target::Kind::Int) return ReadEnd::Mismatch;
            if (e.w == 0) return ReadEnd::Invalid;
            std::int32_t v;
            if (!edit::get_int_field(take(static_cast<std::size_t>(e.w)), v)) return ReadEnd::BadInt;
            *static_cast<int*>(tg.p) = v;
          } else if (e.op != Op::A) {
            const std::string_view f = take(static_cast<std::size_t>(e.w));
            if (tg.kind == Target::Kind::Real) {
              float v;
              if (!edit::get_real_field(f, e.d, v)) return ReadEnd::BadReal;
              *static_cast<float*>(tg.p) = v;
            } else if (tg.kind == Target::Kind::Double) {
              double v;
              if (!edit::get_double_field(f, e.d, v)) return ReadEnd::BadReal;
              *static_cast<double*>(tg.p) = v;
            } else {
              return ReadEnd::Mismatch;
            }
          } else {
            if (tg.kind != Target::Kind::Text) return ReadEnd::Mismatch;
            if (e.w == 0) {
              // The rest of the line, as for a whole-line read.
              assign_text(tg, col < line.size() ? line.substr(col) : std::string_view());
              col = std::max(col, line.size());
            } else {
              const std::size_t wd = static_cast<std::size_t>(e.w);
              field.assign(take(wd));
              field.resize(wd, ' ');
              std::string_view f = field;
              // A field wider than the text keeps its rightmost characters.
              if (tg.len != Target::kAnyLength && wd > tg.len) f = f.substr(wd - tg.len);
              assign_text(tg, f);
            }
          }
        }
        break;
      case Op::Open: case Op::Close:
        break;
    }
    w.advance();
  }
}

}  // namespace tio::detail
