#include "wake_window.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/gl.h>

#include <algorithm>

#include "pick.h"
#include "platform.h"

namespace trelvix {

namespace {

// The held mouse buttons of the event state as the mask's bits.
int held_buttons() {
  const int state = Fl::event_state();
  return ((state & FL_BUTTON1) ? 1 : 0) | ((state & FL_BUTTON2) ? 2 : 0) | ((state & FL_BUTTON3) ? 4 : 0);
}

}  // namespace

WakeWindow::WakeWindow(int x, int y, int w, int h, const char* label) : Fl_Gl_Window(x, y, w, h, label) {
  end();
}

WakeWindow::~WakeWindow() {
  stop_timer();
  stop_spin();
}

void WakeWindow::draw() {
  if (!context_valid()) {
    context_valid(1);
    init_gl(options, view, scene.get(), lists_);
    valid(0);
  }
  if (!valid()) {
    valid(1);
    view.set_viewport(w(), h());
    glViewport(0, 0, w(), h());
  }
  draw_scene(options, view, scene.get(), lists_, w(), h());
}

void WakeWindow::resize(int x, int y, int w, int h) {
  Fl_Gl_Window::resize(x, y, w, h);
  // The context and its display lists stay; the new size takes effect at
  // the next picture.
  view.set_viewport(w, h);
  redraw();
}

// The animation timer runs as a timeout while the delay is above 0 and as an
// idle callback, once on every pass of the event loop, while it is 0: a
// timeout of 0 re-armed from its own callback would be run again at once
// inside the same pass, for ever, and nothing would be drawn or handled.
void WakeWindow::arm_timer(bool from_tick) {
  const double seconds = static_cast<double>(animation_delay) / 1000.0;
  if (animation_delay <= 0) {
    if (!Fl::has_idle(animation_timer_cb, this)) Fl::add_idle(animation_timer_cb, this);
  } else if (from_tick && !Fl::has_idle(animation_timer_cb, this)) {
    Fl::repeat_timeout(seconds, animation_timer_cb, this);
  } else {
    Fl::remove_idle(animation_timer_cb, this);
    Fl::add_timeout(seconds, animation_timer_cb, this);
  }
}

void WakeWindow::start_timer() {
  if (!Fl::has_timeout(animation_timer_cb, this) && !Fl::has_idle(animation_timer_cb, this)) arm_timer(false);
}

void WakeWindow::stop_timer() {
  Fl::remove_timeout(animation_timer_cb, this);
  Fl::remove_idle(animation_timer_cb, this);
}

void WakeWindow::start_spin() {
  if (!Fl::has_idle(spin_idle_cb, this)) Fl::add_idle(spin_idle_cb, this);
}

void WakeWindow::stop_spin() { Fl::remove_idle(spin_idle_cb, this); }

// Stepping frames needs two animation frames at least: without any, or
// with a single one (which stepping leaves in place), the timer would only
// keep the event loop busy redrawing the same picture.
bool WakeWindow::animation_has_work() const {
  if (!animation || !scene) return false;
  const ModelFrame* first = scene->base_frame().next;
  return first != &scene->base_frame() && first->next != &scene->base_frame();
}

void WakeWindow::update_callbacks() {
  if (animation_has_work())
    start_timer();
  else
    stop_timer();
  if (spin_has_work())
    start_spin();
  else
    stop_spin();
}

void WakeWindow::toggle_animation() {
  animation = !animation;
  update_callbacks();
}

void WakeWindow::toggle_spin() {
  spin = !spin;
  spin_dx = 0;
  spin_dy = 0;
  update_callbacks();
}

void WakeWindow::animation_timer_cb(void* p) {
  auto* v = static_cast<WakeWindow*>(p);
  if (!v->animation_has_work()) {
    v->stop_timer();
    return;
  }
  if (v->scene->display_frame) {
    next_display_frame(v->scene.get());
    v->redraw();
  }
  v->arm_timer(true);
}

void WakeWindow::spin_idle_cb(void* p) {
  auto* v = static_cast<WakeWindow*>(p);
  v->view.add_rotation(static_cast<float>(v->spin_dy), static_cast<float>(v->spin_dx), 0.0f);
  v->redraw();
}

void WakeWindow::key_released(int key, bool shift) {
  const float scale = scene_scale(scene.get());
  bool option = false;
  switch (key) {
    case ',':
      animation_delay = std::min(animation_delay + kDelayStep, kMaxDelay);
      break;
    case '.':
      animation_delay = std::max(animation_delay - kDelayStep, 0);
      break;
    case '-':
    case FL_KP + '-':
      previous_display_frame(scene.get());
      break;
    case '=':
    case FL_KP + '+':
      next_display_frame(scene.get());
      break;
    case 'a':
      toggle_animation();
      option = true;
      break;
    case 'c':
      view.reset_view(scale);
      break;
    case 'd':
      if (shift) view.add_translation(0.0f, 1.0f, 0.0f, scale); else view.add_rotation(10.0f, 0.0f, 0.0f);
      break;
    case 'u':
      if (shift) view.add_translation(0.0f, -1.0f, 0.0f, scale); else view.add_rotation(-10.0f, 0.0f, 0.0f);
      break;
    case 'r':
      if (shift) view.add_translation(-1.0f, 0.0f, 0.0f, scale); else view.add_rotation(0.0f, 10.0f, 0.0f);
      break;
    case 'l':
      if (shift) view.add_translation(1.0f, 0.0f, 0.0f, scale); else view.add_rotation(0.0f, -10.0f, 0.0f);
      break;
    case 't':
      view.add_rotation(0.0f, 0.0f, shift ? 10.0f : -10.0f);
      break;
    case 'z':
      view.add_translation(0.0f, 0.0f, shift ? -1.0f : 1.0f, scale);
      break;
    case 'f':
    case 'w':
      toggle_wire_frame();
      option = true;
      break;
    case 'n':
      toggle_nodes();
      option = true;
      break;
    case 'o':
      toggle_panels();
      option = true;
      break;
    case 's':
      toggle_spin();
      option = true;
      break;
    case 'v':
      toggle_filaments();
      option = true;
      break;
    case 'm':
      view.cycle_marker_size(scale);
      break;
    default:
      break;
  }
  if (option && state_changed) state_changed();
  redraw();
}

int WakeWindow::mouse_press() {
  const int b = Fl::event_button();
  const int bit = 1 << (b - 1);
  // The mask follows the event state, so that a release that happened
  // outside the view is not taken for a held button.
  const int held_before = held_buttons() & ~bit;
  last_x = Fl::event_x();
  last_y = Fl::event_y();
  drag_dx = 0;
  drag_dy = 0;
  if (b == FL_MIDDLE_MOUSE && held_before == 0) {
    make_current();
    cursor(FL_CURSOR_WAIT);
    const int hits = pick_node(view, scene.get(), last_x, last_y);
    redraw();
    cursor(FL_CURSOR_DEFAULT);
    if (hits > 0) fl_beep();
  }
  if (b >= 1 && b <= 3) buttons = held_before | bit;
  return 1;
}

int WakeWindow::mouse_release() {
  const int b = Fl::event_button();
  buttons = held_buttons() & ~(1 << (b - 1));
  if (spin && b == FL_LEFT_MOUSE) {
    spin_dx = drag_dx;
    spin_dy = drag_dy;
    update_callbacks();
  }
  return 1;
}

int WakeWindow::mouse_drag() {
  prev_x = last_x;
  prev_y = last_y;
  last_x = Fl::event_x();
  last_y = Fl::event_y();
  const int dx = last_x - prev_x;
  const int dy = last_y - prev_y;
  drag_dx = dx;
  drag_dy = dy;
  buttons = held_buttons();
  const float scale = scene_scale(scene.get());
  const float fx = static_cast<float>(dx);
  const float fy = static_cast<float>(dy);
  switch (buttons) {
    case 1:  // left: turn, one degree per pixel
      view.add_rotation(fy, fx, 0.0f);
      break;
    case 2:  // middle, or left and right: pan, the model follows the mouse
    case 5:
      view.add_translation(-fx, fy, 0.0f, scale);
      break;
    case 4:  // right: dragging down moves the model away
      view.add_translation(0.0f, 0.0f, fy, scale);
      break;
    default:
      break;
  }
  redraw();
  return 1;
}

int WakeWindow::handle(int event) {
  switch (event) {
    case FL_PUSH:
      return mouse_press();
    case FL_RELEASE:
      return mouse_release();
    case FL_DRAG:
      return mouse_drag();
    case FL_FOCUS:
    case FL_UNFOCUS:
      // Takes the keyboard focus, so that key releases reach the view.
      return 1;
    case FL_KEYDOWN:
      // Remembered only; the key acts on release. Unused here, so that the
      // menu's shortcuts still see it.
      pressed_key_ = Fl::event_key();
      pressed_shift_ = Fl::event_state(FL_SHIFT) != 0;
      return Fl_Gl_Window::handle(event);
    case FL_KEYUP: {
      const int key = Fl::event_key();
      bool shift = Fl::event_state(FL_SHIFT) != 0;
      if (key == pressed_key_) {
        shift = shift || pressed_shift_;
        pressed_key_ = 0;
      }
      key_released(key, shift);
      return 1;
    }
    case FL_HIDE:
      if (animation) stop_timer();
      if (spin) stop_spin();
      return Fl_Gl_Window::handle(event);
    case FL_SHOW: {
      const int r = Fl_Gl_Window::handle(event);
      update_callbacks();
      return r;
    }
    case FL_PASTE: {
      const std::string path = dropped_file_path(std::string_view(Fl::event_text(), Fl::event_length()));
      if (!path.empty() && load_dropped) load_dropped(path);
      redraw();
      return 1;
    }
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_LEAVE:
    case FL_DND_RELEASE:
      return 1;
    default:
      return Fl_Gl_Window::handle(event);
  }
}

}  // namespace trelvix
