#include "domescan.h"

#include <cmath>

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

  io.open(kGridUnit, "hemiscan.inp");
  obsgrid::write_single_header(io, kGridUnit, n.azimuth, n.declination);
  // Each azimuth carries a half great circle from the horizon behind it,
  // over the zenith, to the horizon at that azimuth.
  for (int i = 1; i <= n.azimuth; ++i) {
    const float a = (static_cast<float>(i - 1) * h.daz - 180.0f) * kDegToRad;
    const float cos_a = std::cos(a), sin_a = std::sin(a);
    for (int j = 1; j <= n.declination; ++j) {
      const float b = (static_cast<float>(j - 1) * h.ddec - 90.0f) * kDegToRad;
      obsgrid::write_point(io, kGridUnit, h.radius * cos_a * std::sin(b), h.radius * sin_a * std::sin(b),
                           h.radius * std::cos(b));
    }
  }
  io.print(6, " Your file is in hemiscan.inp");
  return 0;
}
