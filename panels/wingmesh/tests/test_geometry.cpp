// wingmesh output checked for its geometric invariants over a table of
// decks: panel count, closed surfaces with outward normals, trailing edges
// that close.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry_check.h"
#include "testing/testing.h"
#include "wing_deck.h"
#include "wingmesh.h"

namespace {

using wingdeck::Answers;
using wingdeck::Component;

// One deck of components and the dialogue answers it is run with.
struct Case {
  const char* name;
  std::vector<Component> deck;
  Answers answers;
};

// Only nspan and nchord are set; every other field keeps the Component default.
Component base(int nspan, int nchord) {
  Component c;
  c.nspan = std::to_string(nspan);
  c.nchord = std::to_string(nchord);
  return c;
}

std::vector<Case> cases() {
  std::vector<Case> v;
  Answers wing;  // pairs, tip and root, uniform spacing, wing axes
  Answers torva = wing;
  torva.itorva = 1;

  v.push_back({"plain", {base(4, 8)}, wing});

  Component mirrored = base(3, 10);
  mirrored.span = "-4.0 -4.0";
  v.push_back({"negative_span", {mirrored}, wing});
  v.push_back({"torva", {base(3, 8)}, torva});
  v.push_back({"torva_negative_span", {mirrored}, torva});

  Component shaped = base(5, 12);
  shaped.chord = "1.2 0.5";
  shaped.tc = "0.15 0.09";
  shaped.camber = "0.04 0.01";
  shaped.sweep = "25.0";
  shaped.phi = "10.0 -20.0 35.0";
  shaped.shift = "1.5 -2.0 0.75";
  Answers cosine = wing;
  cosine.icosc = 1;
  cosine.icoss = 1;
  v.push_back({"swept_tapered_cosine_rotated", {shaped}, cosine});

  Component shaped_mirrored = shaped;
  shaped_mirrored.span = "-4.0 -4.0";
  shaped_mirrored.sweep = "-15.0";
  Answers both_edges = wing;
  both_edges.icosc = 2;
  v.push_back({"mirrored_cosine_both_edges", {shaped_mirrored}, both_edges});
  // The lambda is called at once to derive answers from torva with cosine spacing at both chord
  // edges and along the span.
  v.push_back({"mirrored_cosine_torva", {shaped_mirrored}, [&] {
                 Answers a = torva;
                 a.icosc = 2;
                 a.icoss = 1;
                 return a;
               }()});

  Component unequal = base(4, 10);
  unequal.span = "4.0 3.0";
  unequal.sweep = "20.0";
  unequal.chord = "1.0 0.7";
  v.push_back({"unequal_spans", {unequal}, wing});
  Component unequal_mirrored = unequal;
  unequal_mirrored.span = "-4.0 -3.0";
  v.push_back({"unequal_spans_mirrored", {unequal_mirrored}, wing});

  Component twisted = base(6, 8);
  twisted.wash = "8.0";
  twisted.shift = "0.0 0.5 0.0";
  v.push_back({"washout", {twisted}, torva});

  Component right = base(3, 8), left = base(3, 8), tail = base(2, 6);
  right.shift = "0.0 0.0 0.5";
  left.span = "-4.0 -4.0";
  left.shift = "0.0 0.0 -0.5";
  tail.chord = "0.5 0.4";
  tail.phi = "90.0 0.0 0.0";
  tail.shift = "6.0 0.0 0.0";
  v.push_back({"three_components", {right, left, tail}, wing});

  Answers wrap = wing;
  // Wraparound numbering is refused with side edges, so this case closes neither end and the
  // closure check is skipped.
  wrap.iside = 0;
  wrap.iwrap = 1;
  v.push_back({"wraparound_pairs", {base(3, 8), mirrored}, wrap});

  Answers tip_only = wing;
  tip_only.iside = 2;
  // nchord 9 is rounded down to 8 by wingmesh, and by even() in the expected count.
  v.push_back({"tip_only_odd_chord", {base(2, 9)}, tip_only});
  return v;
}

TEST(wingmesh_geometry, InvariantsOverDecks) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    suite_test::CaseDir dir;
    dir.put("fort.99", wingdeck::deck(c.deck));
    auto r = suite_test::run(wingmesh, c.answers.text(), {}, dir.path());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    wingcheck::Expect e;
    // nchord is passed as written in the deck, since check rounds it itself.
    for (const auto& comp : c.deck) e.components.push_back({std::stoi(comp.nspan), std::stoi(comp.nchord)});
    e.iside = c.answers.iside;
    // Pairs are expected only when ite is 1, and wraparound numbering only when iwrap is 1.
    e.pairs = c.answers.ite == 1;
    e.wraparound = c.answers.iwrap == 1;
    const auto f = wingcheck::parse(dir.get("fort.98"));
    for (const auto& fault : wingcheck::check(f, e)) ADD_FAILURE() << fault;
  }
}

// The check itself finds faults: a panel turned inside out, and a gap.
TEST(wingmesh_geometry, CheckFindsFaults) {
  suite_test::CaseDir dir;
  dir.put("fort.99", wingdeck::deck({base(2, 6)}));
  ASSERT_EQ(suite_test::run(wingmesh, Answers{}.text(), {}, dir.path()).status, 0);
  wingcheck::Expect e;
  e.components = {{2, 6}};
  e.iside = 1;
  e.pairs = true;
  const auto good = wingcheck::parse(dir.get("fort.98"));
  // The unchanged file must pass, so each later fault comes from its own change.
  ASSERT_TRUE(wingcheck::check(good, e).empty());

  auto flipped = good;
  // Swapping corners 2 and 4 of a quadrilateral reverses its winding, so its edges then run the
  // same way as its neighbours' edges.
  std::swap(flipped.panels[3].x[1], flipped.panels[3].x[3]);
  EXPECT_FALSE(wingcheck::check(flipped, e).empty());

  auto gap = good;
  // One moved corner no longer matches its neighbours' copies, so the edges around it find no
  // reversed partner.
  gap.panels[7].x[2][1] += 0.01f;
  EXPECT_FALSE(wingcheck::check(gap, e).empty());

  auto all_inward = good;
  // Reversing every panel keeps all edges paired but turns every normal inward, so the volume
  // comes out negative.
  for (auto& p : all_inward.panels) std::reverse(p.x.begin(), p.x.begin() + p.corners);
  EXPECT_LT(wingcheck::signed_volume(all_inward.panels, 0, all_inward.panels.size()), 0.0);
  EXPECT_FALSE(wingcheck::check(all_inward, e).empty());

  auto open_te = good;
  // For {2, 6} the first strip's pair must be 6 and 5, so a lower panel of 4 is a numbering fault.
  open_te.pairs[0].lower = 4;
  EXPECT_FALSE(wingcheck::check(open_te, e).empty());
}

// The enclosed volume of a straight untapered wing matches the NACA
// section area, about 0.6851 t c^2 for the closed-trailing-edge form, times
// the span (to the accuracy of 40 chordwise panels).
TEST(wingmesh_geometry, VolumeOfStraightWing) {
  suite_test::CaseDir dir;
  // nchord 80 gives 40 chordwise panels on each surface.
  Component c = base(2, 80);
  c.chord = "2.0 2.0";
  c.span = "3.0 3.0";
  dir.put("fort.99", wingdeck::deck({c}));
  Answers a;
  a.icosc = 2;
  ASSERT_EQ(suite_test::run(wingmesh, a.text(), {}, dir.path()).status, 0);
  const auto f = wingcheck::parse(dir.get("fort.98"));
  // Section area: 2 t c^2 times the integral of yt over [0, 1].
  double area = 0.0;
  const int n = 200000;
  // Midpoint rule with 200000 intervals. Dividing by 0.2 gives the half-thickness per unit t.
  for (int i = 0; i < n; ++i) {
    const double x = (i + 0.5) / n;
    double yt = (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                 0.1015 * x * x * x * x) / 0.2;
    // The coefficients sum to 0.0021, and 0.0021/0.2 = 0.0105, so this ramp from x = 0.25 brings
    // yt to zero at x = 1, the closed trailing edge.
    if (x > 0.25) yt -= (x - 0.25) * 0.010500103 / 0.75;
    area += yt / n;
  }
  // The factor 2 counts both surfaces, with t 0.12 and chord 2.0, so the area is 0.96 times the
  // integral. The expected volume is that area times span 3, within 0.5%.
  area *= 2 * 0.12 * 2.0 * 2.0;
  EXPECT_NEAR(wingcheck::signed_volume(f.panels, 0, f.panels.size()), area * 3.0, area * 3.0 * 0.005);
}

}  // namespace
