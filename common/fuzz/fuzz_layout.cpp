// Layout texts, well-formed or not, written with and read with: a fault in
// the text gives the layer's diagnostic, never a crash.
//
// Input: one byte choosing the list of items, then the layout text.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../src/tio_layout.h"
#include "tio.h"

namespace {

// An upper bound of the edits one pass through the layout carries out;
// layouts that ask for absurd amounts of work are legitimate but too slow
// to run here.
double work(const tio::detail::Layout& L) {
  double total = 0, mult = 1;
  std::vector<double> stack;
  for (const auto& e : L.edits) {
    if (e.op == tio::detail::Op::Open) {
      stack.push_back(mult);
      mult *= e.rep;
    } else if (e.op == tio::detail::Op::Close) {
      mult = stack.back();
      stack.pop_back();
    } else {
      total += mult * (e.rep > 0 ? e.rep : 1) * (1 + (e.op == tio::detail::Op::TR ? 0 : e.w) / 64.0);
    }
  }
  return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 512) return 0;
  const std::uint8_t pick = data[0];
  // With the high bit of the first byte the text gets its opening
  // parenthesis, so that more inputs reach the items.
  std::string text = (pick & 0x80) ? "(" : "";
  text.append(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string_view layout = text;

  tio::detail::Layout L;
  const bool valid = tio::detail::parse_layout(layout, L);
  if (valid && work(L) > 2e5) return 0;

  std::vector<tio::Item> items;
  const int n = pick & 7;
  for (int i = 0; i < n; ++i) {
    switch ((pick >> 3) % 4 + (i & 1)) {
      case 0: items.push_back(tio::items(i * 37 - 50)[0]); break;
      case 1: items.push_back(tio::items(1.25f * static_cast<float>(i) - 3.0f)[0]); break;
      case 2: items.push_back(tio::items(1e10 / (i + 1))[0]); break;
      default: items.push_back(tio::items("text")[0]); break;
    }
  }

  std::istringstream in("  12   3.5  abc\n 7 8 9\n");
  std::ostringstream out, err;
  std::string write_err;
  {
    tio::Io io(in, out, err, {}, ".");
    try {
      io.write_layout(6, tio::Layout::runtime(layout), items);
    } catch (const tio::RunEnd& e) {
      if (e.status != 2 || err.str().rfind("error: ", 0) != 0) __builtin_trap();
    }
    write_err = err.str();
    try {
      (void)io.write_layout_text(200, tio::Layout::runtime(layout), items);
    } catch (const tio::RunEnd& e) {
      if (e.status != 2) __builtin_trap();
    }
    int a = 0;
    float x = 0;
    std::string s;
    try {
      io.read_fmt(5, tio::Layout::runtime(layout), a, x, s);
    } catch (const tio::RunEnd& e) {
      if (e.status != 2) __builtin_trap();
    }
  }
  // A layout that parsed writes without an invalid-layout diagnostic
  // unless items were left over with nothing to take them.
  if (valid && write_err.find("invalid layout") != std::string::npos && n == 0) __builtin_trap();
  if (!valid && write_err != "error: invalid layout, unit 6, file standard output\n") __builtin_trap();
  return 0;
}
