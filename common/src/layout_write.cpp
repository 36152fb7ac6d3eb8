// Writing under a layout: the interpreter that carries a parsed layout out
// over a list of items.

#include "edit.h"
#include "tio_layout.h"

namespace tio::detail {

// A $ anywhere in the layout turns a normal finish into Open, which tells the caller to leave the
// line unended.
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
        // Edit a is the literal's offset into L.text and b its length; put refusing the characters
        // ends the write as Overflow.
        if (!out.put(std::string_view(L.text).substr(static_cast<std::size_t>(e.a), static_cast<std::size_t>(e.b)))) {
          return WriteEnd::Overflow;
        }
        break;
      case Op::TR:
        // Tab-right only moves the column; nothing is written over the skipped positions.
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
        // The scale factor stays in force for every later F, E and G field, including those after
        // a reversion, until another scale edit.
        k = e.a;
        break;
      case Op::End:
        if (next == items.size()) return dollar ? WriteEnd::Open : WriteEnd::Done;
        // Reverting with no data edit would loop forever without using an item, so the write stops
        // as NoData.
        if (!L.revert_has_data) return WriteEnd::NoData;
        if (!out.end_line()) return WriteEnd::Overflow;
        w.revert();
        continue;
      case Op::I: case Op::F: case Op::E: case Op::G: case Op::A:
        for (std::int32_t r = 0; r < e.rep; ++r) {
          // Items can run out mid-repeat; whatever edits follow are not carried out.
          if (next == items.size()) return dollar ? WriteEnd::Open : WriteEnd::Done;
          const Item& it = items[next++];
          field.clear();
          const bool real = it.kind == Item::Kind::Real || it.kind == Item::Kind::Double;
          const double v = it.kind == Item::Kind::Real ? static_cast<double>(it.f) : it.d;
          std::string_view s;
          // Aw (w == 0: A): a longer text is cut, a shorter one
          // right-justified.
          auto text = [&]() {
            // A with no width writes the whole text, whatever its length.
            if (e.w == 0) {
              s = it.s;
              return;
            }
            const std::size_t wd = static_cast<std::size_t>(e.w);
            if (it.s.size() >= wd) {
              s = it.s.substr(0, wd);
            } else {
              // For example, "abc" under A6 becomes "   abc", while under A2 it becomes "ab".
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
          // A null s means the number went into field. On a strict line, an all-star field is
          // refused before any of it is put, and the item, edit and scale are kept for the
          // diagnostic.
          if (out.strict && s.data() == nullptr && it.kind != Item::Kind::Text && all_stars(field)) {
            out.unfit = &it;
            out.unfit_edit = e;
            out.unfit_scale = k;
            return WriteEnd::Unfit;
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

}  // namespace tio::detail
