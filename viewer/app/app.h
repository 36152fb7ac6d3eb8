// The Trelvix program around the view: main window, menu bar with its
// check marks, File/Open, help and About, the file stats dialog, quitting,
// and the load sequence that the command line, File/Open and a drop share.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class Fl_File_Chooser;
class Fl_Menu_;
class Fl_Widget;
struct Fl_Menu_Item;

namespace trelvix {

class WakeWindow;

// The View menu's actions, carried as the items' user data.
enum ViewAction : long {
  kResetView = 1,
  kTwoSidedLighting,
  kWireFrame,
  kShowPanels,
  kShowFilaments,
  kShowNodes,
  kEnableAnimation,
  kEnableSpin,
  kThickLines,
  kShowStats,
  kEndScaleLabels,
  kShowFileStats,
};

enum HelpAction : long { kHelpPage = 1, kAbout };

// The static menu table; the menu bar shows a copy of it.
extern Fl_Menu_Item kMenuTable[];

inline constexpr const char* kHelpDocument = "./docs/tl_doc.htm";
inline constexpr const char* kHelpName = "tl_doc.htm";

// Where the help document is looked for, in order: "./docs/tl_doc.htm"
// under the working folder; then beside the program `exe` (its absolute
// path; empty when unknown): <exe folder>/docs/tl_doc.htm, where the build
// puts a copy, and <exe folder>/../share/trelvix/tl_doc.htm, where the
// install puts it.
std::vector<std::string> help_document_places(const std::filesystem::path& exe);
// The first of `places` that is a regular file; empty when none is.
std::string find_help_document(const std::vector<std::string>& places);
// The running program's absolute path (from /proc/self/exe, else from
// `argv0` when it names a folder); empty when unknown.
std::filesystem::path executable_path(const char* argv0);

// File/Open's filter list: the chooser's pattern is "*", its last entry.
inline constexpr const char* kOpenFilters = "WVG files (*.wvg)\tWVG object files (*.graphics)\tAll Files (*)";
inline constexpr int kOpenAllFiles = 2;
void set_open_filters(Fl_File_Chooser& chooser);

// The program: builds the windows, loads the file named by the first
// argument, runs the event loop; returns 0 when the last window closes.
int trelvix_main(int argc, char** argv);

// The load sequence: `path` and its companion file into a new scene (or
// into the current one when `new_scene` is false and there is one), then
// the statistics, derived data, pan speed and marker size, and the view
// reset when the view's graphics context exists.
void load_model(const std::string& path, WakeWindow& view, bool new_scene);

// The View item of `action` in the menu shown by `menu`, or nullptr.
Fl_Menu_Item* find_view_item(Fl_Menu_& menu, ViewAction action);
// Brings the check marks of the menu shown by `menu` and the state of
// "Show file stats" in line with the view.
void sync_menu(Fl_Menu_& menu, const WakeWindow& view);
// What a View item does to the view's state (the file stats dialog aside).
void apply_view_action(WakeWindow& view, ViewAction action);
// The text of the file stats dialog.
std::string file_stats_text(const WakeWindow& view);
// The About box's text.
std::string about_text();

// Menu callbacks.
void open_file_cb(Fl_Widget*, void*);
void view_menu_cb(Fl_Widget*, void*);
void help_menu_cb(Fl_Widget*, void*);
void quit_cb(Fl_Widget*, void*);

}  // namespace trelvix
