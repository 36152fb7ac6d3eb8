// Reading under a layout: the interpreter that carries a parsed layout out
// over a list of targets.

#include <algorithm>

#include "edit.h"
#include "tio_layout.h"

namespace tio::detail {

// A target of any length takes the value whole; otherwise the value is cut or blank-padded to
// exactly t.len, so with len 5 "ab" becomes "ab   " and "abcdefg" becomes "abcde".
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
  // The first line is fetched before any edit runs, so an empty source gives Eof even when there
  // are no targets to fill.
  if (!in.next(in.ctx, line)) return ReadEnd::Eof;
  std::size_t col = 0;
  std::size_t next = 0;
  // Past the end of the line a field reads as empty, but col still advances by the full width, so
  // later fields keep their columns.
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
        // On reading, a literal only skips its b columns; the characters in the line are not
        // compared with it.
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
        // Reaching the end with targets left means reverting. Without a data edit in the reverted
        // part, reverting would fill nothing, so that case is Invalid.
        if (next == t.size()) return ReadEnd::Done;
        if (!L.revert_has_data) return ReadEnd::Invalid;
        if (!in.next(in.ctx, line)) return ReadEnd::Eof;
        col = 0;
        w.revert();
        continue;
      case Op::I: case Op::F: case Op::E: case Op::G: case Op::A:
        for (std::int32_t r = 0; r < e.rep; ++r) {
          // Targets can run out in the middle of a repeat count, which ends the read at once.
          if (next == t.size()) return ReadEnd::Done;
          const Target& tg = t[next++];
          // G takes an integer target as under Iw, and any other target as a number field.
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
              // Taking the rest of the line leaves col at or past its end, so later fields read as
              // empty.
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
