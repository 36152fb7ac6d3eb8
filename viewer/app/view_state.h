// Where the scene is seen from: the accumulated rotation, the pan, the
// viewing distance, the perspective of the window and the node-marker size.
// Pure arithmetic; the drawing and the picking load its matrices.
#pragma once

#include "scene.h"
#include "view_math.h"

namespace trelvix {

class ViewState {
 public:
  static constexpr float kMarkerFactors[3] = {0.02f, 0.1f, 0.2f};
  // The view distance never falls so far that 50 + distance, and with it
  // the pan speed and the marker size, stops being positive.
  static constexpr float kMinDistance = -49.95f;
  static constexpr float kResetDistance = 30.0f;
  static constexpr float kFieldOfView = 45.0f;
  static constexpr float kNear = 1.0f;
  static constexpr float kFar = 5000.0f;

  // Adds angles (degrees) about the screen X, Y and Z axes to the pending
  // rotations.
  void add_rotation(float ax, float ay, float az);
  // Pans by (a, b) and moves the model away by c, each times the pan speed;
  // a distance step recomputes the pan speed and the marker size (for the
  // scene's `scale`).
  void add_translation(float a, float b, float c, float scale);
  // Folds the pending rotations into the rotation matrix (X, then Y, then
  // Z) and rebuilds the view transform for the scene's `scale`.
  void apply_view(float scale);
  // Rotation 90 degrees about X, no pan, distance 30; pan speed and marker
  // size stay.
  void reset_view(float scale);
  // The view's size in pixels and its perspective; a height of 0 counts as
  // 1.
  void set_viewport(int w, int h);
  // Next of the three marker-size factors.
  void cycle_marker_size(float scale);
  // Pan speed and marker size after a load, from the distance as it stands.
  void after_load(float scale);

  const Mat4& rotation() const { return rotation_; }
  const Mat4& view_transform() const { return view_; }
  const Mat4& projection() const { return projection_; }
  bool changed() const { return changed_; }
  float pan_x() const { return pan_x_; }
  float pan_y() const { return pan_y_; }
  float distance() const { return distance_; }
  float pan_speed() const { return pan_speed_; }
  float marker_size() const { return marker_size_; }
  int marker_index() const { return marker_index_; }
  float marker_factor() const { return kMarkerFactors[marker_index_]; }
  const float* pending() const { return pending_; }
  int viewport_width() const { return width_; }
  int viewport_height() const { return height_; }
  float aspect() const;

 private:
  void set_distance(float d);
  void update_marker_size(float scale);

  Mat4 rotation_ = Mat4::identity();
  float pending_[3] = {0.0f, 0.0f, 0.0f};
  float pan_x_ = 0.0f;
  float pan_y_ = 0.0f;
  float distance_ = 0.0f;
  float pan_speed_ = 0.05f;
  int marker_index_ = 0;
  float marker_size_ = 0.0f;
  bool changed_ = false;
  int width_ = 0;
  int height_ = 0;
  Mat4 view_ = Mat4::identity();
  Mat4 projection_ = perspective(kFieldOfView, 1.0f, kNear, kFar);
};

// The scene's scale, 1.0 while there is no scene.
float scene_scale(const ModelScene* scene);

// reset_view, then the display frame becomes the scene's first animation
// frame (none without a scene or animation frame) and the status text
// empty.
void reset_view_and_frame(ViewState& view, ModelScene* scene);

// Steps the display frame around the ring of animation frames, passing over
// the base frame; nothing without a display frame.
void next_display_frame(ModelScene* scene);
void previous_display_frame(ModelScene* scene);

}  // namespace trelvix
