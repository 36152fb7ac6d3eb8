// Geometric checks on a surface-panel file written by wingmesh, made
// independently of the program: the file is parsed here with plain stream
// reading, and every check works in double precision.
#pragma once

#include <string>
#include <vector>

#include "panelfile.h"

namespace wingcheck {

struct PanelFile {
  std::vector<panelfile::Panel> panels;
  std::vector<panelfile::TePair> pairs;  // as numbers, sign removed
  bool has_pairs = false;
};

// Parses the text of a panel file: count, panels, optional pair list.
PanelFile parse(const std::string& text);

// What the deck and the answers say of one component.
struct ComponentShape {
  int nspan = 0;
  int nchord = 0;  // as given in the deck (rounded down to even here)
};

struct Expect {
  std::vector<ComponentShape> components;
  int iside = 0;  // 0 none, 2 tip only, other: tip and root
  bool pairs = false;
  bool wraparound = false;
};

// The panel count wingmesh must write for these components.
int expected_panel_count(const Expect& e);

// Signed volume enclosed by panels [first, last): positive when the
// panels face outward of a closed surface.
double signed_volume(const std::vector<panelfile::Panel>& p, std::size_t first, std::size_t last);

// Every fault found, as readable lines; empty when the file passes:
// - the panel count matches the formula, every panel has 3 or 4 corners;
// - with side edges on both ends, each component is a closed surface:
//   every edge of nonzero length is met once in the opposite direction by
//   another panel of the component and never in the same direction
//   (corners matched within `tol` times the component's size);
// - such a component encloses a positive volume (outward normals);
// - each trailing-edge pair names a strip's upper and lower trailing-edge
//   panels, which share an edge whose two corners are identical.
std::vector<std::string> check(const PanelFile& f, const Expect& e, double tol = 1e-5);

}  // namespace wingcheck
