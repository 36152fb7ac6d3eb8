// Layout texts: the run-time parse into a list of edits (the parser of
// layout_parse.h, writing into vectors) and the cache of parsed layouts.

#include <string>

#include "tio_layout.h"

namespace tio::detail {

namespace {

// The run time's sink: keeps the edits and the literal characters.
struct VectorSink {
  Layout& L;
  std::size_t size() const { return L.edits.size(); }
  Op last_op() const { return L.edits.back().op; }
  void push(const Edit& e) { L.edits.push_back(e); }
  void link(std::size_t open, std::size_t close) { L.edits[open].a = static_cast<std::int32_t>(close); }
  std::size_t text_size() const { return L.text.size(); }
  void text_push(char c) { L.text.push_back(c); }
  void text_append(std::string_view s) { L.text.append(s); }
  void finish(std::uint32_t revert) {
    L.revert = revert;
    L.revert_has_data = false;
    for (std::size_t j = revert; j < L.edits.size(); ++j) {
      if (is_data(L.edits[j].op)) L.revert_has_data = true;
    }
  }
};

}  // namespace

bool parse_layout(std::string_view src, Layout& out, std::string* why) {
  out.edits.clear();
  out.text.clear();
  VectorSink sink{out};
  ParseFault fault;
  if (parse_layout_into(src, sink, fault)) return true;
  if (why) {
    *why = fault.what;
    *why += " at column ";
    *why += std::to_string(fault.column);
  }
  return false;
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

}  // namespace tio::detail
