// The numeric fields of the files that the results programs hand to other
// programs: observer grid files, contour point files, the acoustic tables,
// the job decks and the collect file. A number that does not fit its field,
// or is not finite, would stand there as a field of asterisks, a wrong
// value for the program that reads the file. The programs check their
// values before they write, and refuse a run (status 1) with a message that
// names the value and the field:
//
//   " X = 1.0000000E+12 (Grid 1) does not fit the 15-column X field of grid"
//
// The width is spelled out up to ten columns, in figures beyond.
#pragma once

#include <string>
#include <string_view>

namespace tio {
class Io;
}

namespace datafield {

// Iw: from -(10^(w-1) - 1) to 10^w - 1.
bool fits_int(int v, int w);

// Fw.d: the value rounded to d places (a tie away from zero) has room for
// its digits, its point and, when negative, its minus sign. False for a
// value that is not finite. The test is arithmetic, with no editing, so
// that a whole table can be checked at little cost; it agrees with the
// writer for every single-precision value up to d = 8.
bool fits_f(float v, int w, int d);

// A value as a message shows it: a real in its free-format form without
// the blanks around it ("1.0000000E+12", "10000.00"), NaN, Inf or -Inf.
std::string shown(float v);
std::string shown(int v);

// "<name> = <value><detail> does not fit the <w>-column <field> field of
// <file>".
std::string message(std::string_view name, std::string_view value, std::string_view detail, int w,
                    std::string_view field, std::string_view file);

// Ends the run with status 1 and the message on the console in free format:
// one line when it fits in the line's 80 columns, else two, the second
// beginning at "does not fit".
[[noreturn]] void refuse(tio::Io& io, std::string_view name, std::string_view value, std::string_view detail, int w,
                         std::string_view field, std::string_view file);

}  // namespace datafield
