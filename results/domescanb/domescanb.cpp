#include "domescanb.h"

#include <cmath>
#include <string>

#include "fieldfit.h"
#include "obsgrid.h"
#include "tio.h"

namespace {

constexpr int kGridUnit = 10;     // hemiscan.inp
constexpr int kListingUnit = 11;  // hemiscan2.inp
constexpr float kDegToRad = 0.017453292f;
constexpr float kPi = 3.1415927f;

// Azimuths over the full circle, both ends counted (a closed ring).
int azimuth_count(tio::Io& io, float daz) { return obsgrid::side_count(io, "Azimuthal", 360.0f, daz, 0.5f, 1); }
// Declinations from the horizon to the zenith, both ends counted.
int declination_count(tio::Io& io, float ddec) {
  return obsgrid::side_count(io, "Declination", 90.0f, ddec, 0.5f, 1);
}

}  // namespace

int domescanb(tio::Io& io) {
  obsgrid::Counts n;
  const obsgrid::Hemisphere h = obsgrid::ask_hemisphere(io, azimuth_count, declination_count, n);

  // Ring by ring (the second dimension outside), each ring at azimuths 0,
  // DAZ, 2 DAZ and so on.
  const float step = h.daz * kDegToRad;
  auto for_each_point = [&](auto&& take) {
    int point = 0;
    for (int i = 1; i <= n.declination; ++i) {
      const float d = (static_cast<float>(i - 1) * h.ddec - 90.0f) * kDegToRad;
      const float sin_d = std::sin(d);
      const float z = h.radius * std::cos(d);
      for (int j = 1; j <= n.azimuth; ++j) {
        const float az = static_cast<float>(j - 1) * step;
        take(++point, h.radius * sin_d * std::cos(az), h.radius * sin_d * std::sin(az), z, az, d);
      }
    }
  };
  // A radius too large for the grid file's point fields is refused before
  // either file is opened. The listing's wider fields then hold them too.
  for_each_point([&](int point, float x, float y, float z, float, float) {
    if (!obsgrid::coordinate_fits(x) || !obsgrid::coordinate_fits(y) || !obsgrid::coordinate_fits(z))
      obsgrid::check_point(io, "hemiscan.inp",
                           " (point " + std::to_string(point) + ", radius " + fieldfit::shown(h.radius) + ")", x, y, z);
  });

  io.open(kGridUnit, "hemiscan.inp");
  io.open(kListingUnit, "hemiscan2.inp");
  // The point listing is for people: its three-column point number shows
  // asterisks from point 1000 on.
  io.listing(kListingUnit);
  obsgrid::write_single_header(io, kGridUnit, n.azimuth, n.declination);
  obsgrid::write_single_header(io, kListingUnit, n.azimuth, n.declination);
  for_each_point([&](int point, float x, float y, float z, float az, float d) {
    obsgrid::write_point(io, kGridUnit, x, y, z);
    io.write(kListingUnit, "(I3,5F15.2)", point, x, y, z, az * 180.0f / kPi, d * 180.0f / kPi);
  });
  io.print(6, " Your file is in hemiscan.inp");
  return 0;
}
