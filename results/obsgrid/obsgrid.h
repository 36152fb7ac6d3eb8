// The observer grid file: the points at which the simulation predicts
// noise. A grid count, one line per grid with its two dimensions (first,
// second), then grid after grid one line of X, Y, Z per point; a grid whose
// dimension is 0 or negative has no point lines.
//
// planescan writes the count and the dimensions under (4I10); domescan and
// domescanb write a single grid whose count line is the literal "   1"
// followed by the dimensions under 2I4. Every point line is (3F15.5).
//
// Beside the file: the dialogue that domescan and domescanb share (a radius
// and two angular steps) and the check of a hemisphere's side counts.
#pragma once

#include <string_view>

namespace tio {
class Io;
}

namespace obsgrid {

// planescan's count line and dimension lines, (4I10).
void write_count(tio::Io& io, int unit, int grids);
void write_dimensions(tio::Io& io, int unit, int first, int second);

// The header of a file of one grid: "   1", then the two counts under
// 2I4. Counts outside [kSingleMin, kSingleMax] do not fit their columns.
constexpr int kSingleMin = -999;
constexpr int kSingleMax = 9999;
void write_single_header(tio::Io& io, int unit, int first, int second);

// One point line, (3F15.5).
void write_point(tio::Io& io, int unit, float x, float y, float z);

// Whether a coordinate fits its F15.5 field: nine digits before the point,
// eight when negative.
bool coordinate_fits(float v);
// Refuses (status 1) a point whose coordinate does not fit its field, with
// a message that names the coordinate, its value and the field:
// " X = 1.0000000E+12 (Grid 1) does not fit the 15-column X field of grid".
// Returns when all three fit.
void check_point(tio::Io& io, std::string_view file, std::string_view detail, float x, float y, float z);

// The hemisphere programs' answers.
struct Hemisphere {
  float radius = 0.0f;  // ft or m
  float daz = 0.0f;     // azimuth step, degrees
  float ddec = 0.0f;    // declination step, degrees
};

// A hemisphere side count: trunc(span / step + add) + offset. Refuses
// (status 1) a step of 0 and a count outside the header's columns; `what`
// names the step in the message ("Azimuthal", "Declination").
int side_count(tio::Io& io, std::string_view what, float span, float step, float add, int offset);

// Asks for the radius and the two steps, each checked by `count_az` and
// `count_dec` as soon as it is typed; returns the answers and the counts.
struct Counts {
  int azimuth = 0;
  int declination = 0;
};
using CountOf = int (*)(tio::Io& io, float step);
Hemisphere ask_hemisphere(tio::Io& io, CountOf count_az, CountOf count_dec, Counts& counts);

}  // namespace obsgrid
