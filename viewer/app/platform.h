// What the viewer needs from the desktop it runs on. On Linux the X11
// desktop stands in for the Windows one: dropped files arrive as a list of
// file URIs, the window icon goes through the toolkit's icon call, and the
// desktop folder is the one the viewer core chooses.
#pragma once

#include <string>
#include <string_view>

class Fl_Window;

namespace trelvix {

// The path of the first file in text dropped on the view: the text is split
// into lines (LF or CR LF), blank lines and comment lines ("#...") are
// passed over, a "file://" prefix with its host part is removed and the
// %-escapes of such a URI are decoded. A line that is no URI is a path as it
// stands. Empty when the text names no file.
std::string dropped_file_path(std::string_view text);

// The error log for model-file faults: TRELVIX_ERROR_LOG when set, else
// "trelvix errors.txt" in the desktop folder as the viewer core finds it
// (the XDG desktop folder, else ~/Desktop, else the home folder).
std::string error_log_file();

// Gives the window the application icon (the logo).
void set_window_icon(Fl_Window& window);

}  // namespace trelvix
