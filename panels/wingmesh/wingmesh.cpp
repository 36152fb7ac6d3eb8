// wingmesh: builds the surface panels of tapered, swept, cambered lifting
// surfaces with a NACA 4-digit thickness distribution.
//
// Each component of the deck is cut into spanwise strips of chordwise panel
// pairs in the wing's own axes (1 chordwise from the leading edge, 2 up, 3
// along the span), then mirrored or converted to TORVA coordinates, twisted,
// rotated and translated into place, closed at the tip and root by side-edge
// panels, and its trailing-edge panel pairs are listed. All components go to
// one surface-panel file, written only after the whole deck has been read.
#include "wingmesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "panelfile.h"

namespace {

using panelfile::Panel;
using panelfile::Point;
using panelfile::TePair;

constexpr int kMaxPanels = 40000;  // MAXPNL: panels of all components together
constexpr float kRadPerDeg = 0.017453292f;

struct Answers {
  int ite = 0;     // 1: write the trailing-edge pair list
  int iside = 0;   // 0 none, 2 tip only, else tip and root edges
  int icosc = 0;   // chordwise spacing: 0 uniform, 1 cosine, 2 cosine at both edges
  int icoss = 0;   // spanwise spacing: 0 uniform, 1 sine
  int itorva = 0;  // 1: inputs in TORVA coordinates
  int iwrap = 0;   // 1: wraparound numbering within each strip
};

// The values of one component block; they keep their values from one
// component to the next where a line leaves them unchanged.
struct Component {
  float croot = 0, ctip = 0;
  float spanle = 0, spante = 0;
  float tcroot = 0, tctip = 0;
  float camroot = 0, camtip = 0;
  float sweep = 0;
  float wash = 0;  // radians
  int nspan = 0, nchord = 0;
  float phi1 = 0, phi2 = 0, phi3 = 0;
  float tx = 0, ty = 0, tz = 0;
  int imore = 0;
};

// NACA 4-digit half-thickness per unit thickness ratio, with the linear
// correction that closes the trailing edge exactly: yt(1) is 0.
float thickness(float x) {
  float yt = (0.2969f * std::sqrt(x) + x * (-0.126f + x * (-0.3516f + x * (0.2843f - 0.1015f * x)))) / 0.2f;
  if (x > 0.25f) yt = yt - (x - 0.25f) * 0.010500103f / 0.75f;
  return yt;
}

// Camber shape: 0 at both edges, 1 at mid-chord.
float camber_shape(float x) {
  float t = 2.0f * x - 1.0f;
  return 1.0f - t * t;
}

void swap_corners_2_4(Panel& p) { std::swap(p.x[1], p.x[3]); }

// Every corner of panels [first, last) passed through f(x1, x2, x3).
template <class F>
void each_corner(std::vector<Panel>& pnl, std::size_t first, std::size_t last, F f) {
  for (std::size_t p = first; p < last; ++p)
    for (int k = 0; k < pnl[p].corners; ++k) f(pnl[p].x[k][0], pnl[p].x[k][1], pnl[p].x[k][2]);
}

class Mesher {
 public:
  explicit Mesher(tio::Io& io) : io_(io) {}
  int run();

 private:
  void ask(tio::Layout layout, int& answer) {
    io_.write(6, layout);
    io_.read(5, answer);
  }
  void comment() { io_.read_line(99, tio::fixed(cmnt_, 72)); }

  void read_component_shape();
  void check_counts();
  void build_strips();
  void renumber_wraparound(std::size_t first);
  void place(std::size_t first);
  void side_edges(std::size_t first, float span_step);
  void add_side_panel(std::vector<Point> corners, bool reverse);
  void trailing_edge_pairs(std::size_t first);
  void check_finite();
  void write_panels();

  tio::Io& io_;
  Answers a_;
  Component c_;
  std::string cmnt_;
  std::vector<Panel> pnl_;  // all panels so far, panel p at pnl_[p - 1]
  std::vector<TePair> te_;  // trailing-edge pairs so far
  std::vector<float> s_;    // spanwise stations of the current component
};

int Mesher::run() {
  io_.write(6, "(/,' Currently only a NACA 4-digit airfoil is available ')");
  io_.open_default(99);

  ask("(' Would you like to identify the trailing edge panel',' pairs (0-no, 1-yes): ',$)", a_.ite);
  ask("(' Would you like side edges (0-no, 1-yes, 2-tip only): ',$)", a_.iside);
  ask("(' Would you like cosine spacing chordwise',' (0-no, 1-yes, 2-le&te): ',$)", a_.icosc);
  ask("(' Would you like cosine spacing spanwise',' (0-no, 1-yes): ',$)", a_.icoss);
  ask("(' Are inputs in TORVA coordinates',' (0-no, 1-yes): ',$)", a_.itorva);
  // Any other answer would leave wing axes but pick TORVA's side-edge
  // corners: panels facing the wrong way.
  // A refusal with a number is made under its layout and refused as a
  // free-format line, which begins a line of its own after an open prompt.
  if (a_.itorva != 0 && a_.itorva != 1) {
    io_.refuse_lines(
        tio::trim_right(io_.write_text(80, "('??? Answer 0 or 1 for TORVA coordinates, not ',I0,' ??\?')", a_.itorva)));
  }
  ask("(' Convert to wraparound numbering for 2D-lookup',' (0-no, 1-yes): ',$)", a_.iwrap);

  comment();  // title
  do {
    const std::size_t first = pnl_.size();  // NFIRST - 1
    read_component_shape();
    check_counts();
    build_strips();

    // The span step: the leading-edge span of the last strip.
    const float span_step = c_.spanle * (s_[c_.nspan] - s_[c_.nspan - 1]);
    if (span_step < 0.0f)  // mirrored: keep the normals outward
      for (std::size_t p = first; p < pnl_.size(); ++p) swap_corners_2_4(pnl_[p]);
    if (a_.itorva == 1) {  // (X1, X2, X3) -> (-X1, X3, -X2), a reflection
      each_corner(pnl_, first, pnl_.size(), [](float& x1, float& x2, float& x3) {
        float y1 = -x1, y2 = x3, y3 = -x2;
        x1 = y1, x2 = y2, x3 = y3;
      });
      for (std::size_t p = first; p < pnl_.size(); ++p) swap_corners_2_4(pnl_[p]);
    }

    comment();
    io_.read(99, c_.phi1, c_.phi2, c_.phi3);
    comment();
    io_.read(99, c_.tx, c_.ty, c_.tz);

    place(first);
    if (a_.iside != 0) side_edges(first, span_step);
    if (a_.ite == 1) trailing_edge_pairs(first);

    comment();
    io_.read(99, c_.imore);
  } while (c_.imore == 1);
  io_.close(99);

  check_finite();
  io_.print(6, " NPNL = ", static_cast<int>(pnl_.size()));
  write_panels();
  return 0;
}

// Lines a to n of a component block.
void Mesher::read_component_shape() {
  comment();
  io_.read(99, c_.croot, c_.ctip);
  comment();
  io_.read(99, c_.spanle, c_.spante);
  comment();
  io_.read(99, c_.tcroot, c_.tctip);
  comment();
  io_.read(99, c_.camroot, c_.camtip);
  comment();
  io_.read(99, c_.sweep);
  comment();
  c_.wash = 0.0f;
  if (cmnt_.compare(0, 7, "WASHOUT") == 0) {
    io_.read(99, c_.wash);
    c_.wash = c_.wash * kRadPerDeg;
    comment();
  }
  io_.read(99, c_.nspan);
  comment();
  io_.read(99, c_.nchord);

  if (c_.wash != 0.0f) {
    if (c_.sweep != 0.0f) io_.refuse_lines(" WASHOUT only works for unswept blades ");
    if (a_.itorva != 1) io_.refuse_lines(" WASHOUT only works in TORVA coordinates");
  }
}

// The strip and panel counts of a component, and the panel capacity for
// all components together, side-edge panels included.
void Mesher::check_counts() {
  // Without strip panels the side edges and pairs would name panels of
  // other components or below 1.
  if (c_.nspan < 1) io_.refuse_lines(
      tio::trim_right(io_.write_text(80, "('??? NSPAN = ',I0,' must be 1 or more ??\?')", c_.nspan)));
  if (c_.nchord < 2) io_.refuse_lines(
      tio::trim_right(io_.write_text(80, "('??? NCHORD = ',I0,' must be 2 or more ??\?')", c_.nchord)));
  c_.nchord = 2 * (c_.nchord / 2);
  const std::int64_t nc2 = c_.nchord / 2;
  const std::int64_t sides = a_.iside == 0 ? 0 : (a_.iside == 2 ? nc2 : 2 * nc2);
  const std::int64_t total =
      static_cast<std::int64_t>(pnl_.size()) + static_cast<std::int64_t>(c_.nspan) * c_.nchord + sides;
  if (total > kMaxPanels) {
    io_.print(6, " ??? You must increase MAXPNL in the code ???");
    io_.print(6, " ??? or decrease the current value of NPNL ???");
    const int shown = static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
    io_.write(6, "(' ??? Currently MPNL = ',I8,' and MAXPNL = ',I8,' ??\?')", shown, kMaxPanels);
    io_.stop(1);
  }
}

void Mesher::build_strips() {
  const int nspan = c_.nspan, nc2 = c_.nchord / 2;

  s_.assign(static_cast<std::size_t>(nspan) + 1, 0.0f);
  for (int i = 1; i <= nspan; ++i) {
    if (a_.icoss == 0)
      s_[i] = static_cast<float>(i) / static_cast<float>(nspan);
    else if (a_.icoss == 1)
      s_[i] = std::sin(static_cast<float>(i) * 1.5707964f / static_cast<float>(nspan));
    else
      s_[i] = s_[i - 1];
  }

  // Per chordwise station: fraction of chord, thickness, camber shape and
  // the span that a corner at this station spans.
  std::vector<float> x(static_cast<std::size_t>(nc2) + 1, 0.0f), yt(x.size()), fc(x.size()), span(x.size());
  for (int j = 1; j <= nc2; ++j) {
    const float fj = static_cast<float>(j), fn = static_cast<float>(nc2);
    if (a_.icosc == 0)
      x[j] = fj / fn;
    else if (a_.icosc == 1)
      x[j] = 1.0f - std::cos(fj * 1.5707964f / fn);
    else if (a_.icosc == 2)
      x[j] = (1.0f - std::cos(fj * 3.1415927f / fn)) * 0.5f;
  }
  for (int j = 0; j <= nc2; ++j) {
    yt[j] = thickness(x[j]);
    fc[j] = camber_shape(x[j]);
    // With unequal spans the span is spread linearly along the chord, the
    // same at every station, so that neighbouring strips share corners.
    span[j] = c_.spante == c_.spanle ? c_.spanle : c_.spanle * (1.0f - x[j]) + c_.spante * x[j];
  }

  const float tau = std::tan(c_.sweep * kRadPerDeg);
  for (int i = 1; i <= nspan; ++i) {
    const float s0 = s_[i - 1], s1 = s_[i];
    const float c0 = c_.croot * (1.0f - s0) + c_.ctip * s0;
    const float c1 = c_.croot * (1.0f - s1) + c_.ctip * s1;
    const float t0 = (c_.tcroot * (1.0f - s0) + c_.tctip * s0) * c0;
    const float t1 = (c_.tcroot * (1.0f - s1) + c_.tctip * s1) * c1;
    const float m0 = (c_.camroot * (1.0f - s0) + c_.camtip * s0) * c0;
    const float m1 = (c_.camroot * (1.0f - s1) + c_.camtip * s1) * c1;
    const float xle0 = (c_.croot - c0) * 0.25f + s0 * c_.spanle * tau;
    const float xle1 = xle0 + (c0 - c1) * 0.25f + tau * c_.spanle * (s1 - s0);

    auto inboard = [&](int j, float sigma) -> Point {
      return {xle0 + x[j] * c0, sigma * t0 * yt[j] + m0 * fc[j], s0 * span[j]};
    };
    auto outboard = [&](int j, float sigma) -> Point {
      const float zin = s0 * span[j];
      return {xle1 + x[j] * c1, sigma * t1 * yt[j] + m1 * fc[j], zin + (s1 - s0) * span[j]};
    };

    for (int j = 1; j <= nc2; ++j) {
      Panel lower, upper;
      lower.corners = upper.corners = 4;
      lower.x = {inboard(j - 1, -1.0f), inboard(j, -1.0f), outboard(j, -1.0f), outboard(j - 1, -1.0f)};
      upper.x = {inboard(j - 1, 1.0f), outboard(j - 1, 1.0f), outboard(j, 1.0f), inboard(j, 1.0f)};
      pnl_.push_back(lower);
      pnl_.push_back(upper);
    }
    if (a_.iwrap == 1) renumber_wraparound(pnl_.size() - static_cast<std::size_t>(c_.nchord));

    if (i == 1 && a_.iwrap == 1 && a_.iside != 0) {
      for (int k = 0; k < 3; ++k) io_.print(6, "??? No side edges allowed for wraparound numbering ???");
      io_.stop(1);
    }
  }
}

// Renumbers one strip round the section: lower panels from the trailing
// edge forward, then upper panels from the leading edge back.
void Mesher::renumber_wraparound(std::size_t strip) {
  const std::size_t nc2 = static_cast<std::size_t>(c_.nchord / 2);
  std::vector<Panel> xtemp(pnl_.begin() + static_cast<std::ptrdiff_t>(strip), pnl_.end());
  for (std::size_t k = 0; k < nc2; ++k) {
    pnl_[strip + k] = xtemp[2 * (nc2 - 1 - k)];    // lower NC2 - k
    pnl_[strip + nc2 + k] = xtemp[2 * k + 1];      // upper k + 1
  }
}

// Washout, rotations and translation of the component's strip panels.
void Mesher::place(std::size_t first) {
  const std::size_t last = pnl_.size();
  if (c_.wash != 0.0f) {
    const float l = 0.75f * c_.spanle + 0.25f * c_.spante + c_.ty;
    if (l == 0.0f) io_.refuse_lines(" WASHOUT needs 0.75*SPANLE + 0.25*SPANTE + TY other than 0 ");
    const float q = (c_.croot + c_.ctip) * 0.5f * 0.25f;
    const float wash = c_.wash, ty = c_.ty;
    each_corner(pnl_, first, last, [&](float& x1, float& x2, float& x3) {
      const float th = wash * (x2 + ty - 0.75f * l) / l;
      const float cs = std::cos(th), sn = std::sin(th);
      const float y1 = x1 * cs + x3 * sn;
      const float y3 = x3 * cs - x1 * sn - q * sn;
      x1 = y1, x3 = y3;
    });
  }
  if (c_.phi1 != 0.0f) {
    const float phi = c_.phi1 * kRadPerDeg, cs = std::cos(phi), sn = std::sin(phi);
    each_corner(pnl_, first, last, [&](float&, float& x2, float& x3) {
      const float y2 = x2 * cs - x3 * sn, y3 = x2 * sn + x3 * cs;
      x2 = y2, x3 = y3;
    });
  }
  if (c_.phi2 != 0.0f) {
    const float phi = c_.phi2 * kRadPerDeg, cs = std::cos(phi), sn = std::sin(phi);
    each_corner(pnl_, first, last, [&](float& x1, float&, float& x3) {
      const float y1 = x1 * cs + x3 * sn, y3 = -x1 * sn + x3 * cs;
      x1 = y1, x3 = y3;
    });
  }
  if (c_.phi3 != 0.0f) {
    io_.print(6, " Reversed these when doing V22 horz tail");
    const float phi = c_.phi3 * kRadPerDeg, cs = std::cos(phi), sn = std::sin(phi);
    each_corner(pnl_, first, last, [&](float& x1, float& x2, float&) {
      const float y1 = x1 * cs - x2 * sn, y2 = x1 * sn + x2 * cs;
      x1 = y1, x2 = y2;
    });
  }
  const float tx = c_.tx, ty = c_.ty, tz = c_.tz;
  each_corner(pnl_, first, last, [&](float& x1, float& x2, float& x3) {
    x1 = x1 + tx;
    x2 = x2 + ty;
    x3 = x3 + tz;
  });
}

void Mesher::add_side_panel(std::vector<Point> corners, bool reverse) {
  // In wing axes the corners are built in the opposite sense: corner 2
  // trades places with the last one.
  if (a_.itorva == 0) std::swap(corners[1], corners.back());
  // A mirrored component's side panels: reversed so that they face out.
  if (reverse) std::reverse(corners.begin(), corners.end());
  Panel p;
  p.corners = static_cast<int>(corners.size());
  std::copy(corners.begin(), corners.end(), p.x.begin());
  pnl_.push_back(p);
}

// Tip and root panels closing the gap between the upper and the lower
// surface at the last and the first strip.
void Mesher::side_edges(std::size_t first, float span_step) {
  const bool mirrored = span_step < 0.0f;
  int ka = 4, kb = 2;
  if ((a_.itorva != 0) != mirrored) ka = 2, kb = 4;
  const int nfirst = static_cast<int>(first) + 1;
  const int npnl = static_cast<int>(pnl_.size());  // the component's last strip panel
  // Corner k of panel u, taken before any side panel is appended.
  auto at = [this](int u, int k) { return pnl_[static_cast<std::size_t>(u - 1)].x[static_cast<std::size_t>(k - 1)]; };

  const int nfrst = npnl - c_.nchord + 2, nlast = npnl;
  io_.print(6, "Tip edge, NFRST,NLAST:", nfrst, nlast);
  for (int u = nfrst; u <= nlast; u += 2) {
    const int l = u - 1;
    if (u == nfrst)
      add_side_panel({at(u, kb), at(u, 3), at(l, 3)}, mirrored);
    else if (u == nlast)
      add_side_panel({at(u, kb), at(u, 3), at(l, ka)}, mirrored);
    else
      add_side_panel({at(u, kb), at(u, 3), at(l, 3), at(l, ka)}, mirrored);
  }

  if (a_.iside == 2) return;
  const int rfirst = nfirst + 1, rlast = nfirst + c_.nchord - 1;
  io_.print(6, "Root edge, NFRST,NLAST:", rfirst, rlast);
  for (int u = rfirst; u <= rlast; u += 2) {
    const int l = u - 1;
    if (u == rfirst)
      add_side_panel({at(u, 1), at(l, kb), at(u, ka)}, mirrored);
    else if (u == rlast)
      add_side_panel({at(u, 1), at(l, 1), at(u, ka)}, mirrored);
    else
      add_side_panel({at(u, 1), at(l, 1), at(l, kb), at(u, ka)}, mirrored);
  }
}

// One pair per strip: its upper and its lower trailing-edge panel.
void Mesher::trailing_edge_pairs(std::size_t first) {
  const int nfirst = static_cast<int>(first) + 1;
  for (int i = 1; i <= c_.nspan; ++i) {
    TePair t;
    t.upper = nfirst + i * c_.nchord - 1;
    // Wraparound puts a strip's lower trailing-edge panel first.
    t.lower = a_.iwrap == 1 ? nfirst + (i - 1) * c_.nchord : nfirst + i * c_.nchord - 2;
    te_.push_back(t);
  }
}

// Extreme deck values can overflow single precision; such a panel file
// would be unreadable downstream, so the run is refused before writing.
void Mesher::check_finite() {
  for (std::size_t p = 0; p < pnl_.size(); ++p)
    for (int k = 0; k < pnl_[p].corners; ++k)
      for (float v : pnl_[p].x[k])
        if (!std::isfinite(v))
          io_.refuse_lines(
              tio::trim_right(io_.write_text(80, "('??? Panel ',I0,' has a corner that is not a finite number ??\?')", static_cast<int>(p + 1))));
}

void Mesher::write_panels() {
  io_.open_default(98);
  panelfile::write_count(io_, 98, static_cast<int>(pnl_.size()));
  for (const Panel& p : pnl_) panelfile::write_panel(io_, 98, p);
  if (a_.ite == 1) {
    const int nte = static_cast<int>(te_.size());
    panelfile::write_count(io_, 98, nte);
    io_.print(6, nte);
    for (const TePair& t : te_) {
      io_.write(98, "(2I8)", -t.upper, -t.lower);
      io_.print(6, -t.upper, -t.lower);
    }
  }
  io_.close(98);
}

}  // namespace

int wingmesh(tio::Io& io) {
  Mesher m(io);
  return m.run();
}
