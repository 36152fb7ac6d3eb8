// pressmap's model and legend load as one scene in the viewer's model
// reader with no fault in its error log; the legend's two node values make
// the scene's value range the colour limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model_reader.h"
#include "pressmap.h"
#include "scene.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

struct Load {
  const char* name;
  std::vector<std::string> args;
  float vmin, vmax;
};

TEST(pressmap_viewer, ModelAndLegendLoadWithoutFaults) {
  const Load loads[] = {
      {"plain", {"-f", "body.cp"}, 0.0f, 0.0f},
      {"colour", {"-c", "-f", "body.cp"}, -0.8001f, 0.9334f},
      {"limits", {"-cl", "-0.5", "0.4", "-f", "body.cp"}, -0.5f, 0.4f},
  };
  for (const Load& l : loads) {
    SCOPED_TRACE(l.name);
    CaseDir dir;
    dir.copy_in(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/body.cp"), "body.cp");
    auto r = suite_test::run(pressmap, "", l.args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    std::filesystem::rename(dir / "fort.99", dir / "body.wvg");
    std::filesystem::rename(dir / "fort.98", dir / "body.wvg.graphics");

    const std::string log = (dir / "viewer errors.txt").string();
    std::ostringstream out;
    trelvix::ModelReader reader(out, log);
    trelvix::ModelScene scene;
    reader.load(scene, (dir / "body.wvg").string());
    EXPECT_FALSE(dir.has("viewer errors.txt")) << dir.get("viewer errors.txt");
    EXPECT_EQ(scene.counters.objects, 5);  // the empty object, then four panels
    EXPECT_EQ(scene.counters.polygons, 4);
    EXPECT_EQ(scene.counters.filaments, 1);
    // The legend's values as written under G12.4.
    EXPECT_EQ(scene.value_min, l.vmin);
    EXPECT_EQ(scene.value_max, l.vmax);
  }
}

}  // namespace
