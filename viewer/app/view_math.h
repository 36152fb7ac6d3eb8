// Single-precision 4 x 4 matrices in OpenGL's column order, built and
// multiplied by the viewer itself so that drawing and picking load the very
// same numbers with glLoadMatrixf.
#pragma once

#include <array>

namespace trelvix {

struct Mat4 {
  // m[col * 4 + row], as glLoadMatrixf takes it.
  std::array<float, 16> m{};

  static Mat4 identity();
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }
  bool operator==(const Mat4&) const = default;
};

// a × b: b is applied to a point first.
Mat4 operator*(const Mat4& a, const Mat4& b);

// Right-handed rotation by `degrees` about the X (axis 0), Y (1) or Z (2)
// axis: counter-clockwise when seen from the positive axis.
Mat4 rotation(int axis, float degrees);
Mat4 translation(float x, float y, float z);
Mat4 scaling(float x, float y, float z);

// The perspective projection with a vertical field of view of `fovy`
// degrees, as gluPerspective builds it.
Mat4 perspective(float fovy, float aspect, float znear, float zfar);

// The orthographic projection of glOrtho.
Mat4 orthographic(float left, float right, float bottom, float top, float znear, float zfar);

// The pick region of dx × dy pixels centred on (x, y) (y counted upward)
// over the viewport {x0, y0, width, height}, as gluPickMatrix builds it.
Mat4 pick_region(float x, float y, float dx, float dy, const std::array<int, 4>& viewport);

// m × (x, y, z, w).
std::array<float, 4> apply(const Mat4& m, float x, float y, float z, float w = 1.0f);

}  // namespace trelvix
