// filamscene's models load in the viewer's model reader with no fault in
// its error log, each panel and wake panel a polygon of its own in the
// colour filamscene gave it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "filamscene.h"
#include "model_reader.h"
#include "scene.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

// One load case: the filamscene arguments and the colour expected of each polygon's first vertex,
// in the order the scene's objects hold them.
struct Load {
  const char* name;
  std::vector<std::string> args;
  std::vector<trelvix::Colour> colours;  // of each polygon, in file order
};

TEST(filamscene_viewer, ModelsLoadWithoutFaults) {
  const trelvix::Colour white{1, 1, 1}, red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0};
  const trelvix::Colour grey{40 / 255.0f, 40 / 255.0f, 40 / 255.0f};
  // Every case converts the same fixture; the wake cases expect six polygons and the plain case
  // four, so the count checks below come from the colour list's length.
  const Load loads[] = {
      {"plain", {"-f", "wing.panels"}, {white, white, white, white}},
      {"colour_wake", {"-c", "-f", "wing.panels", "-w"}, {red, red, red, blue, green, green}},
      {"limits_wake", {"-cl", "0.5", "2", "-f", "wing.panels", "-w"},
       {{0, 1, 169 / 255.0f}, {0, 1, 169 / 255.0f}, {0, 1, 169 / 255.0f}, grey, green, green}},
  };
  for (const Load& l : loads) {
    SCOPED_TRACE(l.name);
    CaseDir dir;
    dir.copy_in(suite_test::fixture(SUITE_TEST_DIR, "tests/fixtures/wing.panels"), "wing.panels");
    // filamscene's standard output is the model file itself; a nonzero status ends this case at
    // once and shows its standard error.
    auto r = suite_test::run(filamscene, "", l.args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    dir.put("wing.wvg", r.out);

    // The reader writes faults to this log file, so a clean load is one that leaves the file
    // uncreated.
    const std::string log = (dir / "viewer errors.txt").string();
    std::ostringstream out;
    trelvix::ModelReader reader(out, log);
    trelvix::ModelScene scene;
    reader.load(scene, (dir / "wing.wvg").string());
    EXPECT_FALSE(dir.has("viewer errors.txt")) << dir.get("viewer errors.txt");
    EXPECT_NE(out.str().find("Model file read. Totals: "), std::string::npos) << out.str();

    const int polygons = static_cast<int>(l.colours.size());
    EXPECT_EQ(scene.counters.objects, polygons + 1);  // the empty object first
    EXPECT_EQ(scene.counters.polygons, polygons);
    std::vector<trelvix::Colour> seen;
    // The break takes only the first vertex of each primitive, giving one colour per polygon,
    // which presumes each polygon is drawn in one colour.
    for (const auto& obj : scene.base_frame().objects)
      for (const auto& prim : obj.primitives)
        for (const auto& v : prim.vertices) {
          seen.push_back(v.colour);
          break;
        }
    // A size mismatch stops the case here, before the loop below could index past either vector.
    ASSERT_EQ(seen.size(), l.colours.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // Colours are compared within 1e-6 because values such as 169/255 are fractions held in
      // floats.
      EXPECT_NEAR(seen[i].r, l.colours[i].r, 1e-6f) << "polygon " << i + 1;
      EXPECT_NEAR(seen[i].g, l.colours[i].g, 1e-6f) << "polygon " << i + 1;
      EXPECT_NEAR(seen[i].b, l.colours[i].b, 1e-6f) << "polygon " << i + 1;
    }
  }
}

}  // namespace
