// wingmesh: whole dialogues and whole panel files, refusals, limits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry_check.h"
#include "testing/testing.h"
#include "wing_deck.h"
#include "wingmesh.h"

namespace {

using suite_test::CaseDir;
using wingdeck::Answers;
using wingdeck::Component;
using wingdeck::kPrompts;

suite_test::Result run_deck(const CaseDir& dir, const std::string& deck, const Answers& a) {
  dir.put("fort.99", deck);
  return suite_test::run(wingmesh, a.text(), {}, dir.path());
}

// One strip of two chordwise panel pairs, span 2, closed at tip and root,
// with its pair list. The lines were checked against a single-precision
// program of our own compiled with gfortran (round-compatible editing).
TEST(wingmesh_dialogue, SmallWingWholeOutput) {
  CaseDir dir;
  Component c;
  c.span = "2.0 2.0";
  c.nspan = "1";
  c.nchord = "4";
  auto r = run_deck(dir, wingdeck::deck({c}), Answers{});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kPrompts + "\n" +
                       " Tip edge, NFRST,NLAST:           2           4\n"
                       " Root edge, NFRST,NLAST:           2           4\n"
                       "  NPNL =            8\n"
                       "           1\n"
                       "          -4          -3\n");
  EXPECT_EQ(dir.get("fort.98"),
            "       8\n"
            "       4\n"
            "   0.000000       0.000000       0.000000    \n"
            "  0.5000000     -0.5252025E-01   0.000000    \n"
            "  0.5000000     -0.5252025E-01   2.000000    \n"
            "   0.000000       0.000000       2.000000    \n"
            "       4\n"
            "   0.000000       0.000000       0.000000    \n"
            "   0.000000       0.000000       2.000000    \n"
            "  0.5000000      0.5252025E-01   2.000000    \n"
            "  0.5000000      0.5252025E-01   0.000000    \n"
            "       4\n"
            "  0.5000000     -0.5252025E-01   0.000000    \n"
            "   1.000000       0.000000       0.000000    \n"
            "   1.000000       0.000000       2.000000    \n"
            "  0.5000000     -0.5252025E-01   2.000000    \n"
            "       4\n"
            "  0.5000000      0.5252025E-01   0.000000    \n"
            "  0.5000000      0.5252025E-01   2.000000    \n"
            "   1.000000       0.000000       2.000000    \n"
            "   1.000000       0.000000       0.000000    \n"
            "       3\n"
            "   0.000000       0.000000       2.000000    \n"
            "  0.5000000     -0.5252025E-01   2.000000    \n"
            "  0.5000000      0.5252025E-01   2.000000    \n"
            "       3\n"
            "  0.5000000      0.5252025E-01   2.000000    \n"
            "  0.5000000     -0.5252025E-01   2.000000    \n"
            "   1.000000       0.000000       2.000000    \n"
            "       3\n"
            "   0.000000       0.000000       0.000000    \n"
            "  0.5000000      0.5252025E-01   0.000000    \n"
            "  0.5000000     -0.5252025E-01   0.000000    \n"
            "       3\n"
            "  0.5000000      0.5252025E-01   0.000000    \n"
            "   1.000000       0.000000       0.000000    \n"
            "  0.5000000     -0.5252025E-01   0.000000    \n"
            "       1\n"
            "      -4      -3\n");
}

// The two-component deck of the fixtures: a tapered, swept, cambered
// component of negative span, and a second one rotated about axes 1 and 3
// and translated. The whole console text and panel file are compared.
TEST(wingmesh_files, TwoComponentsWholeOutput) {
  CaseDir dir;
  dir.copy_in(suite_test::fixture(SUITE_TEST_DIR, "tests/data/two_components.deck"), "fort.99");
  Answers a;
  a.icosc = 1;
  auto r = suite_test::run(wingmesh, a.text(), {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/data/two_components.out")));
  EXPECT_EQ(dir.get("fort.98"),
            suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/data/two_components.fort98")));
}

// Key numbers of the expected two-component file, worked out here from the
// geometry in double precision, independently of the program.
TEST(wingmesh_files, TwoComponentsKeyNumbers) {
  const auto f = wingcheck::parse(
      suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/data/two_components.fort98")));
  wingcheck::Expect e;
  e.components = {{3, 6}, {2, 4}};
  e.iside = 1;
  e.pairs = true;
  const auto faults = wingcheck::check(f, e);
  for (const auto& s : faults) ADD_FAILURE() << s;
  ASSERT_EQ(f.panels.size(), 36u);

  auto near = [](const panelfile::Point& p, double x, double y, double z) {
    return std::abs(p[0] - x) < 2e-6 * (1 + std::abs(x)) && std::abs(p[1] - y) < 2e-6 * (1 + std::abs(y)) &&
           std::abs(p[2] - z) < 2e-6 * (1 + std::abs(z));
  };
  const double pi = 3.14159265358979323846, rad = pi / 180.0;

  // Component 1: CROOT 1, CTIP 0.6, spans -3, sweep 10, cosine chordwise
  // stations over NC2 = 3. Mirrored, so corners 2 and 4 are exchanged.
  // Tip leading edge (panel 13, the last strip's first lower panel):
  // x = (CROOT - CTIP)/4 + SPANLE * tan(sweep).
  const double xle_tip = 0.1 - 3.0 * std::tan(10 * rad);
  EXPECT_TRUE(near(f.panels[12].x[1], xle_tip, 0.0, -3.0));
  // Root upper surface at mid-chord (panel 4, inboard corner at x = 0.5):
  // thickness 0.12 * NACA yt(0.5) plus camber 0.02 * 4 * 0.5 * 0.5.
  const double x = 0.5;
  const double yt = (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                     0.1015 * x * x * x * x) / 0.2 - (x - 0.25) * 0.010500103 / 0.75;
  EXPECT_TRUE(near(f.panels[3].x[1], 0.5, 0.12 * yt + 0.02, 0.0));
  // The first cosine station, x(1) = 1 - cos(30 deg): panel 1's corner 4
  // (its inboard corner there, exchanged from place 2).
  EXPECT_NEAR(f.panels[0].x[3][0], 1.0 - std::cos(30 * rad), 1e-6);
  // The root trailing edge closes at (CROOT, 0, 0): panel 6, corner 2.
  EXPECT_TRUE(near(f.panels[5].x[1], 1.0, 0.0, 0.0));

  // Component 2: chord 0.8, span 2, rotated by PHI1 = 90 and PHI3 = 30,
  // translated by (5, 1, -2). Its tip leading edge (panel 29, corner 4,
  // wing axes (0, 0, 2)) goes to (0, -2, 0) about axis 1, to
  // (2 sin 30, -2 cos 30, 0) about axis 3, then is moved.
  EXPECT_TRUE(near(f.panels[28].x[3], 5.0 + 2.0 * std::sin(30 * rad), 1.0 - 2.0 * std::cos(30 * rad), -2.0));
  // Its root trailing edge (panel 27, corner 2; wing axes (0.8, 0, 0)).
  EXPECT_TRUE(near(f.panels[26].x[1], 5.0 + 0.8 * std::cos(30 * rad), 1.0 + 0.8 * std::sin(30 * rad), -2.0));
}

// A blade with washout and a mirrored tail with unequal spans, in TORVA
// coordinates, with sine spacing along the span and cosine spacing at both
// edges along the chord. The file and console text were checked against a
// single-precision program of our own compiled with gfortran
// (round-compatible editing); key corners are worked out here in double
// precision.
TEST(wingmesh_files, TorvaWashoutWholeOutput) {
  CaseDir dir;
  dir.copy_in(suite_test::fixture(SUITE_TEST_DIR, "tests/data/torva_washout.deck"), "fort.99");
  Answers a;
  a.icosc = 2;
  a.icoss = 1;
  a.itorva = 1;
  auto r = suite_test::run(wingmesh, a.text(), {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/data/torva_washout.out")));
  const std::string file = dir.get("fort.98");
  EXPECT_EQ(file, suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "tests/data/torva_washout.fort98")));

  const auto f = wingcheck::parse(file);
  wingcheck::Expect e;
  e.components = {{4, 8}, {3, 6}};
  e.iside = 1;
  e.pairs = true;
  for (const auto& s : wingcheck::check(f, e)) ADD_FAILURE() << s;
  ASSERT_EQ(f.panels.size(), 64u);

  // Blade: chords 0.6 and 0.45, span 5, WASH -8 degrees, PHI2 -4, moved by
  // (0.1, 0.75, 0). L = 0.75*5 + 0.25*5 + 0.75 and q = (0.6 + 0.45)/8.
  const double pi = 3.14159265358979323846, rad = pi / 180.0;
  const double wash = -8.0 * rad, l = 5.75, q = 1.05 / 8.0, ty = 0.75;
  auto place = [&](double x1, double x2, double x3) {
    const double th = wash * (x2 + ty - 0.75 * l) / l;
    const double y1 = x1 * std::cos(th) + x3 * std::sin(th);
    const double y3 = x3 * std::cos(th) - x1 * std::sin(th) - q * std::sin(th);
    const double phi = -4.0 * rad;
    return std::array<double, 3>{y1 * std::cos(phi) + y3 * std::sin(phi) + 0.1, x2 + ty,
                                 -y1 * std::sin(phi) + y3 * std::cos(phi)};
  };
  auto near = [](const panelfile::Point& p, const std::array<double, 3>& w) {
    for (int d = 0; d < 3; ++d)
      if (std::abs(p[static_cast<std::size_t>(d)] - w[static_cast<std::size_t>(d)]) > 2e-6 * (1 + std::abs(w[d])))
        return false;
    return true;
  };
  // The root leading edge, wing axes (0, 0, 0): panel 1, corner 1.
  EXPECT_TRUE(near(f.panels[0].x[0], place(0.0, 0.0, 0.0)));
  // The tip trailing edge, wing axes (0.0375 + 0.45, 0, 5), in TORVA
  // coordinates (-0.4875, 5, 0), where the twist is WASH/4: panel 32 (the
  // last strip's upper trailing-edge panel), corner 3.
  EXPECT_TRUE(near(f.panels[31].x[2], place(-0.4875, 5.0, 0.0)));
}

struct Refusal {
  const char* name;
  std::vector<Component> deck;
  Answers answers;
  std::string out_after_prompts;  // the console text after the six questions
};

Component with(std::function<void(Component&)> f) {
  Component c;
  f(c);
  return c;
}

std::vector<Refusal> refusals() {
  Answers torva;
  torva.itorva = 1;
  Answers flat;
  flat.iside = 0;
  flat.ite = 0;
  Answers wrap_side;
  wrap_side.iwrap = 1;
  return {
      {"washout_swept", {with([](Component& c) { c.wash = "5.0", c.sweep = "10.0"; })}, torva,
       "  WASHOUT only works for unswept blades \n"},
      {"washout_not_torva", {with([](Component& c) { c.wash = "5.0"; })}, Answers{},
       "  WASHOUT only works in TORVA coordinates\n"},
      {"washout_swept_not_torva", {with([](Component& c) { c.wash = "5.0", c.sweep = "-3.0"; })}, Answers{},
       "  WASHOUT only works for unswept blades \n"},
      {"washout_zero_denominator",
       {with([](Component& c) { c.wash = "5.0", c.span = "2.0 2.0", c.shift = "0.0 -2.0 0.0"; })}, torva,
       "  WASHOUT needs 0.75*SPANLE + 0.25*SPANTE + TY other than 0 \n"},
      {"maxpnl_one_component", {with([](Component& c) { c.nspan = "100", c.nchord = "402"; })}, flat,
       "  ??? You must increase MAXPNL in the code ???\n"
       "  ??? or decrease the current value of NPNL ???\n"
       " ??? Currently MPNL =    40200 and MAXPNL =    40000 ???\n"},
      {"maxpnl_running_total",
       {with([](Component& c) { c.nspan = "100", c.nchord = "200"; }),
        with([](Component& c) { c.nspan = "100", c.nchord = "202"; })},
       flat,
       "  ??? You must increase MAXPNL in the code ???\n"
       "  ??? or decrease the current value of NPNL ???\n"
       " ??? Currently MPNL =    40200 and MAXPNL =    40000 ???\n"},
      {"maxpnl_side_panels", {with([](Component& c) { c.nspan = "100", c.nchord = "400"; })}, Answers{},
       "  ??? You must increase MAXPNL in the code ???\n"
       "  ??? or decrease the current value of NPNL ???\n"
       " ??? Currently MPNL =    40400 and MAXPNL =    40000 ???\n"},
      {"maxpnl_overflow", {with([](Component& c) { c.nspan = "2000000000", c.nchord = "2000000000"; })}, flat,
       "  ??? You must increase MAXPNL in the code ???\n"
       "  ??? or decrease the current value of NPNL ???\n"
       " ??? Currently MPNL = ******** and MAXPNL =    40000 ???\n"},
      {"nspan_zero", {with([](Component& c) { c.nspan = "0"; })}, Answers{}, " ??? NSPAN = 0 must be 1 or more ???\n"},
      {"nspan_negative", {with([](Component& c) { c.nspan = "-4"; })}, Answers{},
       " ??? NSPAN = -4 must be 1 or more ???\n"},
      {"nchord_one", {with([](Component& c) { c.nchord = "1"; })}, Answers{}, " ??? NCHORD = 1 must be 2 or more ???\n"},
      {"overflow_to_infinity", {with([](Component& c) { c.chord = "3e38 3e38", c.tc = "10.0 10.0"; })}, flat,
       " ??? Panel 1 has a corner that is not a finite number ???\n"},
      {"wraparound_with_side_edges", {Component{}}, wrap_side,
       " ??? No side edges allowed for wraparound numbering ???\n"
       " ??? No side edges allowed for wraparound numbering ???\n"
       " ??? No side edges allowed for wraparound numbering ???\n"},
  };
}

TEST(wingmesh_refusals, EachStopsWithItsMessageAndWritesNothing) {
  for (Refusal f : refusals()) {
    SCOPED_TRACE(f.name);
    CaseDir dir;
    dir.put("fort.98", "earlier panels\n");
    auto r = run_deck(dir, wingdeck::deck(f.deck), f.answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kPrompts + "\n" + f.out_after_prompts);
    EXPECT_EQ(dir.get("fort.98"), "earlier panels\n");
  }
}

TEST(wingmesh_refusals, TorvaAnswerOtherThanZeroOrOne) {
  CaseDir dir;
  dir.put("fort.98", "earlier panels\n");
  Answers a;
  a.itorva = 2;
  auto r = run_deck(dir, wingdeck::deck({Component{}}), a);
  EXPECT_EQ(r.status, 1);
  const std::string upto5 = kPrompts.substr(0, kPrompts.find(" Convert to wraparound"));
  EXPECT_EQ(r.out, upto5 + "\n ??? Answer 0 or 1 for TORVA coordinates, not 2 ???\n");
  EXPECT_EQ(dir.get("fort.98"), "earlier panels\n");
}

TEST(wingmesh_refusals, MissingDeckIsCreatedAndEndsAtTheTitle) {
  CaseDir dir;
  auto r = suite_test::run(wingmesh, Answers{}.text(), {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, kPrompts);
  EXPECT_NE(r.err, "");
  EXPECT_TRUE(dir.has("fort.99"));
  EXPECT_EQ(dir.get("fort.99"), "");
  EXPECT_FALSE(dir.has("fort.98"));
}

TEST(wingmesh_refusals, DeckEndingBeforeImoreWritesNothing) {
  CaseDir dir;
  std::string deck = wingdeck::deck({Component{}});
  deck = deck.substr(0, deck.rfind("IMORE"));
  dir.put("fort.98", "earlier panels\n");
  auto r = run_deck(dir, deck, Answers{});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(dir.get("fort.98"), "earlier panels\n");
}

// Exactly 40000 strip panels pass.
TEST(wingmesh_limits, ExactlyMaxPanelsPasses) {
  CaseDir dir;
  Component c;
  c.nspan = "100";
  c.nchord = "400";
  Answers a;
  a.iside = 0;
  a.ite = 0;
  auto r = run_deck(dir, wingdeck::deck({c}), a);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kPrompts + "\n  NPNL =        40000\n");
  EXPECT_EQ(dir.get("fort.98").substr(0, 9), "   40000\n");
}

// A lower-case or indented washout comment is an ordinary comment; a
// washout of 0 is no washout, whatever the sweep and the axes.
TEST(wingmesh_deck, WashoutLineOnlyInCapitalsInColumnOne) {
  for (const char* comment : {"washout", " WASHOUT"}) {
    CaseDir dir;
    std::string deck = wingdeck::deck({Component{}});
    deck.replace(deck.find("NSPAN\n"), 6, std::string(comment) + "\n");
    auto r = run_deck(dir, deck, Answers{});
    EXPECT_EQ(r.status, 0) << comment << r.err;
    EXPECT_NE(r.out.find("  NPNL =           40\n"), std::string::npos) << comment;
  }
  CaseDir dir;
  Component c;
  c.wash = "0.0";
  c.sweep = "15.0";
  auto r = run_deck(dir, wingdeck::deck({c}), Answers{});
  EXPECT_EQ(r.status, 0) << r.err;
}

// NCHORD is rounded down to an even number.
TEST(wingmesh_deck, OddChordCountRoundsDown) {
  CaseDir dir;
  Component c;
  c.nspan = "2";
  c.nchord = "7";
  auto r = run_deck(dir, wingdeck::deck({c}), Answers{});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kPrompts + "\n" +
                       " Tip edge, NFRST,NLAST:           8          12\n"
                       " Root edge, NFRST,NLAST:           2           6\n"
                       "  NPNL =           18\n"
                       "           2\n"
                       "          -6          -5\n"
                       "         -12         -11\n");
}

// The PHI3 rotation's line comes once per component that has one.
TEST(wingmesh_deck, ThirdAxisRotationLine) {
  CaseDir dir;
  Component c;
  c.nspan = "1";
  c.nchord = "2";
  c.phi = "0.0 0.0 90.0";
  Component d = c;
  d.phi = "45.0 0.0 0.0";
  Answers a;
  a.iside = 0;
  a.ite = 0;
  auto r = run_deck(dir, wingdeck::deck({c, d, c}), a);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kPrompts + "\n" +
                       "  Reversed these when doing V22 horz tail\n"
                       "  Reversed these when doing V22 horz tail\n"
                       "  NPNL =            6\n");
}

// Wraparound: each strip numbered round the section from the lower
// trailing-edge panel; the pair list names each strip's last and first.
TEST(wingmesh_deck, WraparoundNumbering) {
  Component c;
  c.nspan = "2";
  c.nchord = "6";
  c.camber = "0.03 0.01";
  Answers a;
  a.iside = 0;
  CaseDir plain_dir, wrap_dir;
  ASSERT_EQ(run_deck(plain_dir, wingdeck::deck({c}), a).status, 0);
  a.iwrap = 1;
  auto r = run_deck(wrap_dir, wingdeck::deck({c}), a);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kPrompts + "\n" +
                       "  NPNL =           12\n"
                       "           2\n"
                       "          -6          -1\n"
                       "         -12          -7\n");
  const auto plain = wingcheck::parse(plain_dir.get("fort.98"));
  const auto wrap = wingcheck::parse(wrap_dir.get("fort.98"));
  ASSERT_EQ(plain.panels.size(), 12u);
  ASSERT_EQ(wrap.panels.size(), 12u);
  // Normal order per strip: L1 U1 L2 U2 L3 U3; wraparound: L3 L2 L1 U1 U2 U3.
  const int order[6] = {4, 2, 0, 1, 3, 5};
  for (int strip = 0; strip < 2; ++strip)
    for (int k = 0; k < 6; ++k) {
      const auto& w = wrap.panels[static_cast<std::size_t>(strip * 6 + k)];
      const auto& p = plain.panels[static_cast<std::size_t>(strip * 6 + order[k])];
      EXPECT_EQ(w.corners, p.corners);
      EXPECT_EQ(w.x, p.x) << "strip " << strip << " place " << k;
    }
}

// With unequal leading- and trailing-edge spans every corner lies at
// s * (SPANLE * (1 - x) + SPANTE * x): the tip runs from 4 at the leading
// edge to 3 at the trailing edge, and strips share their corners.
TEST(wingmesh_deck, UnequalSpansSpreadAlongTheChord) {
  CaseDir dir;
  Component c;
  c.span = "4.0 3.0";
  c.nspan = "2";
  c.nchord = "4";
  Answers a;
  a.iside = 0;
  a.ite = 0;
  ASSERT_EQ(run_deck(dir, wingdeck::deck({c}), a).status, 0);
  const auto f = wingcheck::parse(dir.get("fort.98"));
  ASSERT_EQ(f.panels.size(), 8u);
  // Strip 2, lower panel 1: corners inboard LE, inboard mid, outboard mid,
  // outboard LE; lower panel 2 ends at the trailing edge.
  EXPECT_EQ(f.panels[4].x[0][2], 2.0f);
  EXPECT_EQ(f.panels[4].x[1][2], 1.75f);
  EXPECT_EQ(f.panels[4].x[2][2], 3.5f);
  EXPECT_EQ(f.panels[4].x[3][2], 4.0f);
  EXPECT_EQ(f.panels[6].x[1][2], 1.5f);
  EXPECT_EQ(f.panels[6].x[2][2], 3.0f);
  // Strip 1's outboard corners are strip 2's inboard corners.
  EXPECT_EQ(f.panels[0].x[2], f.panels[4].x[1]);
  EXPECT_EQ(f.panels[2].x[2], f.panels[6].x[1]);
}

// The tip only: the tip message and NC2 panels per component.
TEST(wingmesh_deck, TipEdgeOnly) {
  CaseDir dir;
  Component c;
  c.nspan = "3";
  c.nchord = "6";
  Answers a;
  a.iside = 2;
  a.ite = 0;
  auto r = run_deck(dir, wingdeck::deck({c, c}), a);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kPrompts + "\n" +
                       " Tip edge, NFRST,NLAST:          14          18\n"
                       " Tip edge, NFRST,NLAST:          35          39\n"
                       "  NPNL =           42\n");
}

// Decks given with CR LF line ends read as their LF twins.
TEST(wingmesh_deck, CrLfDeck) {
  Component c;
  c.nspan = "2";
  c.nchord = "4";
  std::string deck = wingdeck::deck({c}), crlf;
  for (char ch : deck) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  CaseDir a_dir, b_dir;
  auto ra = run_deck(a_dir, deck, Answers{});
  auto rb = run_deck(b_dir, crlf, Answers{});
  ASSERT_EQ(ra.status, 0) << ra.err;
  ASSERT_EQ(rb.status, 0) << rb.err;
  EXPECT_EQ(ra.out, rb.out);
  EXPECT_EQ(a_dir.get("fort.98"), b_dir.get("fort.98"));
}

// The executable: unit files follow FORT<n> when set.
TEST(wingmesh_binary, UnitFilesFromEnvironment) {
  CaseDir dir;
  Component c;
  c.nspan = "1";
  c.nchord = "2";
  dir.put("deck.txt", wingdeck::deck({c}));
  setenv("FORT99", (dir / "deck.txt").c_str(), 1);
  setenv("FORT98", (dir / "panels.txt").c_str(), 1);
  auto r = suite_test::run_binary("panels/wingmesh/wingmesh", Answers{}.text(), {}, dir.path());
  unsetenv("FORT99");
  unsetenv("FORT98");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(dir.has("fort.98"));
  EXPECT_FALSE(dir.has("fort.99"));
  EXPECT_EQ(dir.get("panels.txt").substr(0, 9), "       4\n");
}

// Standard output closed: the deck (the first file opened) would take
// descriptor 1 and the prompts would overwrite it. The deck stays as it
// was and the run ends with the layer's diagnostic.
TEST(wingmesh_binary, ClosedStandardOutputLeavesTheDeck) {
  CaseDir dir;
  Component c;
  c.nspan = "1";
  c.nchord = "2";
  const std::string deck = wingdeck::deck({c});
  dir.put("fort.99", deck);
  suite_test::Process p;
  p.exe = "panels/wingmesh/wingmesh";
  p.input = Answers{}.text();
  p.out = suite_test::Stream::closed();
  const auto r = suite_test::run_process(p, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "error: file cannot be written, unit 6, file standard output\n");
  EXPECT_EQ(dir.get("fort.99"), deck);
}

}  // namespace
