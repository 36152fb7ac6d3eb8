// The scene: building operations, bounds, scale, value range and node
// colours.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "colour.h"
#include "normals.h"
#include "scene.h"
#include "support.h"

using namespace trelvix;

namespace {

// A scene with a polygon through `corners` and one filament node per entry
// of `nodes` (x, y, z, value), all in the base frame.
struct Node {
  Vec3 p;
  float value;
};

// Opens a new file cursor and adds a polygon only when `corners` is non-empty, so a node-only
// scene holds no polygon points. Each node gets its own begin_vortex call, so every node lands in
// a separate filament of the frame the cursor is on.
void fill(ModelScene& s, const std::vector<Vec3>& corners, const std::vector<Node>& nodes) {
  BuildCursor c = s.start_file();
  if (!corners.empty()) {
    s.begin_primitive(c, kPolygon);
    for (const Vec3& p : corners) s.add_vertex(c, p, Vec3{}, kWhite);
  }
  for (const Node& n : nodes) {
    s.begin_vortex(c);
    s.add_vortex_node(c, n.p, kNodeBlue, n.value, 1, 2, 3);
  }
}

// Gathers colours frame by frame, then filament by filament, then node by node, so the expected
// vectors below follow the order in which fill added the nodes.
std::vector<Colour> node_colours(ModelScene& s) {
  std::vector<Colour> out;
  s.for_each_frame([&](ModelFrame& f) {
    for (Filament& fl : f.filaments)
      for (FilamentNode& n : fl.nodes) out.push_back(n.colour);
  });
  return out;
}

}  // namespace

TEST(viewer_core_scene, NewSceneIsABaseFrameAlone) {
  ModelScene s;
  // A fresh base frame links to itself both ways, which makes the frame list a ring with the base
  // frame as its only member.
  EXPECT_EQ(s.base_frame().next, &s.base_frame());
  EXPECT_EQ(s.base_frame().prev, &s.base_frame());
  EXPECT_EQ(s.first_animation_frame(), nullptr);
  EXPECT_EQ(s.display_frame, nullptr);
  EXPECT_EQ(s.picked_node, nullptr);
  EXPECT_EQ(s.status_text, "");
  EXPECT_EQ(s.counters, SceneCounters{});
  EXPECT_EQ(s.last_reported_frame, 0);
  EXPECT_EQ(s.scale, 1.0f);
  EXPECT_EQ(s.bounds, Bounds{});
  EXPECT_EQ(s.value_min, 0.0f);
  EXPECT_EQ(s.value_max, 0.0f);
}

TEST(viewer_core_scene, BoundsCoverEveryFrame) {
  vtest::Read r = vtest::read_text(
      "poly3d 3\n1 2 3\n2 2 3\n1 3 3\n"
      "FRAME\nvortex 1\n0 0 0 1 1 1 -1\n"
      "FRAME\nvortex 1\n0 0 0 1 1 1 2\nLINE 1\n-5 0 9\n");
  ModelScene& s = *r.scene;
  s.compute_bounds();
  // Bounds are listed as x min/max, y min/max, z min/max. The line point (-5, 0, 9) and the origin
  // nodes stretch the polygon's 1..2, 2..3, 3..3 box to cover all three frames.
  EXPECT_EQ(s.bounds, (Bounds{-5, 2, 0, 3, 0, 9}));
  EXPECT_EQ(s.value_min, -1.0f);
  EXPECT_EQ(s.value_max, 2.0f);
  // The x extent of 7 beats the y extent of 3, so the scale is 15/7. The larger z extent of 9
  // plays no part.
  EXPECT_EQ(s.scale, 15.0f / 7.0f);
}

TEST(viewer_core_scene, Scale) {
  struct Case {
    std::vector<Vec3> points;
    float scale;
  };
  // The cases expect 15 over the larger of the x and y extents. When that gives nothing finite,
  // the z extent is used, and with no usable extent the scale is 1. In the last case the 6e38
  // extent does not fit in a float, so the expected value is worked out in double.
  const std::vector<Case> cases = {
      {{{0, 0, 0}, {10, 4, 100}}, 1.5f},              // the z extent is not used
      {{{0, 0, 0}, {2, 6, 0}}, 2.5f},
      {{{1, 1, 1}}, 1.0f},                            // a single point
      {{{0, 0, 0}, {0, 0, 5}}, 3.0f},                 // along z only: 15 over the z extent
      {{}, 1.0f},                                     // nothing at all
      {{{0, 0, 0}, {1e-40f, 0, 0}}, 1.0f},            // 15 over this would be infinite
      {{{0, 0, 0}, {1e-40f, 0, 2}}, 7.5f},
      {{{-3e38f, 0, 0}, {3e38f, 0, 0}}, float(15.0 / (2.0 * double(3e38f)))},  // an extent beyond single precision
  };
  for (const Case& c : cases) {
    ModelScene s;
    std::vector<Node> nodes;
    // The points go in as zero-valued nodes, so the bounds here come from filament nodes alone.
    for (const Vec3& p : c.points) nodes.push_back({p, 0.0f});
    fill(s, {}, nodes);
    s.compute_bounds();
    EXPECT_EQ(s.scale, c.scale) << c.points.size();
    EXPECT_TRUE(std::isfinite(s.scale) && s.scale > 0.0f);
  }
}

// No point gives bounds 0 and no node a value range 0..0, whatever was
// there before.
TEST(viewer_core_scene, EmptySceneHasZeroBounds) {
  ModelScene s;
  // These fields are preset to nonzero values to show that compute_bounds overwrites them instead
  // of keeping them when it finds no point.
  s.bounds = Bounds{1, 2, 3, 4, 5, 6};
  s.value_min = 7;
  s.value_max = 8;
  s.scale = 9;
  BuildCursor c = s.start_file();
  // An object and a vortex with no vertices or nodes add nothing to the bounds.
  s.begin_object(c);
  s.begin_vortex(c);
  s.compute_bounds();
  EXPECT_EQ(s.bounds, Bounds{});
  EXPECT_EQ(s.value_min, 0.0f);
  EXPECT_EQ(s.value_max, 0.0f);
  EXPECT_EQ(s.scale, 1.0f);
  // Points without nodes: bounds from the points, value range 0..0.
  ModelScene t;
  t.value_max = 5;
  fill(t, {{1, 1, 1}, {3, 2, 1}}, {});
  t.compute_bounds();
  EXPECT_EQ(t.bounds, (Bounds{1, 3, 1, 2, 1, 1}));
  EXPECT_EQ(t.value_max, 0.0f);
  // The x extent is 2 and the y extent is 1, so the scale is 15/2 = 7.5.
  EXPECT_EQ(t.scale, 7.5f);
}

TEST(viewer_core_scene, NodeColoursByValue) {
  ModelScene s;
  fill(s, {}, {{{0, 0, 0}, 0.0f}, {{0, 0, 0}, 1.0f}, {{0, 0, 0}, 2.0f}, {{0, 0, 0}, 0.5f}, {{0, 0, 0}, 1.5f}});
  s.compute_bounds();
  s.colour_nodes_by_value();
  // Over the range 0..2 the values map to t = 0, 0.5, 1, 0.25 and 0.75. That gives blue, green,
  // red, cyan and yellow, so the ramp passes blue, cyan, green, yellow and red at each quarter.
  EXPECT_EQ(node_colours(s), (std::vector<Colour>{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 0}}));
  // Not rounded to 255 steps: t = 0.125 gives a green of exactly 0.5.
  ModelScene q;
  fill(q, {}, {{{0, 0, 0}, 0.0f}, {{0, 0, 0}, 1.0f}, {{0, 0, 0}, 8.0f}});
  q.compute_bounds();
  q.colour_nodes_by_value();
  EXPECT_EQ(node_colours(q)[1], (Colour{0, 0.5f, 1}));
}

TEST(viewer_core_scene, EqualValuesKeepTheirColours) {
  ModelScene s;
  fill(s, {}, {{{0, 0, 0}, 3.0f}, {{1, 0, 0}, 3.0f}});
  s.compute_bounds();
  s.colour_nodes_by_value();
  // With min equal to max there is no range to spread over, and the nodes keep the colour fill
  // gave them.
  EXPECT_EQ(node_colours(s), (std::vector<Colour>{kNodeBlue, kNodeBlue}));
}

TEST(viewer_core_scene, ValueRangeBeyondSinglePrecision) {
  ModelScene s;
  // Here max minus min is 6e38, past the float limit, yet t still comes out as 0, 0.5 and 1.
  fill(s, {}, {{{0, 0, 0}, -3e38f}, {{0, 0, 0}, 0.0f}, {{0, 0, 0}, 3e38f}});
  s.compute_bounds();
  s.colour_nodes_by_value();
  EXPECT_EQ(node_colours(s), (std::vector<Colour>{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}));
}

// A legend file's two nodes at the origin widen the range and the bounds.
TEST(viewer_core_scene, LegendNodes) {
  vtest::Read r = vtest::read_text(" vortex 2\n0 0 0 1 1 1 -1\n0 0 0 1 1 1 2\npoly3d 3\n1 1 1\n2 1 1\n1 2 1\n");
  r.scene->compute_bounds();
  EXPECT_EQ(r.scene->bounds, (Bounds{0, 2, 0, 2, 0, 1}));
  EXPECT_EQ(r.scene->value_min, -1.0f);
  EXPECT_EQ(r.scene->value_max, 2.0f);
}

TEST(viewer_core_scene, NextFrameWalksThenAppends) {
  ModelScene s;
  BuildCursor c = s.start_file();
  // Both calls go past the end of the ring, so each one appends a new animation frame.
  s.next_frame(c);
  s.next_frame(c);
  ModelFrame* second = c.frame;
  EXPECT_EQ(s.counters.frames, 2);
  BuildCursor d = s.start_file();
  s.begin_object(d);
  // On a second file, next_frame walks the frames that already exist and clears the cursor's
  // object. Only the third call goes past them and appends, which the frame count of 3 shows.
  s.next_frame(d);
  EXPECT_EQ(d.object, nullptr);
  EXPECT_EQ(d.frame, s.first_animation_frame());
  s.next_frame(d);
  EXPECT_EQ(d.frame, second);
  s.next_frame(d);
  EXPECT_EQ(s.counters.frames, 3);
  // A new frame goes in just before the base frame, which closes the ring.
  EXPECT_EQ(s.base_frame().prev, d.frame);
  EXPECT_EQ(d.frame->next, &s.base_frame());
  EXPECT_EQ(ModelScene::filament_at(s.base_frame(), 0), nullptr);
}

TEST(viewer_core_scene, FilamentAt) {
  vtest::Read r = vtest::read_text("vortex 1\n1 1 1\nvortex 1\n2 2 2\nvortex 0\n");
  const ModelFrame& b = r.scene->base_frame();
  ASSERT_NE(ModelScene::filament_at(b, 1), nullptr);
  EXPECT_EQ(ModelScene::filament_at(b, 1)->nodes.first->position, (Vec3{2, 2, 2}));
  // Filament indices start at zero. Index 2 is the empty vortex with no first node, and indices
  // past the end or below zero give null.
  EXPECT_EQ(ModelScene::filament_at(b, 2)->nodes.first, nullptr);
  EXPECT_EQ(ModelScene::filament_at(b, 3), nullptr);
  EXPECT_EQ(ModelScene::filament_at(b, -1), nullptr);
}

// Records do not move while more are added.
TEST(viewer_core_scene, RecordsStayPut) {
  ModelScene s;
  BuildCursor c = s.start_file();
  Filament& f = s.begin_vortex(c);
  FilamentNode& first = s.add_vortex_node(c, {1, 2, 3}, kNodeBlue, 0, 0, 0, 0);
  // Adding 200000 more nodes must leave the address of `first` and the filament reference valid.
  for (int i = 0; i < 200000; ++i) s.add_vortex_node(c, {0, 0, 0}, kNodeBlue, 0, 0, 0, 0);
  s.next_frame(c);
  ModelFrame* frame = c.frame;
  for (int i = 0; i < 1000; ++i) s.next_frame(c);
  EXPECT_EQ(f.nodes.first, &first);
  EXPECT_EQ(first.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(f.nodes.size, 200001u);
  EXPECT_EQ(s.first_animation_frame(), frame);
  EXPECT_GE(s.record_bytes(), 200001u * sizeof(FilamentNode));
  // The record storage holds at least the nodes themselves, with less than 8 MiB on top.
  EXPECT_LT(s.record_bytes(), 200001u * sizeof(FilamentNode) + (std::size_t(8) << 20));
}

TEST(viewer_core_scene, FaceNormal) {
  EXPECT_EQ(face_normal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), (Vec3{0, 0, 1}));
  // Reversing the winding flips the normal to -z.
  EXPECT_EQ(face_normal({0, 1, 0}, {1, 0, 0}, {0, 0, 0}), (Vec3{0, 0, -1}));
  // Edges of length 3 and 4 still give a unit normal.
  EXPECT_EQ(face_normal({0, 0, 0}, {3, 0, 0}, {3, 4, 0}), (Vec3{0, 0, 1}));
  // Collinear or coincident corners give the zero vector.
  EXPECT_EQ(face_normal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), Vec3{});
  EXPECT_EQ(face_normal({1, 1, 1}, {1, 1, 1}, {1, 1, 1}), Vec3{});
  // The cross product (1,0,0)×(1,1,1) is (0,-1,1), and dividing by its length √2 gives (0, -√½,
  // √½).
  Vec3 n = face_normal({0, 0, 0}, {1, 0, 0}, {1, 1, 1});
  EXPECT_FLOAT_EQ(n.y, -std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(n.z, std::sqrt(0.5f));
}
