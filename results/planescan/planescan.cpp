#include "planescan.h"

#include <cmath>
#include <string>
#include <vector>

#include "obsgrid.h"
#include "tio.h"

namespace {

constexpr int kGridUnit = 10;  // grid
constexpr int kMaxGrids = 100;
// The widest dimension the (4I10) line holds with either sign.
constexpr int kMaxDimension = 999999999;

// Which coordinate a grid holds fixed.
enum Switch : int {
  kConstantZ = 0,  // X and Y vary
  kConstantX = 1,  // first coordinate switched with Z: Z and Y vary
  kConstantY = 2,  // second coordinate switched with Z: X and Z vary
};

struct Grid {
  int nx = 0;
  int ny = 0;
  Switch isw = kConstantZ;
};

// The point line of a grid: X, Y and Z from the two ranges and the fixed
// coordinate, by the grid's switch.
void write_point(tio::Io& io, Switch isw, float a, float b, float c) {
  switch (isw) {
    case kConstantZ: obsgrid::write_point(io, kGridUnit, a, b, c); break;
    case kConstantX: obsgrid::write_point(io, kGridUnit, c, b, a); break;
    case kConstantY: obsgrid::write_point(io, kGridUnit, a, c, b); break;
  }
}

// Refuses a point whose coordinates do not fit the grid file's fields.
void check_point(tio::Io& io, Switch isw, const std::string& where, float a, float b, float c) {
  switch (isw) {
    case kConstantZ: obsgrid::check_point(io, "grid", where, a, b, c); break;
    case kConstantX: obsgrid::check_point(io, "grid", where, c, b, a); break;
    case kConstantY: obsgrid::check_point(io, "grid", where, a, c, b); break;
  }
}

// The step of a range over n points: 0 for one point or none.
float step_of(float lo, float hi, int n) { return n > 1 ? (hi - lo) / static_cast<float>(n - 1) : 0.0f; }

}  // namespace

int planescan(tio::Io& io) {
  io.open(kGridUnit, "grid");

  int count = 0;
  io.write(6, "(' Enter number of grids (Limit ',I3,'): ',$)", kMaxGrids);
  io.read(5, count);
  if (count < 0 || count > kMaxGrids) io.refuse_lines("??? The number of grids must be 0 to 100 ???");
  obsgrid::write_count(io, kGridUnit, count);

  std::vector<Grid> grids(static_cast<std::size_t>(count));
  for (int g = 1; g <= count; ++g) {
    Grid& grid = grids[static_cast<std::size_t>(g - 1)];
    io.write(6, "(' Enter NX, NY for Grid',I2,/,' (negative value to switch coordinate with Z): ',$)", g);
    io.read(5, grid.nx, grid.ny);
    if (grid.nx < -kMaxDimension || grid.nx > kMaxDimension || grid.ny < -kMaxDimension || grid.ny > kMaxDimension)
      io.refuse_lines("??? NX and NY must lie between -999999999 and 999999999 ???");
    // A negative NX switches the first coordinate and leaves NY as typed.
    if (grid.nx < 0) {
      grid.nx = -grid.nx;
      grid.isw = kConstantX;
    } else if (grid.ny < 0) {
      grid.ny = -grid.ny;
      grid.isw = kConstantY;
    }
    obsgrid::write_dimensions(io, kGridUnit, grid.nx, grid.ny);
  }

  for (int g = 1; g <= count; ++g) {
    const Grid& grid = grids[static_cast<std::size_t>(g - 1)];
    switch (grid.isw) {
      case kConstantZ: io.write(6, "(' Enter XMIN,XMAX,YMIN,YMAX,Z for Grid',I2,': ',$)", g); break;
      case kConstantX: io.write(6, "(' Enter ZMIN,ZMAX,YMIN,YMAX,X for Grid',I2,': ',$)", g); break;
      case kConstantY: io.write(6, "(' Enter XMIN,XMAX,ZMIN,ZMAX,Y for Grid',I2,': ',$)", g); break;
    }
    float a1 = 0.0f, a2 = 0.0f, b1 = 0.0f, b2 = 0.0f, c = 0.0f;
    io.read(5, a1, a2, b1, b2, c);
    const float da = step_of(a1, a2, grid.nx);
    const float db = step_of(b1, b2, grid.ny);
    // The coordinates grow monotonically along each range, so its two ends
    // bound them all: a range beyond the reals is refused before its grid
    // is written.
    const float a_end = a1 + static_cast<float>(grid.nx > 0 ? grid.nx - 1 : 0) * da;
    const float b_end = b1 + static_cast<float>(grid.ny > 0 ? grid.ny - 1 : 0) * db;
    if (!std::isfinite(a_end) || !std::isfinite(b_end))
      io.refuse_lines("??? The ranges of Grid " + std::to_string(g) + " reach beyond the real numbers ???");
    // The ends also bound what the point fields must hold: the first and
    // the last point of the grid carry both ends of both ranges.
    if (grid.nx > 0 && grid.ny > 0) {
      const std::string where = " (Grid " + std::to_string(g) + ")";
      check_point(io, grid.isw, where, a1, b1, c);
      check_point(io, grid.isw, where, a_end, b_end, c);
    }
    for (int i = 1; i <= grid.nx; ++i) {
      const float a = a1 + static_cast<float>(i - 1) * da;
      for (int j = 1; j <= grid.ny; ++j) {
        const float b = b1 + static_cast<float>(j - 1) * db;
        write_point(io, grid.isw, a, b, c);
      }
    }
  }
  io.print(6, " Scan plane input file is in file \"grid\"");
  return 0;
}
