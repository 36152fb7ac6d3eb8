// The real program in a real window: Trelvix runs under a virtual X server
// of the test's own, the window's picture is read back and the mouse and
// keys are driven with xdotool.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

#include "testing/testing.h"
#include "view_state.h"
#include "xvfb_session.h"

namespace trelvix {
namespace {

using xvfb_test::Picture;

constexpr int kViewTop = 30;  // the view lies below the 30-pixel menu bar
constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 738;
constexpr float kSceneScale = 1.5f;  // 15 over the fixture's x extent of 10

struct Point {
  int x, y;
};

// Where a model point appears in the main window right after a load.
Point window_point(float x, float y, float z) {
  ViewState v;
  v.set_viewport(kViewWidth, kViewHeight);
  v.reset_view(kSceneScale);
  const auto eye = apply(v.view_transform(), x, y, z);
  const auto clip = apply(v.projection(), eye[0], eye[1], eye[2], eye[3]);
  const float wx = (clip[0] / clip[3] + 1.0f) * 0.5f * kViewWidth;
  const float wy = (clip[1] / clip[3] + 1.0f) * 0.5f * kViewHeight;
  return {static_cast<int>(std::floor(wx)), kViewTop + kViewHeight - 1 - static_cast<int>(std::floor(wy))};
}

// The main-window row of the view's pixel row `gl_row` counted from the
// view's bottom, as the overlay places things.
int row_from_bottom(int gl_row) { return kViewTop + kViewHeight - 1 - gl_row; }

bool near(std::uint32_t px, int r, int g, int b, int tol) {
  const int pr = static_cast<int>((px >> 16) & 0xff), pg = static_cast<int>((px >> 8) & 0xff),
            pb = static_cast<int>(px & 0xff);
  return std::abs(pr - r) <= tol && std::abs(pg - g) <= tol && std::abs(pb - b) <= tol;
}

std::string hex(std::uint32_t px) {
  char b[16];
  std::snprintf(b, sizeof b, "#%06X", px);
  return b;
}

// Pixels of exactly `colour` in the box of half-size `r` around `c`.
int count_around(const Picture& p, Point c, int r, std::uint32_t colour) {
  int n = 0;
  for (int y = std::max(0, c.y - r); y <= std::min(p.height - 1, c.y + r); ++y)
    for (int x = std::max(0, c.x - r); x <= std::min(p.width - 1, c.x + r); ++x)
      if (p.at(x, y) == colour) ++n;
  return n;
}

int count_in(const Picture& p, int x0, int y0, int x1, int y1, std::uint32_t colour) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (p.at(x, y) == colour) ++n;
  return n;
}

class viewer_app_xvfb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
      if (!xvfb_test::have_tool(tool)) {
        skip_ = std::string(tool) + " is not installed";
        return;
      }
    }
    server_ = new xvfb_test::Server;
    std::string why;
    if (!server_->start(&why)) skip_ = "no virtual X server: " + why;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // The model the program is started with, from the fixtures, with its
  // companion file.
  virtual std::string model() const { return "scene.wvg"; }
  // Puts the model into the case folder; the program's argument.
  virtual std::string place_model() {
    const std::string m = model();
    dir_.copy_in(suite_test::fixture(SUITE_TEST_DIR, "fixtures/" + m), m);
    dir_.copy_in(suite_test::fixture(SUITE_TEST_DIR, "fixtures/" + m + ".graphics"), m + ".graphics");
    return m;
  }

  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    const std::string m = place_model();
    const std::string exe = std::string(SUITE_BIN_DIR) + "/viewer/app/trelvix";
    // A home of its own: File/Open's chooser keeps its preferences there.
    ASSERT_TRUE(app_.start({exe, m},
                           {"DISPLAY=" + display(), "TRELVIX_ERROR_LOG=" + (dir_ / "errors.txt").string(),
                            "HOME=" + home_.path().string()},
                           dir_.path(), dir_ / "trelvix.out"));
    // Wait for the main window to be mapped.
    ASSERT_TRUE(wait_until([&] {
      const auto r = xvfb_test::run_tool(display(), {"xdotool", "search", "--onlyvisible", "--class", "Trelvix"});
      if (r.status != 0 || r.out.empty()) return false;
      window_ = r.out.substr(0, r.out.find('\n'));
      return true;
    })) << "the window did not appear";
    // No window manager here: give the window the keyboard focus as one would.
    xdo({"windowfocus", window_});
    // Wait for the first picture: white background and the colour bar.
    ASSERT_TRUE(wait_for_picture([&](const Picture& p) {
      return p.at(900, 200) == 0xFFFFFF && near(p.at(15, row_from_bottom(100)), 0, 0, 255, 8);
    })) << "the view was not drawn";
  }

  void TearDown() override { app_.stop(); }

  static const std::string& display() { return server_->display(); }

  void xdo(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    ASSERT_EQ(xvfb_test::run_tool(display(), args).status, 0);
  }

  // The main window's picture, from the screen at the window's place.
  bool grab(Picture& pic) {
    const auto geo = xvfb_test::run_tool(display(), {"xdotool", "getwindowgeometry", "--shell", window_});
    int x = 0, y = 0;
    if (geo.status != 0 || std::sscanf(geo.out.c_str() + geo.out.find("X="), "X=%d\nY=%d", &x, &y) != 2)
      return false;
    Picture screen;
    std::string why;
    if (!xvfb_test::grab(display(), "root", dir_.path(), screen, &why)) return false;
    if (x + 1024 > screen.width || y + 768 > screen.height) return false;
    pic.width = 1024;
    pic.height = 768;
    pic.pixels.resize(1024 * 768);
    for (int r = 0; r < 768; ++r)
      for (int c = 0; c < 1024; ++c) pic.pixels[r * 1024 + c] = screen.at(x + c, y + r);
    return true;
  }

  static bool wait_until(const std::function<bool()>& ok, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (ok()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Makes the node markers large enough to hit (two presses of m make them
  // 0.2 units), waits for the dark blue marker at `node`, middle-clicks it
  // and waits for the report of node 3 of filament 12 in pickedcoord.
  static constexpr const char* kPickedNode3 =
      "picked point: Node 3  Filament/Panel 12  Zone 3  Coords=1.5 0 -2\n";
  void pick_node_3(Point node) {
    xdo({"mousemove", "--window", window_, "500", "300"});
    xdo({"key", "m", "m"});
    ASSERT_TRUE(wait_for_picture([&](const Picture& p) {
      int blue = 0;
      for (int y = node.y - 6; y <= node.y + 6; ++y)
        for (int x = node.x - 6; x <= node.x + 6; ++x) blue += near(p.at(x, y), 0, 0, 128, 1);
      return blue >= 10;
    })) << "no dark blue marker at " << node.x << "," << node.y;
    xdo({"mousemove", "--window", window_, std::to_string(node.x), std::to_string(node.y), "click", "2"});
    EXPECT_TRUE(wait_until([&] { return dir_.has("pickedcoord") && dir_.get("pickedcoord") == kPickedNode3; }))
        << (dir_.has("pickedcoord") ? dir_.get("pickedcoord") : "no pickedcoord");
  }

  bool wait_for_picture(const std::function<bool(const Picture&)>& ok) {
    return wait_until([&] { return grab(picture_) && ok(picture_); });
  }

  // File/Open, by its shortcut, of `name` in the program's folder, typed
  // into the chooser; returns once the chooser has gone.
  void open_in_chooser(const std::string& name) {
    xdo({"windowfocus", window_});
    xdo({"key", "ctrl+o"});
    std::string chooser;
    ASSERT_TRUE(wait_until([&] {
      const auto r = xvfb_test::run_tool(
          display(), {"xdotool", "search", "--onlyvisible", "--name", "Select vortex graphics file"});
      if (r.status != 0 || r.out.empty()) return false;
      chooser = r.out.substr(0, r.out.find('\n'));
      return true;
    })) << "no chooser";
    xdo({"windowfocus", chooser});
    xdo({"type", "--delay", "20", name});
    xdo({"key", "Return"});
    EXPECT_TRUE(wait_until([&] {
      return xvfb_test::run_tool(display(), {"xdotool", "search", "--onlyvisible", "--name",
                                             "Select vortex graphics file"})
                 .status != 0;
    })) << "the chooser stayed";
  }

  // The program's output so far.
  std::string output() const { return dir_.has("trelvix.out") ? dir_.get("trelvix.out") : std::string(); }

  // Whether the program takes keys and menus: File/Quit's shortcut ends it.
  void quits_on_ctrl_q() {
    xdo({"windowfocus", window_});
    xdo({"key", "ctrl+q"});
    EXPECT_TRUE(wait_until([&] { return !app_.running(); })) << "the program did not take File/Quit";
  }

  static inline xvfb_test::Server* server_ = nullptr;
  static inline std::string skip_;
  suite_test::CaseDir home_;
  suite_test::CaseDir dir_;
  xvfb_test::Child app_;
  std::string window_;
  Picture picture_;
};

TEST_F(viewer_app_xvfb, PictureShowsTheDefinedColours) {
  const Picture& p = picture_;
  // White background.
  for (Point at : {Point{700, 150}, Point{1000, 300}, Point{512, 700}})
    EXPECT_EQ(p.at(at.x, at.y), 0xFFFFFFu) << at.x << "," << at.y;
  // The colour bar's anchors, from its bottom (view row 100) to its top.
  const struct {
    int row;
    int r, g, b;
  } bar[] = {{100, 0, 0, 255}, {162, 0, 255, 255}, {225, 0, 255, 0}, {287, 255, 255, 0}, {349, 255, 0, 0}};
  for (const auto& a : bar) {
    const std::uint32_t px = p.at(15, row_from_bottom(a.row));
    EXPECT_TRUE(near(px, a.r, a.g, a.b, 8)) << "bar row " << a.row << ": " << hex(px);
  }
  // The unlit line strip in its own colour, where the view puts it.
  const Point line = window_point(0.0f, 0.0f, 3.0f);
  EXPECT_GE(count_around(p, line, 2, 0xFF00FF), 5) << "line at " << line.x << "," << line.y;
  EXPECT_GE(count_in(p, 0, 0, p.width, p.height, 0xFF00FF), 300);
  // Both panels lit alike (two-sided lighting): the colour 100 150 200
  // under the directional light plus the default ambient share, 1.2 times.
  for (float x : {-4.0f, 4.0f}) {
    const Point c = window_point(x, 0.0f, 0.0f);
    EXPECT_TRUE(near(p.at(c.x, c.y), 120, 180, 240, 3)) << "panel at x " << x << ": " << hex(p.at(c.x, c.y));
  }
  // The captions in black at the bottom left, no status text at the top.
  EXPECT_GT(count_in(p, 20, row_from_bottom(24), 240, row_from_bottom(8), 0x000000), 50);
  EXPECT_EQ(count_in(p, 25, kViewTop + 5, 600, kViewTop + 30, 0x000000), 0);
}

TEST_F(viewer_app_xvfb, MiddleClickOnANodePicksIt) {
  const Point node = window_point(1.5f, 0.0f, -2.0f);
  ASSERT_NO_FATAL_FAILURE(pick_node_3(node));
  // The marker turns red and the report shows at the top left.
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) {
    return count_around(p, node, 6, 0xFF0000) >= 10 &&
           count_in(p, 25, kViewTop + 5, 600, kViewTop + 30, 0x000000) > 100;
  }));

  // A click beside every marker: no report, no red, nothing appended.
  xdo({"mousemove", "--window", window_, std::to_string(node.x + 60), std::to_string(node.y), "click", "2"});
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) {
    return count_around(p, node, 6, 0xFF0000) == 0 &&
           count_in(p, 25, kViewTop + 5, 600, kViewTop + 30, 0x000000) == 0;
  }));
  EXPECT_EQ(dir_.get("pickedcoord"), kPickedNode3);
}

// Esc is a key outside the view's table: it only redraws. The next key
// still reaches the running program; File/Quit's shortcut then ends it.
TEST_F(viewer_app_xvfb, EscapeDoesNotQuit) {
  const Point panel = window_point(-4.0f, 0.0f, 0.0f);
  xdo({"key", "Escape"});
  xdo({"key", "Escape", "o"});
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return p.at(panel.x, panel.y) == 0xFFFFFF; }))
      << "the keys after Esc were not seen";
  EXPECT_TRUE(app_.running());
  xdo({"key", "ctrl+q"});
  EXPECT_TRUE(wait_until([&] { return !app_.running(); })) << "File/Quit did not end the program";
}

TEST_F(viewer_app_xvfb, KeysTurnTheViewAndResetIt) {
  const Picture start = picture_;
  const Point panel = window_point(-4.0f, 0.0f, 0.0f);
  xdo({"key", "r", "r", "d"});
  ASSERT_TRUE(wait_for_picture([&](const Picture& p) { return !(p == start); })) << "the view did not turn";
  xdo({"key", "c"});
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return p == start; })) << "c did not restore the view";
  // Shift+d pans (the model moves down) and leaves the axes triad as it
  // was; xdotool lets Shift go before the d, as a quick hand may.
  xdo({"key", "shift+d"});
  ASSERT_TRUE(wait_for_picture([&](const Picture& p) { return !(p == start); })) << "Shift+d did not pan";
  for (int y = row_from_bottom(170); y < row_from_bottom(30); ++y)
    for (int x = kViewWidth - 170; x < kViewWidth; ++x)
      ASSERT_EQ(picture_.at(x, y), start.at(x, y)) << "the triad turned at " << x << "," << y;
  xdo({"key", "c"});
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return p == start; }));
  // o hides the panels and shows them again.
  xdo({"key", "o"});
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return p.at(panel.x, panel.y) == 0xFFFFFF; }));
  xdo({"key", "o"});
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return p == start; }));
}

TEST_F(viewer_app_xvfb, ResizeKeepsTheTurnedView) {
  // Turn the view, then shrink the window: the axes triad, drawn at a fixed
  // place from the view's lower right corner with the view's rotation,
  // looks as before, so rotation, context and display lists
  // survived; a new context would have reset the view.
  const Picture start = picture_;
  xdo({"key", "r", "r", "r", "r", "r", "r", "d", "d", "d"});
  ASSERT_TRUE(wait_for_picture([&](const Picture& p) { return !(p == start); }));
  const Picture before = picture_;
  xdo({"windowsize", window_, "800", "600"});
  ASSERT_TRUE(wait_until([&] {
    const auto r = xvfb_test::run_tool(display(), {"xdotool", "getwindowgeometry", "--shell", window_});
    return r.out.find("WIDTH=800") != std::string::npos && r.out.find("HEIGHT=600") != std::string::npos;
  }));
  // The picture is taken 1024 x 768 from the window's corner; the view now
  // ends at x 800, y 600. The triad's black pixels, measured from that
  // corner, keep their number and their centre (lines on exact pixel
  // borders may fall one pixel either way in a view of another size).
  struct Ink {
    int count = 0;
    double cx = 0, cy = 0;
  };
  auto ink = [](const Picture& p, int right, int bottom) {
    Ink k;
    for (int dy = 30; dy < 170; ++dy)
      for (int dx = 1; dx < 170; ++dx)
        if (p.at(right - dx, bottom - dy) == 0x000000) {
          ++k.count;
          k.cx += dx;
          k.cy += dy;
        }
    if (k.count) {
      k.cx /= k.count;
      k.cy /= k.count;
    }
    return k;
  };
  const Ink was = ink(before, kViewWidth, kViewTop + kViewHeight);
  ASSERT_GT(was.count, 50);
  auto triad_same = [&](const Picture& p) {
    const Ink now = ink(p, 800, 600);
    return std::abs(now.count - was.count) <= was.count / 10 && std::fabs(now.cx - was.cx) < 1.5 &&
           std::fabs(now.cy - was.cy) < 1.5;
  };
  EXPECT_TRUE(wait_for_picture(triad_same)) << "the triad changed with the window's size";
  // The overlay's texts are still drawn from the font's lists.
  EXPECT_GT(count_in(picture_, 20, 600 - 24, 240, 600 - 8, 0x000000), 50);
}

TEST_F(viewer_app_xvfb, OverlayStaysUnlitWhenTheFilamentsAreHidden) {
  // With the filaments hidden, lighting is still on after the panels; the
  // overlay turns it off for itself, so the colour bar keeps its colours,
  // and on again for the next picture, so the panels keep theirs.
  const Picture start = picture_;
  xdo({"key", "v"});
  ASSERT_TRUE(wait_for_picture([&](const Picture& p) { return !(p == start); })) << "v hid nothing";
  const Picture& p = picture_;
  for (int row : {100, 131, 162, 225, 287, 349}) {
    const Point at{15, row_from_bottom(row)};
    EXPECT_TRUE(near(p.at(at.x, at.y), (start.at(at.x, at.y) >> 16) & 0xff, (start.at(at.x, at.y) >> 8) & 0xff,
                     start.at(at.x, at.y) & 0xff, 2))
        << "bar row " << row << ": " << hex(p.at(at.x, at.y)) << " was " << hex(start.at(at.x, at.y));
  }
  for (float x : {-4.0f, 4.0f}) {
    const Point c = window_point(x, 0.0f, 0.0f);
    EXPECT_EQ(p.at(c.x, c.y), start.at(c.x, c.y)) << "panel at x " << x;
  }
  xdo({"key", "v"});
  EXPECT_TRUE(wait_for_picture([&](const Picture& q) { return q == start; }));
}

TEST_F(viewer_app_xvfb, FileStatsIsActiveAfterTheCommandLineLoad) {
  // The View menu as the bar shows it: "Show file stats", its last item,
  // drawn in black like the items above it, not in the grey of an
  // inactive item.
  xdo({"mousemove", "--window", window_, "66", "14", "click", "1"});
  ASSERT_TRUE(wait_for_picture([&](const Picture& p) { return count_in(p, 50, 34, 150, 50, 0x000000) > 30; }))
      << "no View menu";
  const Picture& p = picture_;
  // The menu's lower edge is a black line; the last item lies just above.
  int edge = 0;
  for (int y = 50; y < 500; ++y)
    if (count_in(p, 50, y, 150, y + 1, 0x000000) >= 90) edge = y;
  ASSERT_GT(edge, 200) << "no lower edge of the View menu";
  EXPECT_GT(count_in(p, 50, edge - 20, 150, edge, 0x000000), 15) << "Show file stats is drawn inactive";
  xdo({"key", "Escape"});
}

// A node file as surfscene writes it: each node filament is followed by its
// panel's normal filament, whose marker lies on the node's.
class viewer_app_xvfb_nodes : public viewer_app_xvfb {
 protected:
  std::string model() const override { return "nodes.wvg"; }
};

TEST_F(viewer_app_xvfb_nodes, PickedMarkerShowsRedOverTheNormalsMarker) {
  const Point node = window_point(1.5f, 0.0f, -2.0f);
  ASSERT_NO_FATAL_FAILURE(pick_node_3(node));
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return count_around(p, node, 6, 0xFF0000) >= 10; }))
      << "the picked marker is not red";
  // Every marker shown with n: the red one still on top.
  xdo({"key", "n"});
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return count_around(p, node, 6, 0xFF0000) >= 10; }));
}

// --- paths that are not regular files --------------------------------------

constexpr const char* kCannotOpen = "Error: Could not open input model file '";

// File/Open of a FIFO that nobody writes: the load reports it (and its
// companion) as files that cannot be opened and shows the new, empty scene;
// the window takes keys and menus as before. A FIFO whose writer sends a
// model is read, and the model is shown.
TEST_F(viewer_app_xvfb, FileOpenOfAFifoLeavesTheWindowResponsive) {
  const Point panel = window_point(-4.0f, 0.0f, 0.0f);
  ASSERT_TRUE(near(picture_.at(panel.x, panel.y), 120, 180, 240, 3));
  const std::string fifo = (dir_ / "pipe.wvg").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_NO_FATAL_FAILURE(open_in_chooser("pipe.wvg"));
  EXPECT_TRUE(wait_until([&] { return output().find("pipe.wvg.graphics'.\n") != std::string::npos; }))
      << output();
  const std::string out = output();
  const std::size_t at = out.find("file selected: ");
  ASSERT_NE(at, std::string::npos) << out;
  const std::string chosen = out.substr(at + 15, out.find('\n', at) - at - 15);
  EXPECT_TRUE(chosen.ends_with("/pipe.wvg")) << chosen;
  EXPECT_TRUE(out.ends_with(kCannotOpen + chosen + "'.\n" + kCannotOpen + chosen + ".graphics'.\n")) << out;
  EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return p.at(panel.x, panel.y) == 0xFFFFFF; }))
      << "the empty scene was not shown";

  // A FIFO with a writer, which sends the fixture's model once the viewer
  // opens the FIFO.
  const std::string fed = (dir_ / "fed.wvg").string();
  ASSERT_EQ(mkfifo(fed.c_str(), 0600), 0);
  const std::string model = suite_test::read_file(suite_test::fixture(SUITE_TEST_DIR, "fixtures/scene.wvg"));
  std::thread writer([&] {
    const int fd = open(fed.c_str(), O_WRONLY);
    if (fd < 0) return;
    const ssize_t n = write(fd, model.data(), model.size());
    (void)n;
    close(fd);
  });
  open_in_chooser("fed.wvg");
  const bool shown =
      wait_for_picture([&](const Picture& p) { return near(p.at(panel.x, panel.y), 120, 180, 240, 3); });
  // A writer still waiting for a reader (the viewer never opened the FIFO)
  // is let go: a reader held open until it has written.
  const int reader = open(fed.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  if (reader >= 0) close(reader);
  EXPECT_TRUE(shown) << "the model sent through the FIFO was not shown\n" << output();
  EXPECT_NE(output().find("\nModel file read. Totals: 3 objects. 2 polygons. 1 lines. 2 vortices. \n"),
            std::string::npos)
      << output();
  quits_on_ctrl_q();
}

// Started on a FIFO that nobody writes: the window comes up (SetUp waits
// for its first picture) and takes keys; the load reported the FIFO and its
// companion as files that cannot be opened.
class viewer_app_xvfb_fifo : public viewer_app_xvfb {
 protected:
  std::string place_model() override {
    EXPECT_EQ(mkfifo((dir_ / "pipe.wvg").c_str(), 0600), 0);
    return "pipe.wvg";
  }
};

TEST_F(viewer_app_xvfb_fifo, WindowComesUpOnAFifoWithoutWriter) {
  EXPECT_NE(output().find(std::string(kCannotOpen) + "pipe.wvg'.\n" + kCannotOpen + "pipe.wvg.graphics'.\n"),
            std::string::npos)
      << output();
  quits_on_ctrl_q();
}

// Started on /dev/zero (endless): the same.
class viewer_app_xvfb_device : public viewer_app_xvfb {
 protected:
  std::string place_model() override { return "/dev/zero"; }
};

TEST_F(viewer_app_xvfb_device, WindowComesUpOnDevZero) {
  EXPECT_NE(output().find(std::string(kCannotOpen) + "/dev/zero'.\n" + kCannotOpen + "/dev/zero.graphics'.\n"),
            std::string::npos)
      << output();
  quits_on_ctrl_q();
}

}  // namespace
}  // namespace trelvix
