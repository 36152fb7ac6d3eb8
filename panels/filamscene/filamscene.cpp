// filamscene: the panels of a surface-panel file (named by -f) written to
// standard output as a graphics model file, one object per panel.
//
// The panel file may go on after its panels with a trailing-edge section:
//   the pair count
//   per pair: the two panel numbers on either side of the edge, then the
//             edge's end points P1 and P2 (six reals)
//   the free-stream vector (when the pair count is not 0)
// Panels named in a pair get the colour value 1, all others 0, so that with
// -c the trailing-edge panels are red and the rest blue. With -w each pair
// gets a wake panel P1, P2, P2 + D, P1 + D, where D runs along the free
// stream and is as long as the distance in x from the edge's end with the
// smaller x to a cut-off a fifth of the body's x extent below its smallest
// corner x.
//
// Standard output is the model, so every message goes to standard error.
#include "filamscene.h"

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "colour.h"
#include "options.h"
#include "panelfile.h"

namespace {

using panelfile::Panel;
using panelfile::Point;

constexpr int kIn = paneloptions::kInputUnit;
constexpr tio::Layout kCorner = "(3(1P,E12.5,TR1))";

struct Pair {
  int panel[2] = {0, 0};
  Point p1{}, p2{};
};

bool finite(const Point& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

void write_corner(tio::Io& io, const Point& p) { io.write(6, kCorner, p[0], p[1], p[2]); }

}  // namespace

int filamscene(tio::Io& io) {
  const paneloptions::Options opt = paneloptions::scan(io, true);

  // ---- reading: everything is read and checked before the first write
  const int npnl = panelfile::read_count(io, kIn);
  if (npnl < 0) io.refuse_err(" #ERROR: No. of panels is negative: " + std::to_string(npnl));
  std::vector<Panel> pnl;
  std::vector<float> xcolor;
  float xmin = 999999.0f, xmax = -999999.0f;
  bool corner_read = false;
  for (int i = 1; i <= npnl; ++i) {
    const int ic = panelfile::read_corner_count(io, kIn);
    if (ic > panelfile::kMaxCorners)
      io.refuse_err(" #ERROR: Panel " + std::to_string(i) + " has " + std::to_string(ic) +
                    " corners; a panel has at most 4");
    if (ic < 0)
      io.refuse_err(" #ERROR: Panel " + std::to_string(i) + " has a negative corner count: " + std::to_string(ic));
    Panel p;
    panelfile::read_corners(io, kIn, ic, p);
    if (opt.wake) {
      for (int k = 0; k < ic; ++k) {
        xmin = std::fmin(xmin, p.x[k][0]);
        xmax = std::fmax(xmax, p.x[k][0]);
        corner_read = true;
      }
    }
    pnl.push_back(p);
    xcolor.push_back(0.0f);
  }

  // The trailing-edge section; an end of file before its pair count means
  // there is none.
  int npair = 0;
  if (!io.read_end(kIn, npair)) npair = 0;
  std::vector<Pair> pairs;
  for (int k = 1; k <= npair; ++k) {
    Pair t;
    io.read(kIn, t.panel[0], t.panel[1]);
    io.read(kIn, t.p1[0], t.p1[1], t.p1[2], t.p2[0], t.p2[1], t.p2[2]);
    for (int n : t.panel) {
      if (n >= 1 && n <= npnl) {
        xcolor[static_cast<std::size_t>(n - 1)] = 1.0f;
      } else {
        io.err() << "??? Trailing-edge pair " << k << " names panel " << n << ", outside 1 to " << npnl
                 << ": it is not coloured ???\n";
      }
    }
    pairs.push_back(t);
  }
  Point vinf{0.0f, 0.0f, 0.0f};
  if (npair != 0) io.read(kIn, vinf[0], vinf[1], vinf[2]);
  io.close(kIn);

  float cmin = opt.cmin, cmax = opt.cmax;
  if (opt.colour && !opt.limits_given) {
    cmin = 99999.0f;
    cmax = -99999.0f;
    for (float c : xcolor) {
      cmin = std::fmin(cmin, c);
      cmax = std::fmax(cmax, c);
    }
  }

  // The wake panels' far corners, found before anything is written so that
  // a wake out of the range of real numbers refuses the run whole. Without
  // a corner there is no body and no cut-off, hence no wake.
  const bool wake = opt.wake && npair != 0 && corner_read;
  float speed = 0.0f;
  std::vector<std::array<Point, 2>> far_ends;
  if (wake) {
    const float xcut = xmin - 0.2f * (xmax - xmin);
    speed = std::sqrt(vinf[0] * vinf[0] + vinf[1] * vinf[1] + vinf[2] * vinf[2]);
    if (speed != 0.0f) {
      for (std::size_t k = 0; k < pairs.size(); ++k) {
        const Pair& t = pairs[k];
        const float len = std::fmin(t.p1[0], t.p2[0]) - xcut;
        Point d;
        for (int j = 0; j < 3; ++j) d[j] = vinf[j] * len / speed;
        std::array<Point, 2> e;
        for (int j = 0; j < 3; ++j) {
          e[1][j] = t.p2[j] + d[j];
          e[0][j] = t.p1[j] + d[j];
        }
        if (!std::isfinite(xcut) || !finite(d) || !finite(e[0]) || !finite(e[1]))
          io.refuse_err(" #ERROR: Wake panel " + std::to_string(k + 1) + " has coordinates out of range");
        far_ends.push_back(e);
      }
    }
  }

  // ---- writing
  if (npnl >= 1) {
    io.write(6, "(A)", "object");
    io.write(6, "(A)", "end_object");
  }
  for (std::size_t i = 0; i < pnl.size(); ++i) {
    const Panel& p = pnl[i];
    io.write(6, "(A)", "object");
    if (opt.colour) {
      tio::IntColour c = tio::colorize(xcolor[i], cmin, cmax);
      if (c.iflag < 0) c.ir = c.ig = c.ib = 40;
      if (c.iflag > 0) c.ir = c.ig = c.ib = 240;
      io.write(6, "(A,3I5)", "color", c.ir, c.ig, c.ib);
    }
    io.write(6, "(A,I3)", "poly3d", p.corners);
    for (int k = 0; k < p.corners; ++k) write_corner(io, p.x[k]);
    io.write(6, "(A)", "end_object");
  }

  if (wake) {
    if (speed == 0.0f) io.refuse_err("  qinf = 0, cannot do wake panels ");
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      io.write(6, "(A)", "object");
      io.write(6, "(A,3I5)", "color", 0, 255, 0);
      io.write(6, "(A)", "poly3d  4");
      write_corner(io, pairs[k].p1);
      write_corner(io, pairs[k].p2);
      write_corner(io, far_ends[k][1]);
      write_corner(io, far_ends[k][0]);
      io.write(6, "(A)", "end_object");
    }
  }
  return 0;
}
