/*
 * Works out polygon normals: a single-precision cross product of three points, a double-precision
 * Newell sum over a whole vertex ring, and fill_polygon_normals, which computes one of these
 * lazily and only for vertices still at (0, 0, 0).
 */
#include "normals.h"

#include <cmath>

namespace trelvix {

namespace {
bool zero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
}  // namespace

Vec3 face_normal(Vec3 p0, Vec3 p1, Vec3 p2) {
  Vec3 u{p0.x - p1.x, p0.y - p1.y, p0.z - p1.z};
  Vec3 w{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
  Vec3 n{w.y * u.z - w.z * u.y, w.z * u.x - w.x * u.z, w.x * u.y - w.y * u.x};
  float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // Written as !(len > 0) so that a NaN length, which fails every comparison, also gives (0, 0,
  // 0).
  if (!(len > 0.0f) || !std::isfinite(len)) return Vec3{};
  return Vec3{n.x / len, n.y / len, n.z / len};
}

Vec3 newell_normal(const RecordList<ModelVertex>& vertices) {
  double nx = 0.0, ny = 0.0, nz = 0.0;
  for (const ModelVertex& a : vertices) {
    // The last vertex pairs with the first, so the sum runs over every edge of the closed ring.
    const ModelVertex& b = a.next ? *a.next : *vertices.first;
    double ax = a.position.x, ay = a.position.y, az = a.position.z;
    double bx = b.position.x, by = b.position.y, bz = b.position.z;
    nx += (ay - by) * (az + bz);
    ny += (az - bz) * (ax + bx);
    nz += (ax - bx) * (ay + by);
  }
  double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(len > 0.0) || !std::isfinite(len)) return Vec3{};
  Vec3 n{float(nx / len), float(ny / len), float(nz / len)};
  return std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) ? n : Vec3{};
}

bool fill_polygon_normals(Primitive& polygon, Vec3 polygon_normal) {
  Vec3 n = polygon_normal;
  bool known = !zero(n);
  for (ModelVertex& v : polygon.vertices) {
    if (!zero(v.normal)) continue;
    if (!known) {
      // Returned before a->next->next is reached, which a polygon of fewer than three vertices
      // does not have.
      if (polygon.vertices.size < 3) return false;
      const ModelVertex* a = polygon.vertices.first;
      // Computed at most once, at the first vertex lacking a normal; later vertices reuse n.
      n = face_normal(a->position, a->next->position, a->next->next->position);
      if (zero(n)) n = newell_normal(polygon.vertices);
      known = true;
    }
    v.normal = n;
  }
  return true;
}

}  // namespace trelvix
