/*
 * Builds 4×4 matrices with the formulas of the fixed-function OpenGL helpers. They are stored
 * column-major through Mat4's (row, col) accessor, composed right to left by operator*, and
 * applied to points with apply.
 */
#include "view_math.h"

#include <cmath>

namespace trelvix {

namespace {
constexpr float kRadPerDeg = 0.017453292f;
}

Mat4 Mat4::identity() {
  Mat4 r;
  r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
  return r;
}

// Each entry is r(row, col) = Σk a(row, k)·b(k, col).
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
      r(row, col) = s;
    }
  }
  return r;
}

Mat4 rotation(int axis, float degrees) {
  const float rad = degrees * kRadPerDeg;
  const float c = std::cos(rad);
  const float s = std::sin(rad);
  Mat4 r = Mat4::identity();
  // The two axes that turn, in right-handed order after `axis`.
  const int i = (axis + 1) % 3;
  const int j = (axis + 2) % 3;
  r(i, i) = c;
  r(i, j) = -s;
  r(j, i) = s;
  r(j, j) = c;
  return r;
}

Mat4 translation(float x, float y, float z) {
  Mat4 r = Mat4::identity();
  r(0, 3) = x;
  r(1, 3) = y;
  r(2, 3) = z;
  return r;
}

Mat4 scaling(float x, float y, float z) {
  Mat4 r;
  r(0, 0) = x;
  r(1, 1) = y;
  r(2, 2) = z;
  r(3, 3) = 1.0f;
  return r;
}

Mat4 perspective(float fovy, float aspect, float znear, float zfar) {
  const float half = fovy * 0.5f * kRadPerDeg;
  // This is the cotangent of half the field of view; fovy 45 gives f ≈ 2.414.
  const float f = std::cos(half) / std::sin(half);
  // depth is negative, so r(2,2) becomes -(far+near)/(far-near), as in gluPerspective.
  const float depth = znear - zfar;
  Mat4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (zfar + znear) / depth;
  r(2, 3) = 2.0f * zfar * znear / depth;
  // Setting w' = -z makes the later division by w produce the perspective.
  r(3, 2) = -1.0f;
  return r;
}

Mat4 orthographic(float left, float right, float bottom, float top, float znear, float zfar) {
  Mat4 r = Mat4::identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  // With near 0 and far 10, z = -10 maps to depth +1 and z = 0 maps to -1.
  r(2, 2) = -2.0f / (zfar - znear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zfar + znear) / (zfar - znear);
  return r;
}

// The dx × dy region is scaled to fill the viewport and its centre is moved to the origin. For
// viewport {0,0,800,600}, x = 400, y = 300 and dx = dy = 5, the translation is 0 and the scale is
// (160, 120).
Mat4 pick_region(float x, float y, float dx, float dy, const std::array<int, 4>& vp) {
  const float w = static_cast<float>(vp[2]);
  const float h = static_cast<float>(vp[3]);
  return translation((w - 2.0f * (x - static_cast<float>(vp[0]))) / dx,
                     (h - 2.0f * (y - static_cast<float>(vp[1]))) / dy, 0.0f) *
         scaling(w / dx, h / dy, 1.0f);
}

std::array<float, 4> apply(const Mat4& m, float x, float y, float z, float w) {
  std::array<float, 4> r{};
  for (int row = 0; row < 4; ++row) r[row] = m(row, 0) * x + m(row, 1) * y + m(row, 2) * z + m(row, 3) * w;
  return r;
}

}  // namespace trelvix
