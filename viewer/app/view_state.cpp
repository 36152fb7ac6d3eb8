/*
 * Turns mouse and key input into view and projection matrices. Rotations collect as pending
 * angles, while pan and distance change at once; each nonzero input sets changed_. apply_view
 * folds the pending angles into rotation_ and rebuilds view_. Pan speed and marker size grow with
 * 50 + distance and are recomputed only on a distance step, a load or a marker cycle.
 */
#include "view_state.h"

#include <algorithm>

namespace trelvix {

void ViewState::add_rotation(float ax, float ay, float az) {
  pending_[0] += ax;
  pending_[1] += ay;
  pending_[2] += az;
  // changed_ is set only by nonzero input, so a zero-length drag does not mark the view dirty.
  if (ax != 0.0f || ay != 0.0f || az != 0.0f) changed_ = true;
}

void ViewState::add_translation(float a, float b, float c, float scale) {
  // The speed is read before the distance changes, so this step uses the old speed.
  const float speed = pan_speed_;
  pan_x_ += speed * a;
  pan_y_ += speed * b;
  if (c != 0.0f) {
    set_distance(distance_ + speed * c);
    // A distance of 30 gives a pan speed of 0.08.
    pan_speed_ = (50.0f + distance_) * 0.001f;
    update_marker_size(scale);
  }
  if (a != 0.0f || b != 0.0f || c != 0.0f) changed_ = true;
}

void ViewState::apply_view(float scale) {
  for (int axis = 0; axis < 3; ++axis) {
    if (pending_[axis] != 0.0f) {
      // New turns are multiplied on the left, so they happen about the screen axes rather than the
      // model's axes.
      rotation_ = trelvix::rotation(axis, pending_[axis]) * rotation_;
      pending_[axis] = 0.0f;
    }
  }
  // The scene scale is applied first, then the rotation, then the pan and the push back by
  // distance.
  view_ = translation(-pan_x_, -pan_y_, -distance_) * rotation_ * scaling(scale, scale, scale);
  changed_ = false;
}

void ViewState::reset_view(float scale) {
  rotation_ = Mat4::identity();
  // The 90 degrees about X is left pending; apply_view below folds it into the fresh identity.
  pending_[0] = 90.0f;
  pending_[1] = 0.0f;
  pending_[2] = 0.0f;
  pan_x_ = 0.0f;
  pan_y_ = 0.0f;
  distance_ = kResetDistance;
  apply_view(scale);
}

void ViewState::set_viewport(int w, int h) {
  width_ = w;
  height_ = h;
  projection_ = perspective(kFieldOfView, aspect(), kNear, kFar);
}

float ViewState::aspect() const {
  // A height of 0 counts as 1, which avoids dividing by zero.
  return static_cast<float>(width_) / static_cast<float>(std::max(height_, 1));
}

void ViewState::cycle_marker_size(float scale) {
  // The index cycles through 0, 1, 2 and back to 0.
  marker_index_ = (marker_index_ + 1) % 3;
  update_marker_size(scale);
}

void ViewState::after_load(float scale) {
  pan_speed_ = (50.0f + distance_) * 0.001f;
  update_marker_size(scale);
}

void ViewState::set_distance(float d) { distance_ = std::max(d, kMinDistance); }

void ViewState::update_marker_size(float scale) {
  // A distance of 30, factor 0.02 and scale 1 give 80 × 0.02 × 0.02 = 0.032.
  marker_size_ = (50.0f + distance_) * 0.02f * marker_factor() / scale;
}

float scene_scale(const ModelScene* scene) { return scene ? scene->scale : 1.0f; }

void reset_view_and_frame(ViewState& view, ModelScene* scene) {
  view.reset_view(scene_scale(scene));
  if (scene) {
    scene->display_frame = scene->first_animation_frame();
    scene->status_text.clear();
  }
}

void next_display_frame(ModelScene* scene) {
  if (!scene || !scene->display_frame) return;
  ModelFrame* f = scene->display_frame->next;
  // The frames form a ring through the base frame, so skipping it keeps the display on animation
  // frames.
  if (f == &scene->base_frame()) f = f->next;
  scene->display_frame = f;
}

void previous_display_frame(ModelScene* scene) {
  if (!scene || !scene->display_frame) return;
  ModelFrame* f = scene->display_frame->prev;
  if (f == &scene->base_frame()) f = f->prev;
  scene->display_frame = f;
}

}  // namespace trelvix
