/*
 * Builds the viewer's main window: a menu bar copied from kMenuTable above a WakeWindow view, plus
 * a help dialog. The menu callbacks reach the view only through g_shell, which trelvix_main fills
 * before the event loop and clears after it. Each view action goes through apply_view_action, and
 * sync_menu then resets the check marks from the view's options. The view also calls sync_menu
 * itself through state_changed. Every model load, whether from the command line, File/Open or a
 * drop on the view, runs through load_model and the one shared ModelReader.
 */
#include "app.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Help_Dialog.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Window.H>
#include <FL/filename.H>
#include <FL/fl_ask.H>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "logo.h"
#include "model_reader.h"
#include "platform.h"
#include "wake_window.h"

namespace trelvix {

namespace {

// The program's windows, made by trelvix_main.
struct Shell {
  // Each pointer is null until trelvix_main sets it and again after Fl::run returns, so every
  // callback checks before use.
  Fl_Window* main = nullptr;
  Fl_Menu_Bar* menu_bar = nullptr;
  WakeWindow* view = nullptr;
  Fl_Help_Dialog* help = nullptr;
};
Shell g_shell;

// One reader for the program's life: it keeps the current colour between
// files. Faults go to the error log.
ModelReader& reader() {
  // A function-local static, so the reader and its error_log_file() argument are only made on the
  // first call.
  static ModelReader r(std::cout, error_log_file());
  return r;
}

// A menu item carries its action as the pointer value itself; the callbacks cast it back to long,
// and find_view_item compares these pointers.
void* action_data(long a) { return reinterpret_cast<void*>(a); }

// kChecked only sets the starting tick; sync_menu overwrites every mark from the view's options
// when the bar is built.
constexpr int kToggle = FL_MENU_TOGGLE;
constexpr int kChecked = FL_MENU_TOGGLE | FL_MENU_VALUE;

}  // namespace

// clang-format off
Fl_Menu_Item kMenuTable[] = {
  {"File", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, 14, 0},
    {"&Open", FL_CTRL + 'o', open_file_cb, nullptr, FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0, 14, 0},
    {"&Quit", FL_CTRL + 'q', quit_cb, nullptr, 0, FL_NORMAL_LABEL, 0, 14, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
  {"View", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, 14, 0},
    {"Reset view", 0, view_menu_cb, action_data(kResetView), FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0, 14, 0},
    {"Two sided lighting", 0, view_menu_cb, action_data(kTwoSidedLighting), kChecked, FL_NORMAL_LABEL, 0, 14, 0},
    {"Wire frame", 0, view_menu_cb, action_data(kWireFrame), kToggle, FL_NORMAL_LABEL, 0, 14, 0},
    {"Show panels", 0, view_menu_cb, action_data(kShowPanels), kChecked, FL_NORMAL_LABEL, 0, 14, 0},
    {"Show filaments", 0, view_menu_cb, action_data(kShowFilaments), kChecked, FL_NORMAL_LABEL, 0, 14, 0},
    {"Show nodes", 0, view_menu_cb, action_data(kShowNodes), kToggle | FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0, 14, 0},
    {"Enable animation", 0, view_menu_cb, action_data(kEnableAnimation), kToggle, FL_NORMAL_LABEL, 0, 14, 0},
    {"Enable spin mode", 0, view_menu_cb, action_data(kEnableSpin), kToggle | FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0, 14, 0},
    {"Thick lines", 0, view_menu_cb, action_data(kThickLines), kToggle, FL_NORMAL_LABEL, 0, 14, 0},
    {"Show stats", 0, view_menu_cb, action_data(kShowStats), kChecked, FL_NORMAL_LABEL, 0, 14, 0},
    {"End scale labels", 0, view_menu_cb, action_data(kEndScaleLabels), kChecked | FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0, 14, 0},
    {"Show file stats", 0, view_menu_cb, action_data(kShowFileStats), FL_MENU_INACTIVE, FL_NORMAL_LABEL, 0, 14, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
  {"Help", 0, nullptr, nullptr, FL_SUBMENU, FL_NORMAL_LABEL, 0, 14, 0},
    {"Trelvix help", 0, help_menu_cb, action_data(kHelpPage), FL_MENU_DIVIDER, FL_NORMAL_LABEL, 0, 14, 0},
    {"About ...", 0, help_menu_cb, action_data(kAbout), 0, FL_NORMAL_LABEL, 0, 14, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
  {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};
// clang-format on

Fl_Menu_Item* find_view_item(Fl_Menu_& menu, ViewAction action) {
  // Scans the flat item array, where submenu ends have null labels and are skipped, for the item
  // whose callback is view_menu_cb and whose user data is this action. Returns null when there is
  // none.
  const Fl_Menu_Item* items = menu.menu();
  if (!items) return nullptr;
  const int n = menu.size();
  for (int i = 0; i < n; ++i) {
    const Fl_Menu_Item& it = items[i];
    if (it.label() && it.callback() == view_menu_cb && it.user_data() == action_data(action))
      return const_cast<Fl_Menu_Item*>(&it);
  }
  return nullptr;
}

// Each checkable action is paired with its current state. "Thick lines" counts as on only at a
// line width of exactly 3.0.
void sync_menu(Fl_Menu_& menu, const WakeWindow& view) {
  const DisplayOptions& o = view.options;
  const struct {
    ViewAction action;
    bool on;
  } marks[] = {
      {kTwoSidedLighting, o.two_sided_lighting},
      {kWireFrame, o.wire_frame},
      {kShowPanels, o.show_panels},
      {kShowFilaments, o.show_filaments},
      {kShowNodes, o.show_nodes},
      {kEnableAnimation, view.animation},
      {kEnableSpin, view.spin},
      {kThickLines, o.line_width == 3.0f},
      {kShowStats, o.show_stats},
      {kEndScaleLabels, o.end_scale_labels},
  };
  for (const auto& m : marks) {
    if (Fl_Menu_Item* it = find_view_item(menu, m.action)) {
      if (m.on)
        it->set();
      else
        it->clear();
    }
  }
  // "Show file stats" is enabled only once a file has been loaded.
  if (Fl_Menu_Item* it = find_view_item(menu, kShowFileStats)) {
    if (view.loaded)
      it->activate();
    else
      it->deactivate();
  }
  // Redraws the bar so the changed marks are shown.
  menu.redraw();
}

void apply_view_action(WakeWindow& view, ViewAction action) {
  DisplayOptions& o = view.options;
  switch (action) {
    case kResetView:
      // Reframes using the scale of the current scene.
      view.view.reset_view(scene_scale(view.scene_ptr()));
      break;
    case kTwoSidedLighting:
      o.two_sided_lighting = !o.two_sided_lighting;
      break;
    case kWireFrame:
      view.toggle_wire_frame();
      break;
    case kShowPanels:
      view.toggle_panels();
      break;
    case kShowFilaments:
      view.toggle_filaments();
      break;
    case kShowNodes:
      view.toggle_nodes();
      break;
    case kEnableAnimation:
      view.toggle_animation();
      break;
    case kEnableSpin:
      view.toggle_spin();
      break;
    case kThickLines:
      view.toggle_thick_lines();
      break;
    case kShowStats:
      o.show_stats = !o.show_stats;
      break;
    case kEndScaleLabels:
      o.end_scale_labels = !o.end_scale_labels;
      break;
    // Handled by view_menu_cb, which shows a message instead of changing the view.
    case kShowFileStats:
      break;
  }
}

std::string file_stats_text(const WakeWindow& view) {
  // The tabs line up the values in the fl_message box.
  std::string s = "Stats for currently loaded file\n\n";
  s += "File name:\t\t  " + view.file_name + "\n";
  s += "Number frames:\t\t " + std::to_string(view.frames) + "\n";
  s += "Number vortices:\t  " + std::to_string(view.vortices) + "\n";
  s += "Number objects:\t\t  " + std::to_string(view.objects) + "\n";
  s += "Number polygons:\t" + std::to_string(view.polygons) + "\n";
  return s;
}

std::string about_text() {
  // snprintf truncates rather than overrunning if the text ever exceeds 128 bytes.
  char buf[128];
  std::snprintf(buf, sizeof buf, "Trelvix -- Cross Platform Visualization Utility\nVersion %s (%s)", "0.2",
                "14 May 2010");
  return buf;
}

void load_model(const std::string& path, WakeWindow& view, bool new_scene) {
  view.file_name = path;
  // With new_scene false an existing scene is kept and the file is added to it. A null scene
  // always gets a fresh one.
  if (new_scene || !view.scene) view.scene = std::make_unique<ModelScene>();
  ModelScene& scene = *view.scene;
  // The file, then its companion, then bounds, scale, value range and
  // node colours.
  reader().load(scene, path);
  // loaded is set before state_changed runs, so sync_menu enables "Show file stats".
  view.loaded = true;
  if (view.state_changed) view.state_changed();
  view.frames = scene.counters.frames;
  view.vortices = scene.counters.filaments;
  view.objects = scene.counters.objects;
  view.polygons = scene.counters.polygons;
  view.view.after_load(scene.scale);
  // Framing is skipped while the view has no context, which can be the case for a file named on
  // the command line, since that is loaded before the window is shown.
  if (view.has_context()) reset_view_and_frame(view.view, &scene);
  // The animation timer runs only while the scene has frames to step.
  view.update_callbacks();
  std::cout.flush();
}

void set_open_filters(Fl_File_Chooser& chooser) {
  chooser.filter(kOpenFilters);
  // Setting the list selects its first entry; the chooser shows every file
  // ("*"), so that renamed models are seen too.
  chooser.filter_value(kOpenAllFiles);
}

void open_file_cb(Fl_Widget*, void*) {
  WakeWindow* view = g_shell.view;
  if (!view) return;
  // A modal wait: the loop runs events until the chooser closes.
  Fl_File_Chooser chooser(".", "*", Fl_File_Chooser::SINGLE, "Select vortex graphics file");
  set_open_filters(chooser);
  chooser.show();
  while (chooser.shown()) Fl::wait();
  // On cancel nothing is loaded, but the view is still redrawn.
  if (chooser.count() > 0 && chooser.value() != nullptr) {
    const std::string path = chooser.value();
    std::cout << "file selected: " << path << "\n";
    const char* ext = fl_filename_ext(path.c_str());
    // A ".graphics" file is added to the current scene; any other extension replaces the scene.
    const bool add = ext && std::strcmp(ext, ".graphics") == 0;
    load_model(path, *view, !add);
  }
  view->redraw();
}

void view_menu_cb(Fl_Widget*, void* data) {
  WakeWindow* view = g_shell.view;
  if (!view) return;
  // The data is the ViewAction stored in kMenuTable.
  const auto action = static_cast<ViewAction>(reinterpret_cast<long>(data));
  if (action == kShowFileStats) {
    const std::string text = file_stats_text(*view);
    fl_message("%s", text.c_str());
  } else {
    apply_view_action(*view, action);
  }
  // Marks are resynced after every action, because view methods may change more than the one
  // option.
  if (g_shell.menu_bar) sync_menu(*g_shell.menu_bar, *view);
  view->redraw();
}

void help_menu_cb(Fl_Widget*, void* data) {
  const auto action = static_cast<HelpAction>(reinterpret_cast<long>(data));
  if (action == kHelpPage) {
    // The dialog exists even when no help page was found; it is then shown empty.
    if (g_shell.help) g_shell.help->show();
  } else {
    const std::string text = about_text();
    fl_message("%s", text.c_str());
  }
}

void quit_cb(Fl_Widget*, void*) {
  // FLTK calls a window's callback for an Escape that no widget used; Esc
  // is a key outside the view's table and only redraws. Closing the window
  // and File/Quit remain the ways out.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  // The help dialog is hidden too, so that no window is left shown and Fl::run can return once the
  // main window is hidden.
  if (g_shell.help && g_shell.help->visible()) g_shell.help->hide();
  if (g_shell.main) g_shell.main->hide();
}

std::filesystem::path executable_path(const char* argv0) {
  std::error_code ec;
  // /proc/self/exe gives the real binary path; errors only set ec and fall through.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.is_absolute()) return exe;
  // Without /proc: the path the program was started by, when it names a
  // folder (a bare name was looked up on PATH and says nothing).
  if (argv0 && std::strchr(argv0, '/')) return std::filesystem::absolute(argv0, ec);
  return {};
}

std::vector<std::string> help_document_places(const std::filesystem::path& exe) {
  // Search order: kHelpDocument first, then docs/ beside the executable, then ../share/trelvix/.
  // With an empty exe only the first is tried.
  std::vector<std::string> places{kHelpDocument};
  if (!exe.empty()) {
    const std::filesystem::path dir = exe.parent_path();
    places.push_back((dir / "docs" / kHelpName).string());
    places.push_back((dir / ".." / "share" / "trelvix" / kHelpName).lexically_normal().string());
  }
  return places;
}

std::string find_help_document(const std::vector<std::string>& places) {
  for (const std::string& p : places) {
    std::error_code ec;
    // Errors count as absent. An empty result leaves the help dialog with no page loaded.
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

int trelvix_main(int argc, char** argv) {
  auto* main_window = new Fl_Window(1024, 768, "Trelvix");
  set_window_icon(*main_window);

  // Static so the image outlives every message box that shows it.
  static Fl_Pixmap logo(kLogoXpm);
  fl_message_font(FL_HELVETICA, 16);
  Fl_Widget* icon = fl_message_icon();
  icon->label("");
  icon->box(FL_NO_BOX);
  icon->image(&logo);

  // The view sits under the 30-pixel menu bar and is the resizable child, so only the view grows
  // with the window.
  auto* view = new WakeWindow(0, 30, 1024, 738);
  main_window->resizable(view);
  auto* menu_bar = new Fl_Menu_Bar(0, 0, 1024, 30);
  // Closes the window's group so the help dialog made later is not added to it.
  main_window->end();
  g_shell.main = main_window;
  g_shell.view = view;

  // The bar shows a copy of the table; every later change of marks and of
  // "Show file stats" goes to that copy.
  menu_bar->copy(kMenuTable);
  g_shell.menu_bar = menu_bar;
  sync_menu(*menu_bar, *view);
  // Lets the view refresh the marks itself, as load_model does after a load.
  view->state_changed = [view, menu_bar] { sync_menu(*menu_bar, *view); };
  view->load_dropped = [view](const std::string& path) { load_model(path, *view, true); };

  // A first argument made only of spaces is ignored.
  if (argc > 1 && argv[1] != nullptr && argv[1][std::strspn(argv[1], " ")] != '\0')
    load_model(argv[1], *view, true);

  auto* help = new Fl_Help_Dialog();
  const std::string page = find_help_document(help_document_places(executable_path(argc > 0 ? argv[0] : nullptr)));
  if (!page.empty()) help->load(page.c_str());
  g_shell.help = help;

  main_window->callback(quit_cb);
  main_window->xclass("Trelvix");
  main_window->show();

  Fl::run();

  // Cleared before deletion so no late callback reaches a freed window.
  g_shell = Shell{};
  delete help;
  delete main_window;  // its children: the view and the menu bar
  return 0;
}

}  // namespace trelvix
