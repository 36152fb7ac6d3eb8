/*
 * Reads the text of a surface-panel file and checks wingmesh output in double precision against
 * what an Expect describes. parse fills a PanelFile from plain stream reads. check first compares
 * the panel count with expected_panel_count and returns at once on a mismatch. Otherwise it walks
 * the components in deck order, each one a consecutive range [first, last) of panels whose length
 * comes from side_panels and even. The pair counter runs across all components, so each
 * component's pairs follow those of the one before. Faults are collected as readable strings,
 * never thrown.
 */
#include "geometry_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace wingcheck {

using panelfile::Panel;
using panelfile::Point;
using V = std::array<double, 3>;

PanelFile parse(const std::string& text) {
  PanelFile f;
  std::istringstream in(text);
  int n = 0;
  in >> n;
  for (int i = 0; i < n && in; ++i) {
    Panel p;
    in >> p.corners;
    for (int k = 0; k < p.corners && k < panelfile::kMaxCorners; ++k) in >> p.x[k][0] >> p.x[k][1] >> p.x[k][2];
    f.panels.push_back(p);
  }
  // The pair list is optional: has_pairs is set whenever one more count can be read after the
  // panels, even a count of 0.
  int nte = 0;
  if (in >> nte) {
    f.has_pairs = true;
    for (int i = 0; i < nte; ++i) {
      int u = 0, l = 0;
      in >> u >> l;
      // The file writes pair numbers negative, so the line "-4 -3" is stored as {4, 3}.
      f.pairs.push_back({-u, -l});
    }
  }
  return f;
}

namespace {

// Rounds toward zero to an even number: 7 gives 6, 8 stays 8.
int even(int n) { return 2 * (n / 2); }

// Tip and root are each closed by NC2 = even(nchord)/2 triangles. For example, nchord 4 gives 4
// side panels with both ends closed, 2 with the tip only, and 0 with none.
int side_panels(const Expect& e, const ComponentShape& c) {
  int nc2 = even(c.nchord) / 2;
  if (e.iside == 0) return 0;
  return e.iside == 2 ? nc2 : 2 * nc2;
}

V d(const Point& p) { return {p[0], p[1], p[2]}; }
V sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V cross(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double dist(const V& a, const V& b) {
  V s = sub(a, b);
  return std::sqrt(dot(s, s));
}

// One directed edge, with its panel's index so that a panel's own edges are never matched with
// each other.
struct Edge {
  V a, b;
  std::size_t panel;
};

}  // namespace

// Each component gives nspan * even(nchord) strip panels plus its side panels. For example, {5,
// 10} with both ends closed gives 50 + 10 = 60, so two such components give 120.
int expected_panel_count(const Expect& e) {
  int n = 0;
  for (const auto& c : e.components) n += c.nspan * even(c.nchord) + side_panels(e, c);
  return n;
}

// Fans each panel from corner 0 into triangles (0, k, k+1), one for a triangle and two for a
// quadrilateral. Each term x0 · (xk × xk+1) is six times the signed volume of the tetrahedron with
// the origin. Over a closed surface the sum is the enclosed volume wherever the origin lies.
double signed_volume(const std::vector<Panel>& p, std::size_t first, std::size_t last) {
  double v = 0.0;
  for (std::size_t i = first; i < last; ++i)
    for (int k = 1; k + 1 < p[i].corners; ++k)
      v += dot(d(p[i].x[0]), cross(d(p[i].x[k]), d(p[i].x[k + 1])));
  return v / 6.0;
}

std::vector<std::string> check(const PanelFile& f, const Expect& e, double tol) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& s) { faults.push_back(s); };

  const int want = expected_panel_count(e);
  // Returns here because the component ranges below are sized from the expected counts and would
  // index past the panels.
  if (static_cast<int>(f.panels.size()) != want) {
    fault("panel count " + std::to_string(f.panels.size()) + ", expected " + std::to_string(want));
    return faults;
  }
  for (std::size_t i = 0; i < f.panels.size(); ++i)
    if (f.panels[i].corners != 3 && f.panels[i].corners != 4)
      fault("panel " + std::to_string(i + 1) + " has " + std::to_string(f.panels[i].corners) + " corners");

  // first is the index of the current component's first panel; pair is the index of the next
  // unchecked pair.
  std::size_t first = 0;
  std::size_t pair = 0;
  for (std::size_t ci = 0; ci < e.components.size(); ++ci) {
    const ComponentShape& c = e.components[ci];
    const int nchord = even(c.nchord);
    const std::size_t strips = static_cast<std::size_t>(c.nspan * nchord);
    const std::size_t last = first + strips + static_cast<std::size_t>(side_panels(e, c));
    const std::string comp = "component " + std::to_string(ci + 1) + ": ";

    // Closure is tested only when both tip and root are closed, because with iside 0 or 2 a
    // component has open ends.
    if (e.iside != 0 && e.iside != 2) {
      // Size of the component, for the matching tolerance.
      V lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
      std::vector<Edge> edges;
      for (std::size_t i = first; i < last; ++i) {
        const Panel& p = f.panels[i];
        for (int k = 0; k < p.corners; ++k) {
          V a = d(p.x[k]), b = d(p.x[(k + 1) % p.corners]);
          for (int j = 0; j < 3; ++j) lo[j] = std::min(lo[j], a[j]), hi[j] = std::max(hi[j], a[j]);
          edges.push_back({a, b, i});
        }
      }
      // The tolerance scales with the diagonal of the component's bounding box. The 1e-30 floor
      // keeps it positive when all corners coincide.
      const double eps = tol * std::max(1e-30, dist(lo, hi));
      for (const Edge& x : edges) {
        if (dist(x.a, x.b) <= eps) continue;  // a collapsed edge closes nothing
        // On a closed, consistently wound surface each edge is met exactly once reversed. A
        // same-direction match means a flipped neighbour, and no reverse match means a gap.
        int reverse = 0, same = 0;
        for (const Edge& y : edges) {
          if (y.panel == x.panel) continue;
          if (dist(x.a, y.b) <= eps && dist(x.b, y.a) <= eps) ++reverse;
          if (dist(x.a, y.a) <= eps && dist(x.b, y.b) <= eps) ++same;
        }
        if (reverse != 1 || same != 0) {
          std::ostringstream s;
          s << comp << "edge of panel " << x.panel + 1 << " from (" << x.a[0] << "," << x.a[1] << "," << x.a[2]
            << ") met " << reverse << " times reversed, " << same << " times in the same direction";
          fault(s.str());
          // Stops after more than 20 faults.
          if (faults.size() > 20) return faults;
        }
      }
      const double v = signed_volume(f.panels, first, last);
      // The negated test also reports a NaN volume.
      if (!(v > 0.0)) {
        std::ostringstream s;
        s << comp << "enclosed volume " << v << " is not positive";
        fault(s.str());
      }
    }

    if (e.pairs) {
      for (int i = 1; i <= c.nspan; ++i, ++pair) {
        if (pair >= f.pairs.size()) {
          fault(comp + "pair list too short");
          break;
        }
        // Panel numbers are 1-based. In strip i the upper panel is the strip's last one, and the
        // lower panel is the one before it, or the strip's first panel under wraparound. For
        // example, with first 0 and nchord 4, strip 1 gives 4 and 3. With wraparound and nchord 6
        // it gives 6 and 1.
        const int nfirst = static_cast<int>(first) + 1;
        const int up = nfirst + i * nchord - 1;
        const int low = e.wraparound ? nfirst + (i - 1) * nchord : nfirst + i * nchord - 2;
        const auto& t = f.pairs[pair];
        if (t.upper != up || t.lower != low) {
          fault(comp + "pair " + std::to_string(pair + 1) + " is " + std::to_string(t.upper) + "," +
                std::to_string(t.lower) + ", expected " + std::to_string(up) + "," + std::to_string(low));
          // With wrong numbers the named panels are not the trailing-edge pair, so their shared
          // corners are not tested.
          continue;
        }
        // The two panels share exactly two distinct corner points, bit for
        // bit: the trailing edge closes.
        const Panel& pu = f.panels[static_cast<std::size_t>(up - 1)];
        const Panel& pl = f.panels[static_cast<std::size_t>(low - 1)];
        // Corners must be equal bit for bit, and a repeated point counts once, so a collapsed
        // corner cannot fake an edge.
        std::vector<Point> shared;
        for (int k = 0; k < pu.corners; ++k)
          for (int m = 0; m < pl.corners; ++m)
            if (pu.x[k] == pl.x[m] && std::find(shared.begin(), shared.end(), pu.x[k]) == shared.end())
              shared.push_back(pu.x[k]);
        if (shared.size() < 2)
          fault(comp + "trailing-edge panels " + std::to_string(up) + " and " + std::to_string(low) + " share " +
                std::to_string(shared.size()) + " corners, not an edge");
      }
    }
    first = last;
  }
  // The whole list must hold one pair per span strip over all components.
  if (e.pairs && pair != f.pairs.size())
    fault("pair list holds " + std::to_string(f.pairs.size()) + " pairs, expected " + std::to_string(pair));
  if (e.pairs != f.has_pairs) fault(e.pairs ? "no pair list" : "an unexpected pair list");
  return faults;
}

}  // namespace wingcheck
