// The surface-panel file: a body's surface as flat panels (triangles and
// quadrilaterals), handed between the panel programs and to the simulation.
//
//   NPNL                      (2I8) as written by wingmesh and polyextract,
//                             (I8) by gridimport: right-justified in 1-8
//   per panel: corner count   the same layout as the panel count
//              one line per corner, x y z under (3G15.7)
//   optional trailing-edge pair list (wingmesh only):
//              NTE (2I8), then per pair -upper -lower (2I8)
//
// Readers read it in free format: one read for the panel count, then per
// panel one read for its corner count and one read for its 3 x count
// corner values, each read beginning on a new line. The corner order gives
// the outward side (see `outward_normal`).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "tio.h"

namespace panelfile {

// The most corners a panel holds.
constexpr int kMaxCorners = 4;

using Point = std::array<float, 3>;
// A corner held in double precision (gridimport's clean-up).
using PointD = std::array<double, 3>;

struct Panel {
  int corners = 0;                   // 3 or 4 in every file of the suite
  std::array<Point, kMaxCorners> x{};  // corner k at x[k - 1]
};

// One trailing-edge pair: the upper and the lower trailing-edge panel of a
// spanwise strip, panel numbers counted from 1.
struct TePair {
  int upper = 0;
  int lower = 0;
};

// ---- writing

// The panel count or a corner count line under (2I8).
void write_count(tio::Io& io, int unit, int n);
// One corner line under (3G15.7).
void write_corner(tio::Io& io, int unit, const Point& p);
// A panel: its corner count under (2I8), then its corners.
void write_panel(tio::Io& io, int unit, const Panel& p);
// A whole file: the count, the panels and, when `pairs` is given, the pair
// list (the count, then each pair negated).
void write_file(tio::Io& io, int unit, std::span<const Panel> panels, const std::vector<TePair>* pairs);

// The count lines of gridimport's files: the panel count or a corner count
// under (I8).
void write_count_i8(tio::Io& io, int unit, int n);
// One corner line of gridimport's files from double-precision values: the
// three items under (4(3G15.7)), which makes one line of three fields.
void write_corner(tio::Io& io, int unit, const PointD& p);

// ---- reading

// One free-format read of the panel count.
int read_count(tio::Io& io, int unit);
// One free-format read of a panel's corner count.
int read_corner_count(tio::Io& io, int unit);
// One free-format read of `n` corners (x y z each) into `p`; `n` must be at
// most kMaxCorners. A count of 0 or below reads nothing. Sets p.corners.
void read_corners(tio::Io& io, int unit, int n, Panel& p);
// The same read into double-precision corners: `n` corners, x y z each,
// into the first `n` points of `p` (which must hold them); a count of 0 or
// below reads nothing.
void read_corners(tio::Io& io, int unit, int n, std::span<PointD> p);

// ---- geometry

// The outward normal as the corner order gives it, not normalised:
// (c3 - c1) x (c4 - c2) for a quadrilateral, (c3 - c1) x (c3 - c2) for a
// triangle. The panel must have 3 or 4 corners.
Point outward_normal(const Panel& p);
// `outward_normal` divided by its length; the zero vector for a panel
// whose normal has length 0 (a degenerate panel).
Point unit_normal(const Panel& p);

}  // namespace panelfile
