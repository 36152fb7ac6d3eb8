// The road of one piece of geometry, run with the built programs: wingmesh
// builds the panels of a wing deck, surfscene turns them into a model file
// and its node file, and the viewer's model reader loads the pair into one
// scene without a single fault in its error log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "geometry_check.h"
#include "model_reader.h"
#include "scene.h"
#include "testing/testing.h"
#include "wing_deck.h"

namespace {

using suite_test::CaseDir;
using suite_test::run_binary;

struct Road {
  const char* name;
  std::string surfscene_answers;
  int nodes_per_panel;  // -1: one node per corner
  bool normals;
};

TEST(surfscene_road, WingmeshSurfsceneViewer) {
  wingdeck::Component right, left;
  right.chord = "1.2 0.6";
  right.sweep = "20.0";
  right.camber = "0.03 0.01";
  right.nspan = "5";
  right.nchord = "10";
  right.shift = "0.0 0.0 0.3";
  left = right;
  left.span = "-4.0 -4.0";
  left.shift = "0.0 0.0 -0.3";
  wingdeck::Answers a;
  a.icosc = 2;

  const Road roads[] = {
      {"corners_offset_normals", "1\n1\n1\n", -1, true},
      {"centres_normals", "0\n1\n", 1, true},
      {"no_nodes_normals", "-1\n1\n", 0, true},
      {"no_nodes_no_normals", "-1\n0\n", 0, false},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    CaseDir dir;
    dir.put("fort.99", wingdeck::deck({right, left}));
    auto w = run_binary("panels/wingmesh/wingmesh", a.text(), {}, dir.path());
    ASSERT_EQ(w.status, 0) << w.out << w.err;

    const std::string panels = dir.get("fort.98");
    const auto f = wingcheck::parse(panels);
    wingcheck::Expect e;
    e.components = {{5, 10}, {5, 10}};
    e.iside = 1;
    e.pairs = true;
    for (const auto& fault : wingcheck::check(f, e)) ADD_FAILURE() << fault;
    const int npnl = static_cast<int>(f.panels.size());
    ASSERT_EQ(npnl, 120);

    dir.put("fort.97", panels);  // with its pair list, which surfscene ignores
    auto s = run_binary("panels/surfscene/surfscene", road.surfscene_answers, {}, dir.path());
    ASSERT_EQ(s.status, 0) << s.out << s.err;
    std::filesystem::rename(dir / "fort.99", dir / "wing.wvg");
    std::filesystem::rename(dir / "fort.98", dir / "wing.wvg.graphics");

    const std::string log = (dir / "viewer errors.txt").string();
    setenv("TRELVIX_ERROR_LOG", log.c_str(), 1);
    std::ostringstream out;
    trelvix::ModelReader reader(out);
    unsetenv("TRELVIX_ERROR_LOG");
    ASSERT_EQ(reader.error_log(), log);
    trelvix::ModelScene scene;
    reader.load(scene, (dir / "wing.wvg").string());

    EXPECT_FALSE(dir.has("viewer errors.txt")) << dir.get("viewer errors.txt");
    EXPECT_EQ(scene.counters.objects, 1);
    EXPECT_EQ(scene.counters.polygons, npnl);
    int corners = 0;
    for (const auto& p : f.panels) corners += p.corners;
    const int nodes = road.nodes_per_panel < 0 ? corners : road.nodes_per_panel * npnl;
    EXPECT_EQ(scene.counters.filaments, nodes + (road.normals ? npnl : 0));
    EXPECT_NE(out.str().find("Model file read. Totals: "), std::string::npos) << out.str();

    // Every polygon as the viewer lights it faces the way its panel does.
    const trelvix::ModelFrame& base = scene.base_frame();
    ASSERT_EQ(base.objects.size, 1u);
    int i = 0;
    for (const auto& prim : base.objects.first->primitives) {
      const auto& p = f.panels[static_cast<std::size_t>(i)];
      const panelfile::Point n = panelfile::unit_normal(p);
      ASSERT_EQ(prim.vertices.size, static_cast<std::size_t>(p.corners));
      const trelvix::Vec3 vn = prim.vertices.first->normal;
      const float len = std::sqrt(vn.x * vn.x + vn.y * vn.y + vn.z * vn.z);
      if (n != panelfile::Point{0, 0, 0} && len > 0.0f) {
        EXPECT_GT(vn.x * n[0] + vn.y * n[1] + vn.z * n[2], 0.9f) << "panel " << i + 1;
      }
      ++i;
    }
    EXPECT_EQ(i, npnl);

    // Node filaments carry the panel as filament number and value.
    if (road.nodes_per_panel != 0) {
      int panel = 0, seen = 0;
      for (const auto& fil : base.filaments) {
        if (fil.node_count != 1) continue;
        const auto& node = *fil.nodes.first;
        if (node.filament_number != panel) panel = node.filament_number, ++seen;
        EXPECT_EQ(node.value, static_cast<float>(node.filament_number));
      }
      EXPECT_EQ(seen, npnl);
      EXPECT_EQ(scene.value_min, 1.0f);
      EXPECT_EQ(scene.value_max, static_cast<float>(npnl));
    }
  }
}

}  // namespace
