/*
 * Writes and reads the surface-panel file through the tio layer, and derives panel normals. The
 * writers print fixed layouts: count lines under (2I8) or (I8), and corners under (3G15.7).
 * write_file puts out the panel count, then each panel through write_panel, then an optional pair
 * list. The readers rely on free-format reads, one for each count and one for each panel's block
 * of corners. The normals are the cross product of two corner differences.
 */
#include "panelfile.h"

#include <algorithm>
#include <cmath>

namespace panelfile {

void write_count(tio::Io& io, int unit, int n) { io.write(unit, "(2I8)", n); }

void write_corner(tio::Io& io, int unit, const Point& p) { io.write(unit, "(3G15.7)", p[0], p[1], p[2]); }

void write_panel(tio::Io& io, int unit, const Panel& p) {
  write_count(io, unit, p.corners);
  // The count line gives p.corners as it stands, but at most kMaxCorners corner lines follow, so a
  // count above 4 is written with only four corners.
  for (int k = 0; k < p.corners && k < kMaxCorners; ++k) write_corner(io, unit, p.x[k]);
}

void write_file(tio::Io& io, int unit, std::span<const Panel> panels, const std::vector<TePair>* pairs) {
  write_count(io, unit, static_cast<int>(panels.size()));
  for (const Panel& p : panels) write_panel(io, unit, p);
  if (pairs) {
    write_count(io, unit, static_cast<int>(pairs->size()));
    // Both numbers are written negated: the pair {2, 1} gives "      -2      -1".
    for (const TePair& t : *pairs) io.write(unit, "(2I8)", -t.upper, -t.lower);
  }
}

void write_count_i8(tio::Io& io, int unit, int n) { io.write(unit, "(I8)", n); }

// The format holds four groups but only three items are given, so the output ends after the third
// field and makes one line.
void write_corner(tio::Io& io, int unit, const PointD& p) { io.write(unit, "(4(3G15.7))", p[0], p[1], p[2]); }

int read_count(tio::Io& io, int unit) {
  int n = 0;
  io.read(unit, n);
  return n;
}

int read_corner_count(tio::Io& io, int unit) { return read_count(io, unit); }

void read_corners(tio::Io& io, int unit, int n, Panel& p) {
  p.corners = n;
  if (n <= 0) return;
  if (n > kMaxCorners) n = kMaxCorners;  // callers refuse larger counts first
  // Reads 3 * n floats one after another from the first corner's storage, filling x[0] to x[n-1]
  // in order.
  io.read(unit, std::span<float>(p.x[0].data(), static_cast<std::size_t>(3 * n)));
}

void read_corners(tio::Io& io, int unit, int n, std::span<PointD> p) {
  if (n <= 0) return;
  // Reads no more points than `p` holds, whatever `n` says.
  const std::size_t k = std::min(static_cast<std::size_t>(n), p.size());  // callers size `p` to n
  io.read(unit, std::span<double>(p[0].data(), 3 * k));
}

namespace {
Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
}  // namespace

Point outward_normal(const Panel& p) {
  Point a = minus(p.x[2], p.x[0]);
  // A triangle has no fourth corner, so c3 - c2 takes the place of the second diagonal.
  Point b = p.corners == 3 ? minus(p.x[2], p.x[1]) : minus(p.x[3], p.x[1]);
  return cross(a, b);
}

Point unit_normal(const Panel& p) {
  Point n = outward_normal(p);
  float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // A panel of zero area, such as one with collinear or coinciding corners, gives the zero vector
  // instead of dividing by zero.
  if (len == 0.0f) return {0.0f, 0.0f, 0.0f};
  return {n[0] / len, n[1] / len, n[2] / len};
}

}  // namespace panelfile
