/*
 * Writes the lines of an observer grid file under fixed Fortran formats through tio::Io units, and
 * checks before writing that point coordinates fit their F15.5 fields. It also computes a
 * hemisphere's side counts within the single-grid header's I4 bounds, and runs the shared radius
 * and step dialogue. ask_hemisphere hands each step to its count callback as soon as it is read,
 * so a bad step is refused before the next question.
 */
#include "obsgrid.h"

#include <array>
#include <string>

#include "fieldfit.h"
#include "tio.h"

namespace obsgrid {

// The format has room for four integers; only one is written here.
void write_count(tio::Io& io, int unit, int grids) { io.write(unit, "(4I10)", grids); }

void write_dimensions(tio::Io& io, int unit, int first, int second) { io.write(unit, "(4I10)", first, second); }

void write_single_header(tio::Io& io, int unit, int first, int second) {
  io.write(unit, "('   1',/,2I4)", first, second);
}

void write_point(tio::Io& io, int unit, float x, float y, float z) { io.write(unit, "(3F15.5)", x, y, z); }

bool coordinate_fits(float v) { return fieldfit::fits(v, fieldfit::F(15, 5)); }

// Axes are checked in X, Y, Z order, and the first that does not fit is refused; the refusal does
// not return.
void check_point(tio::Io& io, std::string_view file, std::string_view detail, float x, float y, float z) {
  const std::array<float, 3> xyz{x, y, z};
  static constexpr std::array<std::string_view, 3> kAxes{"X", "Y", "Z"};
  for (std::size_t c = 0; c < xyz.size(); ++c) {
    if (!coordinate_fits(xyz[c]))
      fieldfit::refuse_free(io, kAxes[c], fieldfit::shown(xyz[c]), detail, 15, kAxes[c], file);
  }
}

int side_count(tio::Io& io, std::string_view what, float span, float step, float add, int offset) {
  const std::string name(what);
  // A zero step is refused before the division.
  if (step == 0.0f) io.refuse_lines("??? " + name + " divisions must not be 0 ???");
  // Truncation toward zero; the bounds are tested on the real value first,
  // so that no value beyond the integers is ever converted.
  const float q = span / step + add;
  // The open bounds keep trunc(q) + offset within kSingleMin to kSingleMax. With offset 1, q =
  // 9998.7 gives 9999, and q = -1000.5 gives -999, the two extremes that still fit.
  const bool fits = q > static_cast<float>(kSingleMin - offset - 1) && q < static_cast<float>(kSingleMax - offset + 1);
  if (!fits)
    io.refuse_lines("??? " + name + " divisions give a point count outside " + std::to_string(kSingleMin) + " to " +
                    std::to_string(kSingleMax) + " ???");
  return static_cast<int>(q) + offset;
}

Hemisphere ask_hemisphere(tio::Io& io, CountOf count_az, CountOf count_dec, Counts& counts) {
  Hemisphere h;
  // The '$' keeps the cursor on the prompt line for the answer.
  io.write(6, "(' In spherical coordinates enter ',/,'   Radius (ft or m): ',$)");
  io.read(5, h.radius);
  io.write(6, "('   Azimuthal divisions (degs): ',$)");
  io.read(5, h.daz);
  // The azimuth step is checked before the declination is asked.
  counts.azimuth = count_az(io, h.daz);
  io.write(6, "('   Declination divisions (degs): ',$)");
  io.read(5, h.ddec);
  counts.declination = count_dec(io, h.ddec);
  return h;
}

}  // namespace obsgrid
