// Free-format writing: items on lines of at most 80 columns, each text
// beginning with a blank.

#include "edit.h"
#include "tio_free.h"

namespace tio::detail {

namespace {

constexpr std::size_t kFreeLine = 80;

}  // namespace

bool write_free_items(std::span<const Item> items, OutLine& o) {
  thread_local std::string field;
  enum class Last { None, Number, Text } last = Last::None;
  for (const Item& it : items) {
    if (it.kind != Item::Kind::Text) {
      field.clear();
      switch (it.kind) {
        case Item::Kind::Int: edit::put_int(field, it.i, 12); break;
        case Item::Kind::Real: edit::put_free_real(field, it.f); break;
        default: edit::put_free_double(field, it.d); break;
      }
      if (o.strict && all_stars(field)) {
        o.unfit = &it;
        o.unfit_edit = Edit{};
        return false;
      }
      if (o.col > 0 && o.col + field.size() > kFreeLine) o.end_line();
      o.put(field);
      last = Last::Number;
      continue;
    }
    std::string_view s = it.s;
    bool blank = last != Last::Text || o.col == 0;
    if (o.col > 0 && o.col + (blank ? 1 : 0) + s.size() > kFreeLine) {
      o.end_line();
      blank = true;
    }
    if (blank) o.put(" ");
    // A text longer than the rest of the line runs on into the following
    // lines, each beginning with a blank.
    for (;;) {
      const std::size_t room = o.col < kFreeLine ? kFreeLine - o.col : 0;
      const std::string_view part = s.substr(0, room);
      o.put(part);
      s.remove_prefix(part.size());
      if (s.empty()) break;
      o.end_line();
      o.put(" ");
    }
    last = Last::Text;
  }
  return true;
}

}  // namespace tio::detail
