// View arithmetic: rotation folding, pan and zoom steps, the bounded view
// distance, marker sizes, the perspective and the pick region, and frame
// stepping around the ring.
#include <gtest/gtest.h>

#include <cmath>

#include "pick.h"
#include "scene.h"
#include "view_state.h"

namespace trelvix {
namespace {

TEST(viewer_app_view, RotationsTurnCounterClockwiseAboutTheScreenAxes) {
  // 90 degrees about X takes y to z; about Y takes z to x; about Z takes x to y.
  const auto y_to = apply(rotation(0, 90.0f), 0, 1, 0);
  EXPECT_NEAR(y_to[2], 1.0f, 1e-6f);
  EXPECT_NEAR(y_to[1], 0.0f, 1e-6f);
  const auto z_to = apply(rotation(1, 90.0f), 0, 0, 1);
  EXPECT_NEAR(z_to[0], 1.0f, 1e-6f);
  const auto x_to = apply(rotation(2, 90.0f), 1, 0, 0);
  EXPECT_NEAR(x_to[1], 1.0f, 1e-6f);
}

TEST(viewer_app_view, ResetViewLooksAlongTheModelY) {
  ViewState v;
  EXPECT_EQ(v.distance(), 0.0f);
  v.reset_view(1.5f);
  EXPECT_EQ(v.distance(), 30.0f);
  EXPECT_FALSE(v.changed());
  EXPECT_EQ(v.rotation(), rotation(0, 90.0f));
  EXPECT_EQ(v.view_transform(), translation(0, 0, -30.0f) * rotation(0, 90.0f) * scaling(1.5f, 1.5f, 1.5f));
  // Model x to the right, z down the screen, y toward the viewer; the origin
  // 30 in front of the eye.
  const auto px = apply(v.view_transform(), 1, 0, 0);
  const auto py = apply(v.view_transform(), 0, 1, 0);
  const auto pz = apply(v.view_transform(), 0, 0, 1);
  EXPECT_NEAR(px[0], 1.5f, 1e-6f);
  EXPECT_NEAR(py[2], -30.0f + 1.5f, 1e-5f);
  EXPECT_NEAR(pz[1], -1.5f, 1e-6f);
}

TEST(viewer_app_view, PendingRotationsFoldInXYZOrderAboutFixedAxes) {
  ViewState v;
  v.reset_view(1.0f);
  v.add_rotation(0.0f, 20.0f, 0.0f);
  v.add_rotation(10.0f, 0.0f, 5.0f);
  v.add_rotation(3.0f, 0.0f, 0.0f);
  EXPECT_TRUE(v.changed());
  EXPECT_EQ(v.pending()[0], 13.0f);
  v.apply_view(1.0f);
  EXPECT_FALSE(v.changed());
  EXPECT_EQ(v.pending()[0], 0.0f);
  EXPECT_EQ(v.rotation(), rotation(2, 5.0f) * (rotation(1, 20.0f) * (rotation(0, 13.0f) * rotation(0, 90.0f))));
  // A zero step changes nothing.
  v.add_rotation(0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(v.changed());
}

TEST(viewer_app_view, PanStepsUseThePanSpeedAndMoveThePicture) {
  ViewState v;
  v.reset_view(1.0f);
  v.add_translation(-1.0f, 2.0f, 0.0f, 1.0f);
  EXPECT_TRUE(v.changed());
  EXPECT_EQ(v.pan_x(), -0.05f);
  EXPECT_EQ(v.pan_y(), 0.1f);
  EXPECT_EQ(v.pan_speed(), 0.05f);  // no distance step: unchanged
  v.apply_view(1.0f);
  const auto origin = apply(v.view_transform(), 0, 0, 0);
  EXPECT_EQ(origin[0], 0.05f);  // pan x -0.05: the model moved right
  EXPECT_EQ(origin[1], -0.1f);
}

TEST(viewer_app_view, ZoomStepRecomputesPanSpeedAndMarkerSize) {
  ViewState v;
  v.reset_view(1.5f);
  v.after_load(1.5f);  // distance 30: pan speed 0.08
  EXPECT_EQ(v.pan_speed(), 80.0f * 0.001f);
  v.add_translation(0.0f, 0.0f, 1.0f, 1.5f);
  EXPECT_EQ(v.distance(), 30.0f + 80.0f * 0.001f);
  EXPECT_NEAR(v.distance(), 30.08f, 1e-5f);
  EXPECT_NEAR(v.pan_speed(), 0.08008f, 1e-7f);
  EXPECT_EQ(v.marker_size(), (50.0f + v.distance()) * 0.02f * 0.02f / 1.5f);
  // reset_view restores the distance but keeps pan speed and marker size.
  const float speed = v.pan_speed();
  const float marker = v.marker_size();
  v.reset_view(1.5f);
  EXPECT_EQ(v.distance(), 30.0f);
  EXPECT_EQ(v.pan_speed(), speed);
  EXPECT_EQ(v.marker_size(), marker);
}

TEST(viewer_app_view, ZoomingInApproachesButNeverPassesTheEye) {
  ViewState v;
  v.reset_view(1.0f);
  v.after_load(1.0f);
  for (int i = 0; i < 3000; ++i) v.add_translation(0.0f, 0.0f, -1.0f, 1.0f);
  EXPECT_GT(v.distance(), -50.0f);
  EXPECT_GT(v.pan_speed(), 0.0f);
  // One huge drag step: the distance stops at its bound; pan speed and
  // marker size stay positive.
  v.add_translation(0.0f, 0.0f, -1.0e7f, 1.0f);
  EXPECT_EQ(v.distance(), ViewState::kMinDistance);
  EXPECT_GT(v.pan_speed(), 0.0f);
  EXPECT_GT(v.marker_size(), 0.0f);
  v.add_translation(0.0f, 0.0f, -5.0f, 1.0f);
  EXPECT_EQ(v.distance(), ViewState::kMinDistance);
  // And out again.
  v.add_translation(0.0f, 0.0f, 1.0e6f, 1.0f);
  EXPECT_GT(v.distance(), ViewState::kMinDistance);
}

TEST(viewer_app_view, MarkerSizeCyclesThroughThreeFactors) {
  ViewState v;
  v.reset_view(2.0f);
  const float expected[] = {0.1f, 0.2f, 0.02f, 0.1f};
  for (float factor : expected) {
    v.cycle_marker_size(2.0f);
    EXPECT_EQ(v.marker_factor(), factor);
    EXPECT_EQ(v.marker_size(), (50.0f + 30.0f) * 0.02f * factor / 2.0f);
  }
}

TEST(viewer_app_view, ViewportSetsTheAspectAndKeepsTheView) {
  ViewState v;
  v.reset_view(1.0f);
  v.add_rotation(0.0f, 30.0f, 0.0f);
  v.apply_view(1.0f);
  const Mat4 before = v.view_transform();
  v.set_viewport(800, 400);
  EXPECT_EQ(v.aspect(), 2.0f);
  EXPECT_EQ(v.view_transform(), before);
  EXPECT_EQ(v.projection(), perspective(45.0f, 2.0f, 1.0f, 5000.0f));
  // A view of height 0 counts as height 1: the projection stays finite.
  v.set_viewport(640, 0);
  EXPECT_EQ(v.aspect(), 640.0f);
  for (float e : v.projection().m) EXPECT_TRUE(std::isfinite(e));
}

TEST(viewer_app_view, PerspectiveMatchesTheGluFormula) {
  const Mat4 p = perspective(45.0f, 1.25f, 1.0f, 5000.0f);
  const float f = 1.0f / std::tan(22.5f * 0.017453292f);
  EXPECT_NEAR(p(0, 0), f / 1.25f, 1e-6f);
  EXPECT_NEAR(p(1, 1), f, 1e-6f);
  EXPECT_NEAR(p(2, 2), -5001.0f / 4999.0f, 1e-6f);
  EXPECT_NEAR(p(2, 3), -10000.0f / 4999.0f, 1e-6f);
  EXPECT_EQ(p(3, 2), -1.0f);
  EXPECT_EQ(p(3, 3), 0.0f);
}

// The window pixel (x right, y down) at which a model point appears.
std::array<float, 2> window_pixel(const ViewState& v, float x, float y, float z) {
  const auto eye = apply(v.view_transform(), x, y, z);
  const auto clip = apply(v.projection(), eye[0], eye[1], eye[2], eye[3]);
  const float w = static_cast<float>(v.viewport_width());
  const float h = static_cast<float>(v.viewport_height());
  return {(clip[0] / clip[3] + 1.0f) * 0.5f * w, h - (clip[1] / clip[3] + 1.0f) * 0.5f * h};
}

bool inside_pick(const ViewState& v, int px, int py, float x, float y, float z) {
  const auto eye = apply(v.view_transform(), x, y, z);
  const auto clip = apply(pick_projection(v, px, py, {0, 0, v.viewport_width(), v.viewport_height()}), eye[0],
                          eye[1], eye[2], eye[3]);
  return std::fabs(clip[0]) <= clip[3] && std::fabs(clip[1]) <= clip[3] && std::fabs(clip[2]) <= clip[3];
}

TEST(viewer_app_view, PickRegionIsTenPixelsAroundThePress) {
  ViewState v;
  v.set_viewport(1024, 738);
  v.reset_view(1.5f);
  v.add_rotation(20.0f, -35.0f, 0.0f);
  v.apply_view(1.5f);
  const float x = 2.0f, y = -1.0f, z = 0.5f;
  const auto px = window_pixel(v, x, y, z);
  const int cx = static_cast<int>(std::lround(px[0]));
  const int cy = static_cast<int>(std::lround(px[1]));
  EXPECT_TRUE(inside_pick(v, cx, cy, x, y, z));
  EXPECT_TRUE(inside_pick(v, cx + 3, cy - 3, x, y, z));
  EXPECT_FALSE(inside_pick(v, cx + 8, cy, x, y, z));
  EXPECT_FALSE(inside_pick(v, cx, cy - 8, x, y, z));
}

// A scene with `n` animation frames.
std::unique_ptr<ModelScene> scene_with_frames(int n) {
  auto s = std::make_unique<ModelScene>();
  BuildCursor c = s->start_file();
  for (int i = 0; i < n; ++i) {
    s->next_frame(c);
    c.frame->number = i;
  }
  return s;
}

TEST(viewer_app_view, FrameSteppingWrapsAndSkipsTheBaseFrame) {
  auto s = scene_with_frames(3);
  ViewState v;
  s->status_text = "picked point: old";
  reset_view_and_frame(v, s.get());
  EXPECT_EQ(s->status_text, "");
  ASSERT_NE(s->display_frame, nullptr);
  EXPECT_EQ(s->display_frame->number, 0);
  next_display_frame(s.get());
  next_display_frame(s.get());
  EXPECT_EQ(s->display_frame->number, 2);
  next_display_frame(s.get());
  EXPECT_EQ(s->display_frame->number, 0);
  previous_display_frame(s.get());
  EXPECT_EQ(s->display_frame->number, 2);

  auto one = scene_with_frames(1);
  reset_view_and_frame(v, one.get());
  ModelFrame* only = one->display_frame;
  next_display_frame(one.get());
  EXPECT_EQ(one->display_frame, only);
  previous_display_frame(one.get());
  EXPECT_EQ(one->display_frame, only);

  auto none = scene_with_frames(0);
  reset_view_and_frame(v, none.get());
  EXPECT_EQ(none->display_frame, nullptr);
  next_display_frame(none.get());
  EXPECT_EQ(none->display_frame, nullptr);
  next_display_frame(nullptr);  // no scene: nothing
}

}  // namespace
}  // namespace trelvix
