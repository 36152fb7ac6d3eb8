// The Trelvix program around the view: main window, menu bar with its
// check marks, File/Open, help and About, the file stats dialog, quitting,
// and the load sequence that the command line, File/Open and a drop share.
#pragma once

#include <string>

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
