/*
 * Turns text dropped on the view into a file path, names the error log through the model reader's
 * default, and sets the window icon from the logo pixmap. dropped_file_path takes the first line
 * that is neither blank nor a comment. For a file URI, it strips the scheme and host before
 * decode_escapes undoes the %XX escapes.
 */
#include "platform.h"

#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include "logo.h"
#include "model_reader.h"

namespace trelvix {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX escapes; a malformed escape, and an escaped NUL (which would
// cut the path short), stay as they are.
std::string decode_escapes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const int hi = hex_digit(s[i + 1]);
      const int lo = hex_digit(s[i + 2]);
      // Both digits must be hex and not both zero. "%41" becomes "A", while "%4G" and "%00" are
      // copied one character at a time as written.
      if (hi >= 0 && lo >= 0 && (hi | lo) != 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

std::string dropped_file_path(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    constexpr std::string_view kScheme = "file://";
    if (line.substr(0, kScheme.size()) == kScheme) {
      line.remove_prefix(kScheme.size());
      // file://host/path: the host part (often "localhost") goes.
      const size_t slash = line.find('/');
      if (slash == std::string_view::npos) continue;
      line.remove_prefix(slash);
      return decode_escapes(line);
    }
    return std::string(line);
  }
  return {};
}

std::string error_log_file() { return default_error_log_path(); }

void set_window_icon(Fl_Window& window) {
  // Static, so the pixmap and the icon image are built once and shared by every window given the
  // icon.
  static Fl_Pixmap logo(kLogoXpm);
  static Fl_RGB_Image icon(&logo, FL_WHITE);
  window.icon(&icon);
}

}  // namespace trelvix
