// Layout texts: parsing into a compact list of edits, the cache of parsed
// layouts, and the interpreters that carry a layout out over a list of
// items (writing) or targets (reading).
//
// Private to the text layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "layout_parse.h"
#include "tio.h"

namespace tio::detail {

struct Layout {
  std::vector<Edit> edits;  // ends with Op::End
  std::string text;         // the characters of the literal items
  std::uint32_t revert = 0; // where the layout starts again when items remain
  bool revert_has_data = false;  // a data edit lies between `revert` and the end
};

// Parses `src`; on failure returns false and describes the fault in `why`.
bool parse_layout(std::string_view src, Layout& out, std::string* why = nullptr);

// Parsed layouts by their text; a lookup of a known text allocates nothing.
class LayoutCache {
 public:
  // The parsed layout, or nullptr when the text is not a valid layout.
  const Layout* get(std::string_view text);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  static constexpr std::size_t kMaxEntries = 4096;
  std::unordered_map<std::string, std::unique_ptr<Layout>, Hash, std::equal_to<>> map_;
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

// ------------------------------------------------------------- writing

// The line being written: characters go to `buf`; `line_len` characters of
// the current line are already there; `col` is the next column (TR moves it
// past `line_len`; the blanks between are written only when a character
// follows).
struct OutLine {
  std::string* buf = nullptr;
  std::size_t line_len = 0;
  std::size_t col = 0;
  std::size_t max_len = static_cast<std::size_t>(-1);  // longest line allowed
  bool single = false;      // a text as a file: one line only
  bool overflow = false;    // a line grew past max_len, or a second line in a text
  // A data file: a number that does not fit its field, or is not finite,
  // ends the write (WriteEnd::Unfit) instead of filling the field with
  // asterisks; `unfit` and `unfit_edit` say which (an edit of Op::End for
  // a free-format write).
  bool strict = false;
  const Item* unfit = nullptr;
  Edit unfit_edit{};
  int unfit_scale = 0;
  // Called after every line end (a unit writes out a large buffer).
  void (*on_line)(void*) = nullptr;
  void* ctx = nullptr;

  bool put(std::string_view s) {
    if (s.size() > max_len || col > max_len - s.size()) {
      overflow = true;
      return false;
    }
    if (col > line_len) buf->append(col - line_len, ' ');
    buf->append(s);
    col += s.size();
    line_len = col;
    return true;
  }
  bool end_line() {
    if (single) {
      overflow = true;
      return false;
    }
    buf->push_back('\n');
    line_len = col = 0;
    if (on_line) on_line(ctx);
    return true;
  }
};

enum class WriteEnd : std::uint8_t {
  Done,      // the caller ends the line
  Open,      // `$` was carried out: the line stays open
  Overflow,  // OutLine refused a character
  Mismatch,  // an item's kind does not suit its edit
  NoData,    // items remain but the layout has no data edit to take them
  Unfit,     // a strict line met a number that does not fit its field
};

// True when a numeric field came out as asterisks: the value does not fit
// its field or is not finite.
inline bool all_stars(std::string_view field) {
  return !field.empty() && field.find_first_not_of('*') == std::string_view::npos;
}

WriteEnd run_write(const Layout& L, std::span<const Item> items, OutLine& out);

// ------------------------------------------------------------- reading

// Where a layout read takes its lines from.
struct LineIn {
  // Fetches the next line into `line`; false at the end of the file.
  bool (*next)(void* ctx, std::string_view& line) = nullptr;
  void* ctx = nullptr;
};

enum class ReadEnd : std::uint8_t {
  Done,
  Eof,
  BadInt,
  BadReal,
  Mismatch,
  Invalid,  // an edit that cannot be read with (I0)
};

ReadEnd run_read(const Layout& L, const std::vector<Target>& t, LineIn in);

// Assigns a value to a text target: padded or cut to a fixed length, or
// exactly as given.
void assign_text(const Target& t, std::string_view v);

}  // namespace tio::detail
