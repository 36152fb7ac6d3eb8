// The menu table, the check marks of the menu the bar shows, the View
// actions and keys, the file stats and About texts, and the load sequence.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "app.h"
#include "testing/testing.h"
#include "wake_window.h"

namespace trelvix {
namespace {

struct viewer_app_menu_state : ::testing::Test {
  viewer_app_menu_state() : bar(0, 0, 1024, 30), view(0, 30, 1024, 738) {
    bar.copy(kMenuTable);
    sync_menu(bar, view);
    view.state_changed = [this] { sync_menu(bar, view); };
  }
  bool checked(ViewAction a) {
    const Fl_Menu_Item* it = find_view_item(bar, a);
    EXPECT_NE(it, nullptr);
    return it && it->value() != 0;
  }
  // The marks of the ten toggle items, in menu order.
  std::vector<bool> marks() {
    std::vector<bool> r;
    for (ViewAction a : {kTwoSidedLighting, kWireFrame, kShowPanels, kShowFilaments, kShowNodes, kEnableAnimation,
                         kEnableSpin, kThickLines, kShowStats, kEndScaleLabels})
      r.push_back(checked(a));
    return r;
  }
  Fl_Menu_Bar bar;
  WakeWindow view;
};

TEST(viewer_app_menu, TableHoldsTheItemsInOrder) {
  struct Row {
    std::string label;
    int shortcut;
    int flags;
  };
  const std::vector<Row> expected = {
      {"File", 0, FL_SUBMENU},
      {"&Open", FL_CTRL + 'o', FL_MENU_DIVIDER},
      {"&Quit", FL_CTRL + 'q', 0},
      {"", 0, 0},
      {"View", 0, FL_SUBMENU},
      {"Reset view", 0, FL_MENU_DIVIDER},
      {"Two sided lighting", 0, FL_MENU_TOGGLE | FL_MENU_VALUE},
      {"Wire frame", 0, FL_MENU_TOGGLE},
      {"Show panels", 0, FL_MENU_TOGGLE | FL_MENU_VALUE},
      {"Show filaments", 0, FL_MENU_TOGGLE | FL_MENU_VALUE},
      {"Show nodes", 0, FL_MENU_TOGGLE | FL_MENU_DIVIDER},
      {"Enable animation", 0, FL_MENU_TOGGLE},
      {"Enable spin mode", 0, FL_MENU_TOGGLE | FL_MENU_DIVIDER},
      {"Thick lines", 0, FL_MENU_TOGGLE},
      {"Show stats", 0, FL_MENU_TOGGLE | FL_MENU_VALUE},
      {"End scale labels", 0, FL_MENU_TOGGLE | FL_MENU_VALUE | FL_MENU_DIVIDER},
      {"Show file stats", 0, FL_MENU_INACTIVE},
      {"", 0, 0},
      {"Help", 0, FL_SUBMENU},
      {"Trelvix help", 0, FL_MENU_DIVIDER},
      {"About ...", 0, 0},
      {"", 0, 0},
      {"", 0, 0},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    const Fl_Menu_Item& it = kMenuTable[i];
    EXPECT_EQ(std::string(it.text ? it.text : ""), expected[i].label) << i;
    EXPECT_EQ(it.shortcut(), expected[i].shortcut) << i;
    EXPECT_EQ(it.flags, expected[i].flags) << i;
    if (it.text) {
      EXPECT_EQ(it.labeltype(), FL_NORMAL_LABEL) << i;
      EXPECT_EQ(it.labelfont(), 0) << i;
      EXPECT_EQ(it.labelsize(), 14) << i;
      EXPECT_EQ(it.labelcolor(), 0u) << i;
    }
  }
}

TEST_F(viewer_app_menu_state, MarksStartFromTheViewsOptions) {
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, true, true, false, false, false, false, true, true}));
  EXPECT_FALSE(find_view_item(bar, kShowFileStats)->active());
}

TEST_F(viewer_app_menu_state, MarksFollowMenuActionsAndKeys) {
  // "Show stats" off from the menu, then o: both marks show the new states.
  apply_view_action(view, kShowStats);
  sync_menu(bar, view);
  view.key_released('o', false);
  EXPECT_FALSE(view.options.show_stats);
  EXPECT_FALSE(view.options.show_panels);
  EXPECT_FALSE(checked(kShowStats));
  EXPECT_FALSE(checked(kShowPanels));
  view.key_released('f', false);
  view.key_released('n', true);
  view.key_released('v', false);
  EXPECT_EQ(marks(), (std::vector<bool>{true, true, false, false, true, false, false, false, false, true}));
  view.key_released('w', false);
  EXPECT_FALSE(checked(kWireFrame));
  view.key_released('a', false);
  view.key_released('s', false);
  EXPECT_TRUE(checked(kEnableAnimation));
  EXPECT_TRUE(checked(kEnableSpin));
  view.key_released('a', false);
  view.key_released('s', false);
  EXPECT_FALSE(checked(kEnableAnimation));
  EXPECT_FALSE(checked(kEnableSpin));
  apply_view_action(view, kTwoSidedLighting);
  apply_view_action(view, kEndScaleLabels);
  sync_menu(bar, view);
  EXPECT_FALSE(checked(kTwoSidedLighting));
  EXPECT_FALSE(checked(kEndScaleLabels));
}

TEST_F(viewer_app_menu_state, ThickLinesTwiceGoesBackToThin) {
  apply_view_action(view, kThickLines);
  sync_menu(bar, view);
  EXPECT_EQ(view.options.line_width, 3.0f);
  EXPECT_TRUE(checked(kThickLines));
  apply_view_action(view, kThickLines);
  sync_menu(bar, view);
  EXPECT_EQ(view.options.line_width, 1.0f);
  EXPECT_FALSE(checked(kThickLines));
}

// A scene of `frames` animation frames, numbered from 0, as the view's.
void give_frames(WakeWindow& view, int frames) {
  view.scene = std::make_unique<ModelScene>();
  BuildCursor c = view.scene->start_file();
  for (int i = 0; i < frames; ++i) {
    view.scene->next_frame(c);
    c.frame->number = i;
  }
}

TEST_F(viewer_app_menu_state, AnimationAndSpinRegisterTheirCallbacksOnce) {
  give_frames(view, 2);
  view.animation_delay = 5;
  view.toggle_animation();
  EXPECT_TRUE(Fl::has_timeout(WakeWindow::animation_timer_cb, &view));
  view.handle(FL_SHOW);  // shown again: no second timer
  Fl::remove_timeout(WakeWindow::animation_timer_cb, &view);
  EXPECT_FALSE(Fl::has_timeout(WakeWindow::animation_timer_cb, &view));
  view.handle(FL_SHOW);
  EXPECT_TRUE(Fl::has_timeout(WakeWindow::animation_timer_cb, &view));
  view.handle(FL_HIDE);
  EXPECT_FALSE(Fl::has_timeout(WakeWindow::animation_timer_cb, &view));
  view.toggle_animation();

  view.spin_dx = 3;
  view.toggle_spin();
  EXPECT_EQ(view.spin_dx, 0);
  view.spin_dx = 3;  // as a left drag and release leave it
  view.update_callbacks();
  EXPECT_TRUE(Fl::has_idle(WakeWindow::spin_idle_cb, &view));
  view.handle(FL_SHOW);
  Fl::remove_idle(WakeWindow::spin_idle_cb, &view);
  EXPECT_FALSE(Fl::has_idle(WakeWindow::spin_idle_cb, &view));  // registered only once
  view.toggle_spin();
}

// Feeds the view one mouse event as the toolkit delivers it: the button of
// the event, the position and the buttons held (after a press, with the
// pressed one; after a release, without it).
int mouse(WakeWindow& v, int event, int button, int x, int y, int held) {
  Fl::e_keysym = FL_Button + button;
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_state = held;
  return v.handle(event);
}

// Ends the test program when the event loop does not come back.
void loop_stuck(int) {
  static const char msg[] = "the event loop did not come back\n";
  (void)!write(2, msg, sizeof msg - 1);
  _exit(1);
}

TEST_F(viewer_app_menu_state, AnimationStepsOnceForEachPassOfTheEventLoop) {
  give_frames(view, 3);
  reset_view_and_frame(view.view, view.scene.get());
  auto frame = [&] { return view.scene->display_frame->number; };
  auto armed_as_idle = [&] { return Fl::has_idle(WakeWindow::animation_timer_cb, &view) != 0; };
  auto armed_as_timeout = [&] { return Fl::has_timeout(WakeWindow::animation_timer_cb, &view) != 0; };
  std::signal(SIGALRM, loop_stuck);
  alarm(20);

  // Delay 0, as at start: one step on every pass, and the loop comes back.
  view.key_released('a', false);
  for (int expected : {1, 2, 0, 1}) {
    Fl::wait(0.0);
    EXPECT_EQ(frame(), expected);
  }
  EXPECT_TRUE(armed_as_idle());
  EXPECT_FALSE(armed_as_timeout());

  // A delay of 5 ms takes effect when the timer re-arms itself.
  view.key_released(',', false);
  Fl::wait(0.0);
  EXPECT_EQ(frame(), 2);
  EXPECT_FALSE(armed_as_idle());
  EXPECT_TRUE(armed_as_timeout());
  for (int i = 0; i < 5; ++i) Fl::wait(0.05);  // the loop comes back between ticks
  EXPECT_TRUE(armed_as_timeout());

  // Back to 0 at the next tick; switched off, nothing stays armed.
  view.key_released('.', false);
  for (int i = 0; i < 100 && !armed_as_idle(); ++i) Fl::wait(0.05);
  EXPECT_TRUE(armed_as_idle());
  EXPECT_FALSE(armed_as_timeout());
  const int at = frame();
  Fl::wait(0.0);
  EXPECT_EQ(frame(), (at + 1) % 3);
  view.key_released('a', false);
  EXPECT_FALSE(armed_as_idle());
  EXPECT_FALSE(armed_as_timeout());
  alarm(0);
}

TEST_F(viewer_app_menu_state, SpinTurnsByTheLastDragStep) {
  view.view.reset_view(1.0f);
  view.spin_dx = 3;
  view.spin_dy = 1;
  WakeWindow::spin_idle_cb(&view);
  WakeWindow::spin_idle_cb(&view);
  EXPECT_EQ(view.view.pending()[0], 2.0f);
  EXPECT_EQ(view.view.pending()[1], 6.0f);
  EXPECT_EQ(view.view.pending()[2], 0.0f);
}

// Nothing to step or turn: no timer and no idle callback, so the event loop
// sleeps until the next event instead of keeping a core busy.
TEST_F(viewer_app_menu_state, AnimationWithoutFramesAndSpinWithoutStepIdle) {
  auto animation_armed = [&] {
    return Fl::has_idle(WakeWindow::animation_timer_cb, &view) || Fl::has_timeout(WakeWindow::animation_timer_cb, &view);
  };
  auto spin_armed = [&] { return Fl::has_idle(WakeWindow::spin_idle_cb, &view) != 0; };
  // No scene, then a scene without animation frames, at delay 0 and 5.
  view.key_released('a', false);
  EXPECT_TRUE(view.animation);
  EXPECT_FALSE(animation_armed());
  give_frames(view, 0);
  view.handle(FL_SHOW);
  EXPECT_FALSE(animation_armed());
  view.key_released(',', false);
  view.update_callbacks();
  EXPECT_FALSE(animation_armed());
  // One animation frame: stepping leaves it in place, so nothing changes.
  give_frames(view, 1);
  view.update_callbacks();
  EXPECT_FALSE(animation_armed());
  view.animation_delay = 0;
  view.update_callbacks();
  EXPECT_FALSE(animation_armed());
  view.animation_delay = 5;
  // A load that brings frames starts the timer; one without stops it.
  suite_test::CaseDir dir;
  setenv("TRELVIX_ERROR_LOG", (dir / "errors.txt").c_str(), 1);
  dir.put("frames.wvg", "frame 1\nvortex 1\n0 0 0\nframe 2\nvortex 1\n1 1 1\n");
  dir.put("still.wvg", "vortex 1\n0 0 0\n");
  dir.put("one.wvg", "frame 1\nvortex 1\n0 0 0\n");
  load_model((dir / "frames.wvg").string(), view, true);
  EXPECT_TRUE(Fl::has_timeout(WakeWindow::animation_timer_cb, &view));
  load_model((dir / "still.wvg").string(), view, true);
  EXPECT_FALSE(animation_armed());
  load_model((dir / "frames.wvg").string(), view, true);
  load_model((dir / "one.wvg").string(), view, true);
  EXPECT_FALSE(animation_armed());
  unsetenv("TRELVIX_ERROR_LOG");
  view.key_released('a', false);

  // Spin mode without a step, and after a click that set the step to (0, 0).
  view.key_released('s', false);
  EXPECT_TRUE(view.spin);
  EXPECT_FALSE(spin_armed());
  view.handle(FL_SHOW);
  EXPECT_FALSE(spin_armed());
  mouse(view, FL_PUSH, 1, 100, 100, FL_BUTTON1);
  mouse(view, FL_DRAG, 1, 103, 101, FL_BUTTON1);
  mouse(view, FL_RELEASE, 1, 103, 101, 0);
  EXPECT_TRUE(spin_armed());
  mouse(view, FL_PUSH, 1, 103, 101, FL_BUTTON1);
  mouse(view, FL_RELEASE, 1, 103, 101, 0);
  EXPECT_TRUE(view.spin);
  EXPECT_FALSE(spin_armed());
  view.key_released('s', false);
  EXPECT_FALSE(spin_armed());
}

TEST_F(viewer_app_menu_state, DelayKeysStayWithinTheirBounds) {
  for (int i = 0; i < 10; ++i) view.key_released(',', false);
  EXPECT_EQ(view.animation_delay, 50);
  for (int i = 0; i < 300; ++i) view.key_released(',', true);
  EXPECT_EQ(view.animation_delay, 1000);
  for (int i = 0; i < 250; ++i) view.key_released('.', false);
  EXPECT_EQ(view.animation_delay, 0);
}

TEST_F(viewer_app_menu_state, DirectionKeysTurnAndShiftPans) {
  view.view.reset_view(1.0f);
  view.key_released('d', false);
  view.key_released('u', false);
  view.key_released('u', false);
  view.key_released('r', false);
  view.key_released('l', false);
  view.key_released('l', false);
  view.key_released('t', false);
  view.key_released('t', true);
  view.key_released('t', true);
  EXPECT_EQ(view.view.pending()[0], -10.0f);  // the reset folded its 90 degrees
  EXPECT_EQ(view.view.pending()[1], -10.0f);
  EXPECT_EQ(view.view.pending()[2], 10.0f);
  view.key_released('d', true);   // pan (0, +1)
  view.key_released('r', true);   // pan (-1, 0)
  view.key_released('r', true);
  EXPECT_EQ(view.view.pan_x(), -0.1f);
  EXPECT_EQ(view.view.pan_y(), 0.05f);
  view.key_released('z', false);
  EXPECT_EQ(view.view.distance(), 30.05f);
  view.key_released('c', false);
  EXPECT_EQ(view.view.distance(), 30.0f);
  EXPECT_EQ(view.view.pan_x(), 0.0f);
  view.key_released('q', false);  // no action, only the redraw
  EXPECT_EQ(view.view.distance(), 30.0f);
}

TEST_F(viewer_app_menu_state, MouseDragsTurnPanAndZoomByTheButtonsHeld) {
  constexpr int L = FL_BUTTON1, M = FL_BUTTON2, R = FL_BUTTON3;
  const struct {
    int held;
    float rx, ry;          // pending rotation about X and Y
    float pan_x, pan_y;    // in pan-speed steps
    float distance_step;   // in pan-speed steps
  } cases[] = {
      {L, 10.0f, 30.0f, 0, 0, 0},        // left: 1 degree per pixel, dy about X, dx about Y
      {M, 0, 0, -30.0f, 10.0f, 0},       // middle: the model follows the mouse
      {L | R, 0, 0, -30.0f, 10.0f, 0},   // left and right: the same
      {R, 0, 0, 0, 0, 10.0f},            // right: dragging down moves the model away
      {L | M, 0, 0, 0, 0, 0},            // any other combination: nothing
      {M | R, 0, 0, 0, 0, 0},
      {L | M | R, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    WakeWindow v(0, 30, 1024, 738);
    v.view.reset_view(1.0f);
    v.view.after_load(1.0f);  // distance 30: pan speed 0.08
    const float speed = v.view.pan_speed();
    const int first = (c.held & L) ? 1 : (c.held & M) ? 2 : 3;
    // Pressed at (100, 200); a middle press would pick, which needs a
    // graphics context, so the press position is set as the press sets it.
    v.last_x = 100;
    v.last_y = 200;
    EXPECT_EQ(mouse(v, FL_DRAG, first, 110, 203, c.held), 1);
    EXPECT_EQ(mouse(v, FL_DRAG, first, 130, 210, c.held), 1);
    EXPECT_EQ(v.view.pending()[0], c.rx) << c.held;
    EXPECT_EQ(v.view.pending()[1], c.ry) << c.held;
    EXPECT_FLOAT_EQ(v.view.pan_x(), speed * c.pan_x) << c.held;
    EXPECT_FLOAT_EQ(v.view.pan_y(), speed * c.pan_y) << c.held;
    EXPECT_NEAR(v.view.distance(), 30.0f + speed * c.distance_step, 0.01f) << c.held;
    EXPECT_EQ(mouse(v, FL_RELEASE, first, 130, 210, c.held & ~(FL_BUTTON1 << (first - 1))), 1);
  }
}

TEST_F(viewer_app_menu_state, SpinStepIsTheLastDragStepAtTheLeftRelease) {
  view.key_released('s', false);
  mouse(view, FL_PUSH, 1, 100, 100, FL_BUTTON1);
  mouse(view, FL_DRAG, 1, 110, 104, FL_BUTTON1);
  mouse(view, FL_DRAG, 1, 113, 105, FL_BUTTON1);
  mouse(view, FL_RELEASE, 1, 113, 105, 0);
  EXPECT_EQ(view.spin_dx, 3);
  EXPECT_EQ(view.spin_dy, 1);
  // A click without a drag stops the turning and stays in spin mode.
  mouse(view, FL_PUSH, 1, 113, 105, FL_BUTTON1);
  mouse(view, FL_RELEASE, 1, 113, 105, 0);
  EXPECT_EQ(view.spin_dx, 0);
  EXPECT_EQ(view.spin_dy, 0);
  EXPECT_TRUE(view.spin);
  view.key_released('s', false);
}

TEST_F(viewer_app_menu_state, DroppedTextLoadsItsFirstFileIntoANewScene) {
  std::vector<std::string> loaded;
  view.load_dropped = [&](const std::string& path) { loaded.push_back(path); };
  for (int event : {FL_DND_ENTER, FL_DND_DRAG, FL_DND_RELEASE, FL_DND_LEAVE}) EXPECT_EQ(view.handle(event), 1);
  std::string text = "file:///case/wing%20a.wvg\r\nfile:///case/other.wvg\r\n";
  Fl::e_text = text.data();
  Fl::e_length = static_cast<int>(text.size());
  EXPECT_EQ(view.handle(FL_PASTE), 1);
  std::string none = "\r\n";
  Fl::e_text = none.data();
  Fl::e_length = static_cast<int>(none.size());
  EXPECT_EQ(view.handle(FL_PASTE), 1);
  Fl::e_text = nullptr;
  Fl::e_length = 0;
  EXPECT_EQ(loaded, std::vector<std::string>{"/case/wing a.wvg"});
}

TEST(viewer_app_menu, AboutText) {
  EXPECT_EQ(about_text(), "Trelvix -- Cross Platform Visualization Utility\nVersion 0.2 (14 May 2010)");
}

// A model with 2 objects, 3 polygons, 2 frames and 3 filaments in the
// file, and 1 more filament in its companion file.
constexpr const char* kModel =
    "object\n"
    "poly3dn 3\n0 0 0\n1 0 0\n0 1 0\n"
    "end_object\n"
    "OBJECT\n"
    "color 255 0 0\n"
    "polygon 3 0 0 1\n0 0 0\n1 0 0\n1 1 0\n"
    "poly3d 3\n0 0 1\n1 0 1\n0 1 1\n"
    "vortex 1\n0 0 0 1 1 1 0.5\n"
    "frame 1\n"
    "vortex 2\n0 0 0 1 2 1 1.0\n1 1 1\n"
    "frame 2\n"
    "vortex 1\n2 2 2 1 3 1 2.0\n";
constexpr const char* kCompanion = "vortex 1\n-1 -1 -1 1 4 1 3.0\n";

TEST_F(viewer_app_menu_state, LoadCopiesTheCountsAndActivatesFileStats) {
  suite_test::CaseDir dir;
  dir.put("wing.wvg", kModel);
  dir.put("wing.wvg.graphics", kCompanion);
  const std::string log = (dir / "errors.txt").string();
  setenv("TRELVIX_ERROR_LOG", log.c_str(), 1);
  const std::string path = (dir / "wing.wvg").string();
  load_model(path, view, true);
  EXPECT_TRUE(find_view_item(bar, kShowFileStats)->active());
  EXPECT_EQ(file_stats_text(view),
            "Stats for currently loaded file\n\n"
            "File name:\t\t  " + path + "\n"
            "Number frames:\t\t 2\n"
            "Number vortices:\t  4\n"
            "Number objects:\t\t  2\n"
            "Number polygons:\t3\n");
  ASSERT_NE(view.scene, nullptr);
  EXPECT_EQ(view.scene->value_min, 0.5f);
  EXPECT_EQ(view.scene->value_max, 3.0f);
  // Distance 0 before the first view reset.
  EXPECT_EQ(view.view.pan_speed(), 50.0f * 0.001f);
  EXPECT_EQ(view.view.marker_size(), 50.0f * 0.02f * 0.02f / view.scene->scale);

  // The companion opened on its own adds to the scene; a new load starts
  // a new one and its counts replace the old.
  load_model((dir / "wing.wvg.graphics").string(), view, false);
  EXPECT_EQ(view.vortices, 5);
  EXPECT_EQ(view.frames, 2);
  dir.put("other.wvg", "vortex 1\n0 0 0\n");
  load_model((dir / "other.wvg").string(), view, true);
  EXPECT_EQ(view.vortices, 1);
  EXPECT_EQ(view.frames, 0);
  EXPECT_EQ(view.polygons, 0);
  // A missing file still counts as a load.
  WakeWindow fresh(0, 30, 100, 100);
  load_model((dir / "missing.wvg").string(), fresh, true);
  EXPECT_TRUE(fresh.loaded);
  EXPECT_EQ(fresh.vortices, 0);
  unsetenv("TRELVIX_ERROR_LOG");
}

}  // namespace
}  // namespace trelvix
