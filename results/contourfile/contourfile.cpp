/*
 * Writes the header and point records of the contour point file for the four writer forms.
 * write_header chooses a Fortran layout, or free-format lines for Harmband, by form and fills in
 * the zone's point counts; write_point puts one point's values under the form's record layout. A
 * caller writes the header once and then values_per_point(form) values per point in zone order.
 */
#include "contourfile.h"

#include <cassert>
#include <string_view>

#include "tio.h"

namespace contourfile {
namespace {

// Each "/" in the layout starts a new line, so one write gives all three header lines, the counts
// in I5 fields.
constexpr std::string_view kNoisepostThree =
    "('VARIABLES = \"X\",\"Y\",\"Z\",\"Thickness\",\"Loading\",\"Overall\"',/,"
    "'ZONE T=\"0.0\"',/,'  I= ',I5,'  J= ',I5,'  K=',I5,'  F=POINT')";

// The eight blanks before "Overall" are part of the line.
constexpr std::string_view kNoisepostFour =
    "('VARIABLES = \"X\",\"Y\",\"Z\",\"Thickness\",\"Loading\",\"Broadband\",        \"Overall\"',/,"
    "'ZONE T=\"0.0\"',/,'  I= ',I5,'  J= ',I5,'  K=',I5,'  F=POINT')";

constexpr std::string_view kDiskcontour =
    "(' VARIABLES = \"X\",\"Y\",\"Z\",\"VAL\"',/,' ZONE T=\"Rotor Data\"',/,"
    "' I= ',I6,'  J= ',I6,'  F=POINT')";

}  // namespace

int values_per_point(Form form) {
  switch (form) {
    case Form::NoisepostThree:
    case Form::Harmband:
      return 6;
    case Form::NoisepostFour:
      return 7;
    case Form::Diskcontour:
      return 4;
  }
  // Reached only for a value outside the four enumerators.
  return 0;
}

void write_header(tio::Io& io, int unit, Form form, int i, int j, int k) {
  switch (form) {
    case Form::NoisepostThree:
      io.write(unit, kNoisepostThree, i, j, k);
      break;
    case Form::NoisepostFour:
      io.write(unit, kNoisepostFour, i, j, k);
      break;
    case Form::Harmband:
      // Free format puts one blank before each line and prints the integers in its own widths, not
      // I5.
      io.print(unit, "VARIABLES = \"X\",\"Y\",\"Z\",\"Thickness\",\"Loading\",\"Overall\"");
      io.print(unit, "ZONE T=\"0.0\"");
      io.print(unit, "I=", i, "  J=", j, "  K=", k, "  F=POINT");
      break;
    case Form::Diskcontour:
      io.write(unit, kDiskcontour, i, j);
      break;
  }
}

void write_point(tio::Io& io, int unit, Form form, std::span<const float> values) {
  // A wrong count would make the layout revert or stop early, shifting every later record.
  assert(static_cast<int>(values.size()) == values_per_point(form));
  // Seven values under (6G12.4) revert to the layout's start: the seventh
  // stands alone on a second line.
  if (form == Form::Diskcontour)
    io.write(unit, "(4G15.7)", values);
  else
    io.write(unit, "(6G12.4)", values);
}

}  // namespace contourfile
