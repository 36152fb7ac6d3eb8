// The surface-panel file: writing, free-format reading, normals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panelfile.h"
#include "testing/testing.h"

namespace {

using panelfile::Panel;
using panelfile::Point;
using panelfile::TePair;
using suite_test::CaseDir;

// A triangle; its unused fourth corner is left at the origin.
Panel tri(Point a, Point b, Point c) {
  Panel p;
  p.corners = 3;
  p.x = {a, b, c, Point{}};
  return p;
}
Panel quad(Point a, Point b, Point c, Point d) {
  Panel p;
  p.corners = 4;
  p.x = {a, b, c, d};
  return p;
}

// Runs `body` as a program in `dir`; returns its status.
template <class F>
int run_with(const CaseDir& dir, F body) {
  // The wrapper lambda captures nothing, and it reaches `body` through this pointer; each type F
  // has its own pointer, set again on every call.
  static F* current;
  current = &body;
  return suite_test::run([](tio::Io& io) { return (*current)(io); }, "", {}, dir.path()).status;
}

// 0.05 comes out as 0.5000000E-01 and 1e-9 as 0.1000000E-08, while 12345 keeps fixed form. The
// pairs {2,1} and {14,13} are written negated after their count.
TEST(panelfile_write, WholeFileWithPairList) {
  CaseDir dir;
  const std::vector<Panel> panels = {
      tri({0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, -0.25f}, {0.0f, 12345.0f, 0.05f}),
      quad({1.0f, 2.0f, 3.0f}, {-1.0f, 2.0f, 3.0f}, {-1.0f, -2.0f, 3.0f}, {1.0f, -2.0f, 1e-9f})};
  const std::vector<TePair> pairs = {{2, 1}, {14, 13}};
  ASSERT_EQ(run_with(dir,
                     [&](tio::Io& io) {
                       io.open(11, "panels");
                       panelfile::write_file(io, 11, panels, &pairs);
                       return 0;
                     }),
            0);
  EXPECT_EQ(dir.get("panels"),
            "       2\n"
            "       3\n"
            "   0.000000       0.000000       0.000000    \n"
            "   1.500000       0.000000     -0.2500000    \n"
            "   0.000000       12345.00      0.5000000E-01\n"
            "       4\n"
            "   1.000000       2.000000       3.000000    \n"
            "  -1.000000       2.000000       3.000000    \n"
            "  -1.000000      -2.000000       3.000000    \n"
            "   1.000000      -2.000000      0.1000000E-08\n"
            "       2\n"
            "      -2      -1\n"
            "     -14     -13\n");
}

// A null pair list writes the count line alone. An empty list still writes its own zero count
// line.
TEST(panelfile_write, EmptyFileWithAndWithoutPairs) {
  CaseDir dir;
  const std::vector<TePair> none;
  ASSERT_EQ(run_with(dir,
                     [&](tio::Io& io) {
                       io.open(11, "a");
                       panelfile::write_file(io, 11, {}, nullptr);
                       io.open(12, "b");
                       panelfile::write_file(io, 12, {}, &none);
                       return 0;
                     }),
            0);
  EXPECT_EQ(dir.get("a"), "       0\n");
  EXPECT_EQ(dir.get("b"), "       0\n       0\n");
}

// Free-format reading: corner values spread over lines, commas, words after
// each count and after each panel's last value, counts as (I8) or (2I8).
TEST(panelfile_read, FreeFormatLayouts) {
  CaseDir dir;
  dir.put("panels",
          "       3   panels\n"
          "3 corners\n"
          "0 0 0\n"
          "1.5,0,-0.25\n"
          "0 12345 5E-2 and then words\n"
          "       4\n"
          "1 2 3 -1 2 3\n"
          "-1 -2 3\n"
          "1 -2 1d-9\n"
          "4\n"
          "\t1 1 1   2 2 2   3 3 3   4 4 4\n"
          "       1\n"
          "      -2      -1\n");
  std::vector<Panel> got;
  int count = 0;
  ASSERT_EQ(run_with(dir,
                     [&](tio::Io& io) {
                       io.open(14, "panels", tio::Status::Old);
                       count = panelfile::read_count(io, 14);
                       for (int i = 0; i < count; ++i) {
                         Panel p;
                         panelfile::read_corners(io, 14, panelfile::read_corner_count(io, 14), p);
                         got.push_back(p);
                       }
                       return 0;
                     }),
            0);
  ASSERT_EQ(count, 3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].corners, 3);
  EXPECT_EQ(got[0].x[1], (Point{1.5f, 0.0f, -0.25f}));
  EXPECT_EQ(got[0].x[2], (Point{0.0f, 12345.0f, 0.05f}));
  EXPECT_EQ(got[1].corners, 4);
  EXPECT_EQ(got[1].x[3], (Point{1.0f, -2.0f, 1e-9f}));
  EXPECT_EQ(got[2].x[3], (Point{4.0f, 4.0f, 4.0f}));
}

// For i = 49, v = 0.1234567 * 2401 - 3 ≈ 293.4, so the third corner's y is about 2.9e5.
TEST(panelfile_read, RoundTripKeepsEveryValue) {
  CaseDir dir;
  std::vector<Panel> panels;
  for (int i = 0; i < 50; ++i) {
    const float v = 0.1234567f * static_cast<float>(i * i) - 3.0f;
    panels.push_back(quad({v, v / 7.0f, -v}, {v + 1, 0, 0}, {0, v * 1e3f, 1}, {v, v, v}));
  }
  std::vector<Panel> back;
  ASSERT_EQ(run_with(dir,
                     [&](tio::Io& io) {
                       io.open(11, "p");
                       panelfile::write_file(io, 11, panels, nullptr);
                       // Closed before reopening as Old, so the read starts at the beginning of
                       // what was just written.
                       io.close(11);
                       io.open(11, "p", tio::Status::Old);
                       const int n = panelfile::read_count(io, 11);
                       for (int i = 0; i < n; ++i) {
                         Panel p;
                         panelfile::read_corners(io, 11, panelfile::read_corner_count(io, 11), p);
                         back.push_back(p);
                       }
                       return 0;
                     }),
            0);
  ASSERT_EQ(back.size(), panels.size());
  // G15.7 keeps seven significant digits.
  for (std::size_t i = 0; i < panels.size(); ++i)
    for (int k = 0; k < 4; ++k)
      for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(back[i].x[k][d], panels[i].x[k][d], 1e-6f * (1.0f + std::abs(panels[i].x[k][d])));
}

// gridimport's form: count lines under (I8), corners from double-precision
// values, read back into double precision from any free-format layout.
TEST(panelfile_double, CountsUnderI8AndDoubleCorners) {
  CaseDir dir;
  // Three points, so that the read of three corners fits.
  std::vector<panelfile::PointD> back(3);
  int count = 0, corners = 0;
  ASSERT_EQ(run_with(dir,
                     [&](tio::Io& io) {
                       io.open(11, "p");
                       panelfile::write_count_i8(io, 11, 1);
                       panelfile::write_count_i8(io, 11, 3);
                       // -1234.5678 is written with seven significant digits as -1234.568, and
                       // 12345678 as 0.1234568E+08, which reads back as 12345680.
                       panelfile::write_corner(io, 11, panelfile::PointD{0.1, -1234.5678, 1e-9});
                       panelfile::write_corner(io, 11, panelfile::PointD{0.0, 12345678.0, -0.25});
                       panelfile::write_corner(io, 11, panelfile::PointD{1.0, 2.0, 3.0});
                       io.close(11);
                       io.open(11, "p", tio::Status::Old);
                       count = panelfile::read_count(io, 11);
                       corners = panelfile::read_corner_count(io, 11);
                       panelfile::read_corners(io, 11, corners, back);
                       return 0;
                     }),
            0);
  EXPECT_EQ(dir.get("p"),
            "       1\n"
            "       3\n"
            "  0.1000000      -1234.568      0.1000000E-08\n"
            "   0.000000      0.1234568E+08 -0.2500000    \n"
            "   1.000000       2.000000       3.000000    \n");
  EXPECT_EQ(count, 1);
  EXPECT_EQ(corners, 3);
  // Read straight into double precision: 0.1000000 is the double 0.1.
  EXPECT_EQ(back[0], (panelfile::PointD{0.1, -1234.568, 1e-9}));
  EXPECT_EQ(back[1], (panelfile::PointD{0.0, 12345680.0, -0.25}));
  EXPECT_EQ(back[2], (panelfile::PointD{1.0, 2.0, 3.0}));
}

TEST(panelfile_geometry, NormalsByCornerOrder) {
  // Quadrilateral: (c3 - c1) x (c4 - c2).
  const Panel q = quad({0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0});
  EXPECT_EQ(panelfile::outward_normal(q), (Point{0, 0, 8}));
  EXPECT_EQ(panelfile::unit_normal(q), (Point{0, 0, 1}));
  // Triangle: (c3 - c1) x (c3 - c2).
  const Panel t = tri({0, 0, 1}, {0, 3, 1}, {3, 0, 1});
  EXPECT_EQ(panelfile::outward_normal(t), (Point{0, 0, -9}));
  EXPECT_EQ(panelfile::unit_normal(t), (Point{0, 0, -1}));
  // A quadrilateral whose opposite corners coincide: its diagonals' product.
  const Panel folded = quad({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0});
  EXPECT_EQ(panelfile::outward_normal(folded), (Point{0, 0, 0}));
  // Zero area: the zero vector, never a division by zero.
  const Panel point = quad({5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5});
  EXPECT_EQ(panelfile::unit_normal(point), (Point{0, 0, 0}));
  // c3 - c1 = (2,2,2) is parallel to c3 - c2 = (1,1,1), so the product is zero.
  const Panel line = tri({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
  EXPECT_EQ(panelfile::unit_normal(line), (Point{0, 0, 0}));
  // (3,0,4) x (-3,0,4) = (0,-24,0), of length 24, so the unit normal is (0,-1,0).
  const Panel tilted = quad({0, 0, 0}, {3, 0, 0}, {3, 0, 4}, {0, 0, 4});
  const Point n = panelfile::unit_normal(tilted);
  EXPECT_FLOAT_EQ(n[1], -1.0f);
}

}  // namespace
