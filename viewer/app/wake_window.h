// The viewer's OpenGL view: draws the scene, turns, pans and zooms it with
// the mouse, picks nodes with the middle button, switches display options
// and steps frames with keys, loads files dropped on it, and runs the
// animation timer and the spin mode.
#pragma once

#include <FL/Fl_Gl_Window.H>

#include <functional>
#include <memory>
#include <string>

#include "scene.h"
#include "scene_draw.h"
#include "view_state.h"

namespace trelvix {

class WakeWindow : public Fl_Gl_Window {
 public:
  static constexpr int kDelayStep = 5;     // ms per key press
  static constexpr int kMaxDelay = 1000;   // ms

  WakeWindow(int x, int y, int w, int h, const char* label = nullptr);
  ~WakeWindow() override;

  void draw() override;
  int handle(int event) override;
  void resize(int x, int y, int w, int h) override;

  void toggle_wire_frame() { options.wire_frame = !options.wire_frame; }
  void toggle_panels() { options.show_panels = !options.show_panels; }
  void toggle_filaments() { options.show_filaments = !options.show_filaments; }
  void toggle_nodes() { options.show_nodes = !options.show_nodes; }
  void toggle_animation();
  void toggle_spin();
  void toggle_thick_lines() { options.line_width = options.line_width > 1.0f ? 1.0f : 3.0f; }

  // The key table, acting on the release of `key` (FLTK key code); Shift
  // selects the variant of the direction and zoom keys.
  void key_released(int key, bool shift);

  // One animation step; re-arms itself with the current delay (as an idle
  // callback, every pass of the event loop, while the delay is 0).
  static void animation_timer_cb(void* view);
  static void spin_idle_cb(void* view);

  // Arms or removes the animation timer and the spin idle callback after
  // anything that decides whether they have work: the timer runs while
  // animation is on and the scene has two animation frames or more, the spin callback
  // while spin mode is on and the spin step is not (0, 0). Otherwise the
  // event loop sleeps until the next event. Called by the toggles, a left
  // release, and after a load.
  void update_callbacks();

  // Whether the view's graphics context exists (it is made at the first
  // show; drawing then initialises it).
  bool has_context() const { return context() != nullptr; }

  ModelScene* scene_ptr() { return scene.get(); }
  const ModelScene* scene_ptr() const { return scene.get(); }

  // --- state --------------------------------------------------------------
  std::unique_ptr<ModelScene> scene;  // the one scene, none before a load
  ViewState view;
  DisplayOptions options;
  std::string file_name;  // the last file loaded
  bool loaded = false;
  int frames = 0, vortices = 0, objects = 0, polygons = 0;  // of the last load
  bool animation = false;
  int animation_delay = 0;  // ms
  bool spin = false;
  int spin_dx = 0, spin_dy = 0;
  int buttons = 0;  // bit 0 left, bit 1 middle, bit 2 right
  int last_x = 0, last_y = 0, prev_x = 0, prev_y = 0;
  int drag_dx = 0, drag_dy = 0;

  // Called after a key switched an option or a load, to bring the menu's
  // marks and "Show file stats" up to date; and to load a dropped file
  // (path, new scene).
  std::function<void()> state_changed;
  std::function<void(const std::string&)> load_dropped;

 private:
  // Arms the animation timer with the current delay; `from_tick` when the
  // timer's own callback re-arms it.
  void arm_timer(bool from_tick);
  void start_timer();
  void stop_timer();
  void start_spin();
  void stop_spin();
  bool animation_has_work() const;
  bool spin_has_work() const { return spin && (spin_dx != 0 || spin_dy != 0); }
  int mouse_press();
  int mouse_release();
  int mouse_drag();

  DisplayLists lists_;
  // The last key pressed and whether Shift was held then: a Shift released
  // just before the letter still selects the letter's Shift variant.
  int pressed_key_ = 0;
  bool pressed_shift_ = false;
};

}  // namespace trelvix
