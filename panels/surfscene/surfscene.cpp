// surfscene: writes a surface-panel file as a graphics model file and its
// node file.
//
// The panels become the polygons of one object in fort.99. The node file
// fort.98 holds one-node filaments at the panel centres or corners, whose
// node numbers, zones and values name the corner and the panel, so that
// the viewer colours nodes by panel and reports a picked node's panel; and,
// on request, two-node filaments one unit long along each panel's normal,
// for checking the panels' orientation.
#include "surfscene.h"

#include <cmath>
#include <string>
#include <vector>

#include "panelfile.h"

namespace {

using panelfile::Panel;
using panelfile::Point;

constexpr int kMaxPanels = 200000;

bool finite(const Point& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

}  // namespace

int surfscene(tio::Io& io) {
  io.print(6, " Reading in Surface Panel File");
  // The input is unit 97 by number (FORT97, else fort.97); it must exist.
  io.open_default(97, tio::Status::Old);

  const int npnl = panelfile::read_count(io, 97);
  if (npnl > kMaxPanels)
    io.refuse_lines(" #ERROR: No. of panels exceeds max. array size", "         Increase max. array size in surfscene ");
  if (npnl < 0) io.refuse("(' #ERROR: No. of panels is negative: ',I0)", npnl);

  std::vector<Panel> pnl(static_cast<std::size_t>(npnl));
  std::vector<Point> xnorm(pnl.size()), center(pnl.size());
  for (int i = 1; i <= npnl; ++i) {
    Panel& p = pnl[static_cast<std::size_t>(i - 1)];
    const int ic = panelfile::read_corner_count(io, 97);
    // A polygon needs three corners for a normal, and a panel holds four.
    if (ic < 3 || ic > panelfile::kMaxCorners)
      io.refuse("(' #ERROR: Panel ',I0,' has ',I0,' corners; a panel has 3 or 4')", i, ic);
    panelfile::read_corners(io, 97, ic, p);

    Point sum{0.0f, 0.0f, 0.0f};
    for (int k = 0; k < ic; ++k)
      for (int d = 0; d < 3; ++d) sum[d] = sum[d] + p.x[k][d];
    Point& c = center[static_cast<std::size_t>(i - 1)];
    for (int d = 0; d < 3; ++d) c[d] = sum[d] / static_cast<float>(ic);
    Point& n = xnorm[static_cast<std::size_t>(i - 1)];
    n = panelfile::unit_normal(p);  // zero for a panel of zero area
    // The viewer cannot read a number that is not finite: refuse before
    // any output file is touched.
    const Point tip{c[0] + n[0], c[1] + n[1], c[2] + n[2]};
    if (!finite(c) || !finite(n) || !finite(tip)) io.refuse("(' #ERROR: Panel ',I0,' has coordinates out of range')", i);
  }
  io.close(97);
  io.print(6, " NPNL = ", npnl);

  int inode = 0, ioff = 0, inorm = 0;
  io.write(6, "(' Nodes at panel centers (0) or corners (1) or omitted',' (-1): ',$)");
  io.read(5, inode);
  if (inode == 1) {
    io.write(6, "(' Nodes offset slightly from corners',' (0 for no, 1 for yes)? ',$)");
    io.read(5, ioff);
  }
  io.write(6, "(' Do you want normal vectors (1 for yes): ',$)");
  io.read(5, inorm);

  io.print(6, " Printing out the wvg plotting files");

  // Both files are open while either is written, so that one file named
  // for both (FORT98 and FORT99 alike) is never cut under the other.
  io.open_default(99);
  io.open_default(98);
  io.write(99, "('object')");
  for (const Panel& p : pnl) {
    io.write(99, "('poly3dn',I3)", p.corners);
    for (int k = 0; k < p.corners; ++k) panelfile::write_corner(io, 99, p.x[k]);
  }
  io.write(99, "('end_object ')");

  // Without panels nothing is written to the node file, yet it is left
  // empty: cut where it stands (a link stays a link, a device a device).
  if (npnl == 0) io.empty(98);
  for (int i = 1; i <= npnl; ++i) {
    const Panel& p = pnl[static_cast<std::size_t>(i - 1)];
    const Point& c = center[static_cast<std::size_t>(i - 1)];
    const Point& n = xnorm[static_cast<std::size_t>(i - 1)];
    if (inode == -1) {
      if (i == 1) io.write(98, "(' ')");
    } else if (inode == 0) {
      io.write(98, "('vortex 1')");
      io.write(98, "(3G15.7,4I6)", c[0], c[1], c[2], 0, i, 0, i);
    } else {
      for (int j = 1; j <= p.corners; ++j) {
        Point q = p.x[static_cast<std::size_t>(j - 1)];
        if (ioff != 0)
          for (int d = 0; d < 3; ++d) q[d] = 0.2f * c[d] + 0.8f * q[d];
        io.write(98, "('vortex 1')");
        io.write(98, "(3G15.7,4I6)", q[0], q[1], q[2], j, i, j, i);
      }
    }
    if (inorm == 1) {
      io.write(98, "('vortex 2')");
      io.write(98, "(3G15.7,4I6)", c[0], c[1], c[2]);
      io.write(98, "(3G15.7,4I6)", c[0] + n[0], c[1] + n[1], c[2] + n[2]);
    }
  }
  io.close(99);
  io.close(98);
  return 0;
}
