// Settling a pick from the selection buffer: the first hit record wins,
// the report line, the red marker's node and the lines in "pickedcoord".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>

#include "pick.h"
#include "testing/testing.h"

namespace trelvix {
namespace {

// Builds a base frame of three filaments and one animation frame, and points the log at a
// "pickedcoord" path in the case folder that does not exist yet.
struct viewer_app_pick : ::testing::Test {
  viewer_app_pick() {
    BuildCursor c = scene.start_file();
    // Base frame: three filaments, the middle one with three nodes.
    add(c, {0.1f, 2.0f, -3.5f}, 3, 12, 3);
    add(c, {1234567.0f, 0.0f, 0.25f}, 7, 8, 9);
    scene.add_vortex_node(c, {5, 5, 5}, kNodeBlue, 0, 0, 0, 0);
    scene.add_vortex_node(c, {6, 6, 6}, kNodeBlue, 0, 0, 0, 0);
    // This empty filament has index 2 in the base frame, the target of the empty_filament record
    // below.
    scene.begin_vortex(c);  // no nodes
    scene.next_frame(c);
    add(c, {-1.0f, -2.0f, -3.0f}, 1, 2, 3);
    // The frame built after next_frame; records whose frame name is 1 resolve against it.
    scene.display_frame = scene.first_animation_frame();
    log = (dir / "pickedcoord").string();
  }
  // Opens a new filament holding one node; node, fil and zone are the numbers the report prints as
  // Node, Filament/Panel and Zone.
  void add(BuildCursor& c, Vec3 p, int node, int fil, int zone) {
    scene.begin_vortex(c);
    scene.add_vortex_node(c, p, kNodeBlue, 0.0f, node, fil, zone);
  }
  ModelScene scene;
  suite_test::CaseDir dir;
  std::string log;
};

TEST_F(viewer_app_pick, FirstHitRecordIsReportedAndLogged) {
  // Earlier log content must survive, since each pick appends a line.
  dir.put("pickedcoord", "picked point: from an earlier run\n");
  // Two hits: the display frame's node would be nearer, the base frame's
  // comes first in drawing order and wins.
  const std::uint32_t hits[] = {3, 900, 900, 0, 0, 0, 3, 100, 100, 1, 0, 0};
  // Each record holds a name count of 3, two depths, then frame (0 base, 1 display), filament
  // index and node index, as the expectations below bear out.
  settle_pick(scene, hits, 2, log);
  EXPECT_EQ(scene.status_text, "picked point: Node 3  Filament/Panel 12  Zone 3  Coords=0.1 2 -3.5");
  EXPECT_EQ(scene.picked_node, scene.base_frame().filaments.first->nodes.first);

  const std::uint32_t second[] = {3, 1, 1, 0, 1, 0};
  settle_pick(scene, second, 1, log);
  // The x of 1234567 is printed with six significant digits, giving 1.23457e+06.
  EXPECT_EQ(scene.status_text, "picked point: Node 7  Filament/Panel 8  Zone 9  Coords=1.23457e+06 0 0.25");

  const std::uint32_t display[] = {3, 1, 1, 1, 0, 0};
  settle_pick(scene, display, 1, log);
  EXPECT_EQ(scene.picked_node, scene.display_frame->filaments.first->nodes.first);
  // Each successful pick appended one line, in call order, after the earlier run's line.
  EXPECT_EQ(dir.get("pickedcoord"),
            "picked point: from an earlier run\n"
            "picked point: Node 3  Filament/Panel 12  Zone 3  Coords=0.1 2 -3.5\n"
            "picked point: Node 7  Filament/Panel 8  Zone 9  Coords=1.23457e+06 0 0.25\n"
            "picked point: Node 1  Filament/Panel 2  Zone 3  Coords=-1 -2 -3\n");
}

TEST_F(viewer_app_pick, MissOrOverflowClearsThePick) {
  const std::uint32_t hit[] = {3, 1, 1, 0, 0, 0};
  settle_pick(scene, hit, 1, log);
  ASSERT_NE(scene.picked_node, nullptr);
  const std::string before = dir.get("pickedcoord");
  // A count of 0 is a miss and -1 an overflowed buffer; both clear the status and the pick.
  for (int hits : {0, -1}) {
    settle_pick(scene, hit, hits, log);
    EXPECT_EQ(scene.status_text, "");
    EXPECT_EQ(scene.picked_node, nullptr);
  }
  // Neither case writes to the log.
  EXPECT_EQ(dir.get("pickedcoord"), before);
}

TEST_F(viewer_app_pick, UnwritableLogStillPicks) {
  const std::uint32_t hit[] = {3, 1, 1, 0, 0, 0};
  // The log's folder does not exist, so the write fails, yet the status still reports the node.
  settle_pick(scene, hit, 1, (dir / "no-such-folder" / "pickedcoord").string());
  EXPECT_EQ(scene.status_text, "picked point: Node 3  Filament/Panel 12  Zone 3  Coords=0.1 2 -3.5");
}

TEST_F(viewer_app_pick, ALogThatIsAFifoWithoutReaderDoesNotStopThePick) {
  // Opening a FIFO that nobody reads for writing would wait for a reader.
  ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
  const std::uint32_t hit[] = {3, 1, 1, 0, 0, 0};
  // Returning at all shows the log was opened in a way that does not wait for a reader.
  settle_pick(scene, hit, 1, log);
  EXPECT_EQ(scene.status_text, "picked point: Node 3  Filament/Panel 12  Zone 3  Coords=0.1 2 -3.5");
}

TEST_F(viewer_app_pick, RecordsThatNameNoNodePickNothing) {
  const std::uint32_t empty_filament[] = {3, 1, 1, 0, 2, 0};
  settle_pick(scene, empty_filament, 1, log);
  EXPECT_EQ(scene.picked_node, nullptr);
  // Filament 99 lies beyond the base frame's three filaments.
  const std::uint32_t past_the_end[] = {3, 1, 1, 0, 99, 0};
  settle_pick(scene, past_the_end, 1, log);
  EXPECT_EQ(scene.picked_node, nullptr);
  // Without a display frame, a record naming frame 1 has no filament to resolve.
  scene.display_frame = nullptr;
  const std::uint32_t no_display_frame[] = {3, 1, 1, 1, 0, 0};
  settle_pick(scene, no_display_frame, 1, log);
  EXPECT_EQ(scene.picked_node, nullptr);
  // No pick succeeded, so the log file was never created.
  EXPECT_FALSE(dir.has("pickedcoord"));
}

}  // namespace
}  // namespace trelvix
