// gridimport on a grid written by a real PLOT3D tool: the grid goes to
// CGNS and back through the CGNS library's converters (Debian's
// cgns-convert), which write it in their own layout (five values a line,
// each coordinate array beginning a new line, six significant digits), and
// must give the same panels and the same dialogue as the grid it came
// from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gridimport.h"
#include "testing/testing.h"

namespace {

using suite_test::CaseDir;

// The full path of a program on PATH, or "" when there is none.
std::string on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string d;
  while (std::getline(dirs, d, ':')) {
    if (d.empty()) continue;
    const std::filesystem::path p = std::filesystem::path(d) / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

// A grid of four blocks whose values have at most six significant digits,
// so that the round trip keeps them: a curved 6 x 5 x 1 patch with a row
// collapsed onto a point (triangles) and a doubled row (cells collapsed to
// lines), a 4 x 3 x 2 block, a block of size 1 and a 1 x 4 x 1 block.
std::string grid() {
  std::ostringstream g;
  g << "4\n6 5 1\n4 3 2\n1 1 1\n1 4 1\n";
  auto values = [&](int ni, int nj, int nk, auto f) {
    for (int c = 0; c < 3; ++c) {
      for (int k = 0; k < nk; ++k)
        for (int j = 0; j < nj; ++j)
          for (int i = 0; i < ni; ++i) g << f(i, j, k, c) << ' ';
      g << '\n';
    }
  };
  values(6, 5, 1, [](int i, int j, int, int c) {
    const int jj = j == 3 ? 2 : j;  // a doubled row
    const double r = 0.25 * i;      // i = 0 collapses onto a point
    switch (c) {
      case 0: return 1.5 * i + r * 0.25 * jj;
      case 1: return r * (jj - 2);
      default: return r * 0.125 * jj * jj + 1.0e-5;
    }
  });
  values(4, 3, 2, [](int i, int j, int k, int c) { return c == 0 ? 12.375 * i : c == 1 ? -0.5 * j : 100.25 * k; });
  values(1, 1, 1, [](int, int, int, int c) { return 3.0 * c; });
  values(1, 4, 1, [](int, int j, int, int c) { return c == 1 ? 2.0 * j : 0.0; });
  return g.str();
}

TEST(gridimport_Producer, CgnsRoundTripGivesTheSamePanels) {
  const std::string to_cgns = on_path("plot3d_to_cgns"), from_cgns = on_path("cgns_to_plot3d");
  if (to_cgns.empty() || from_cgns.empty()) GTEST_SKIP() << "cgns-convert's tools are not installed";

  CaseDir tool;
  tool.put("grid.p3d", grid());
  auto r = suite_test::run_binary(to_cgns, "", {"-f", "grid.p3d", "grid.cgns"}, tool.path());
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  r = suite_test::run_binary(from_cgns, "", {"-f", "-n", "grid.cgns", "back.p3d"}, tool.path());
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string back = tool.get("back.p3d");
  // The tool's own layout: at most five values on a line.
  ASSERT_NE(back, grid());
  std::istringstream lines(back);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string f;
    int n = 0;
    while (fields >> f) ++n;
    EXPECT_LE(n, 5) << line;
  }

  CaseDir ours, theirs;
  ours.put("input.grd", grid());
  theirs.put("input.grd", back);
  const auto a = suite_test::run(gridimport, "0.5\n", {}, ours.path());
  const auto b = suite_test::run(gridimport, "0.5\n", {}, theirs.path());
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(b.out, a.out);
  EXPECT_EQ(theirs.get("outputpanel.inp"), ours.get("outputpanel.inp"));
  // 26 cells: the five between the doubled rows removed, the four others
  // of the collapsed row triangles.
  EXPECT_EQ(a.out.substr(a.out.size() - 14), " you are done\n");
  EXPECT_EQ(a.out.size() - a.out.find(" Removing"), 5 * 49 + 14u);
  EXPECT_EQ(ours.get("outputpanel.inp").rfind("      21\n       3\n", 0), 0u) << ours.get("outputpanel.inp");
}

}  // namespace
