// pressmap: the mean pressure coefficient of each panel over all steps of a
// condensed pressure file (named by -f), as a coloured panel model.
//
// The condensed pressure file, read in free format:
//   the panel count and the step count (negative: not condensed yet)
//   the panels as in a surface-panel file
//   per step: a header value, then per panel six reals, the fourth being
//             the panel's pressure coefficient at that step
//
// fort.99 gets the panels, each an object of its own, with a COLOR
// statement when colouring is on; fort.98 gets a two-node filament at the
// origin whose node values are the colour limits, so that the viewer's
// value range and colour bar span them. Both are written only after the
// whole input has been read and checked.
#include "pressmap.h"

#include <cmath>
#include <span>
#include <vector>

#include "colour.h"
#include "options.h"
#include "panelfile.h"

namespace {

using panelfile::Panel;

constexpr int kIn = paneloptions::kInputUnit;

}  // namespace

int pressmap(tio::Io& io) {
  const paneloptions::Options opt = paneloptions::scan(io, false);

  int npnl = 0, nstep = 0;
  io.read(kIn, npnl, nstep);
  if (nstep < 0)
    io.refuse_lines(" ", " You need to process this file with the ", " utility program 'presschart' first to see   ",
                    " CP values from the last rev as described ", " in the manual and the README file in the ",
                    " UTILITIES subdirectory delivered with ", " the code.");
  if (npnl < 0) io.refuse("(' #ERROR: No. of panels is negative: ',I0)", npnl);

  std::vector<Panel> pnl;
  for (int i = 1; i <= npnl; ++i) {
    const int ic = panelfile::read_corner_count(io, kIn);
    if (ic > panelfile::kMaxCorners) io.refuse("(' #ERROR: Panel ',I0,' has ',I0,' corners; a panel has at most 4')", i, ic);
    if (ic < 0) io.refuse("(' #ERROR: Panel ',I0,' has a negative corner count: ',I0)", i, ic);
    Panel p;
    panelfile::read_corners(io, kIn, ic, p);
    pnl.push_back(p);
  }
  std::vector<float> cpave(pnl.size(), 0.0f);

  // Each step's share is divided by the step count before it is added.
  const float steps = static_cast<float>(nstep);
  for (int s = 1; s <= nstep; ++s) {
    int header = 0;
    io.read(kIn, header);
    for (float& cp : cpave) {
      float v[6] = {};
      io.read(kIn, std::span<float>(v));
      cp = cp + v[3] / steps;
    }
  }
  io.close(kIn);

  // A mean beyond the range of reals cannot be coloured or shown.
  for (std::size_t i = 0; i < cpave.size(); ++i)
    if (!std::isfinite(cpave[i])) io.refuse("(' #ERROR: Mean CP value of panel ',I0,' is out of range')", static_cast<int>(i + 1));

  // Without colour, and with colour but no panel to take limits from, the
  // legend holds 0 and 0.
  float cmin = 0.0f, cmax = 0.0f;
  if (opt.colour) {
    if (opt.limits_given) {
      cmin = opt.cmin;
      cmax = opt.cmax;
    }
    if (!cpave.empty()) {
      float small = cpave[0], large = cpave[0];
      for (float cp : cpave) {
        if (cp < small) small = cp;
        if (cp > large) large = cp;
      }
      io.write(6, "(' Minimum CP value: ',G12.4,/,' Maximum CP value: ',G12.4)", small, large);
      if (!opt.limits_given) {
        cmin = small - 1.0E-4f * std::fabs(small);
        cmax = large + 1.0E-4f * std::fabs(large);
        if (!std::isfinite(cmin) || !std::isfinite(cmax)) io.refuse("(' #ERROR: Colour limits out of range')");
      }
    }
  }

  io.open(98, "fort.98");
  io.open_replace(99, "fort.99");
  io.write(98, "(' vortex 2',/,' 0.0  0.0  0.0  1  1  1',G12.4,/,' 0.0  0.0  0.0  1  1  1',G12.4)", cmin, cmax);
  io.close(98);

  int outside = 0;
  if (!pnl.empty()) {
    io.write(99, "(A)", "object");
    io.write(99, "(A)", "end_object");
    for (std::size_t i = 0; i < pnl.size(); ++i) {
      const Panel& p = pnl[i];
      io.write(99, "(A)", "object");
      if (opt.colour) {
        tio::IntColour c = tio::colorize(cpave[i], cmin, cmax);
        if (c.iflag < 0) {
          c.ir = 40, c.ig = 0, c.ib = 40;
          ++outside;
        } else if (c.iflag > 0) {
          c.ir = c.ig = c.ib = 240;
          ++outside;
        }
        io.write(99, "(A,3I5)", "color", c.ir, c.ig, c.ib);
      }
      io.write(99, "(A,I3)", "poly3d", p.corners);
      for (int k = 0; k < p.corners; ++k) io.write(99, "(3(1P,E12.5,TR1))", p.x[k][0], p.x[k][1], p.x[k][2]);
      io.write(99, "(A)", "end_object");
    }
  }
  io.close(99);
  if (outside > 0) io.write(6, "(I10,' panels are outside the specified range.')", outside);
  return 0;
}
