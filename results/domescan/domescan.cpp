#include "domescan.h"

#include <cmath>
#include <string>

#include "fieldfit.h"
#include "obsgrid.h"
#include "tio.h"

namespace {

constexpr int kGridUnit = 10;  // hemiscan.inp
constexpr float kDegToRad = 0.017453292f;

// Azimuths over 180 degrees, the last step's half rounding up.
int azimuth_count(tio::Io& io, float daz) { return obsgrid::side_count(io, "Azimuthal", 180.0f, daz, 0.5f, 0); }
// Declinations over 180 degrees, both ends counted.
int declination_count(tio::Io& io, float ddec) {
  return obsgrid::side_count(io, "Declination", 180.0f, ddec, 1.5f, 0);
}

}  // namespace

int domescan(tio::Io& io) {
  obsgrid::Counts n;
  const obsgrid::Hemisphere h = obsgrid::ask_hemisphere(io, azimuth_count, declination_count, n);

  // Each azimuth carries a half great circle from the horizon behind it,
  // over the zenith, to the horizon at that azimuth.
  auto for_each_point = [&](auto&& take) {
    int point = 0;
    for (int i = 1; i <= n.azimuth; ++i) {
      const float a = (static_cast<float>(i - 1) * h.daz - 180.0f) * kDegToRad;
      const float cos_a = std::cos(a), sin_a = std::sin(a);
      for (int j = 1; j <= n.declination; ++j) {
        const float b = (static_cast<float>(j - 1) * h.ddec - 90.0f) * kDegToRad;
        take(++point, h.radius * cos_a * std::sin(b), h.radius * sin_a * std::sin(b), h.radius * std::cos(b));
      }
    }
  };
  // A radius too large for the point fields is refused before the file is
  // opened.
  for_each_point([&](int point, float x, float y, float z) {
    if (!obsgrid::coordinate_fits(x) || !obsgrid::coordinate_fits(y) || !obsgrid::coordinate_fits(z))
      obsgrid::check_point(io, "hemiscan.inp",
                           " (point " + std::to_string(point) + ", radius " + fieldfit::shown(h.radius) + ")", x, y, z);
  });

  io.open(kGridUnit, "hemiscan.inp");
  obsgrid::write_single_header(io, kGridUnit, n.azimuth, n.declination);
  for_each_point([&](int, float x, float y, float z) { obsgrid::write_point(io, kGridUnit, x, y, z); });
  io.print(6, " Your file is in hemiscan.inp");
  return 0;
}
