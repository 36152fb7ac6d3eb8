// The numeric fields of the files other programs read: the decks, the
// observer grid files, the contour point files, the acoustic tables, the
// job decks and the collect file. A number written there as a field of
// asterisks (it does not fit its field, or is not finite) would be a wrong
// value for the program that reads it. A writer checks its values against
// their fields before the first line of a run is written, and a run with a
// value that does not fit is refused (status 1) with a message that names
// the value and the field:
//
//   " NPSI = 999999999 does not fit the three-column NPSI field of heliRM.inp"
//   " X = 1.0000000E+12 (Grid 1) does not fit the 15-column X field of grid"
//
// The width is spelled out up to ten columns, in figures beyond.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tio {
class Io;
}

namespace fieldfit {

// A numeric edit of a layout: Iw, Fw.d or Gw.d, without a scale factor.
struct Edit {
  enum class Kind : std::uint8_t { I, F, G };
  Kind kind;
  int w;
  int d;
};
constexpr Edit I(int w) { return {Edit::Kind::I, w, 0}; }
constexpr Edit F(int w, int d) { return {Edit::Kind::F, w, d}; }
constexpr Edit G(int w, int d) { return {Edit::Kind::G, w, d}; }

// True when the value is written under the edit as a number rather than as
// asterisks: the layer's own editing decides, rounding included. A real
// that is not finite never fits; a float converts to double exactly, so a
// float goes through the double overload.
bool fits(int v, Edit e);
bool fits(double v, Edit e);

// The value as a message shows it: an integer in its digits; a real as a
// free-format write writes it, without the blanks around it
// ("1.0000000E+12", "10000.00"); "NaN", "Inf" or "-Inf" for a real that is
// not finite.
std::string shown(int v);
std::string shown(float v);
std::string shown(double v);

// "one" to "ten" for a width up to ten columns, the figures beyond.
std::string width_words(int w);

// A value that does not fit its field.
struct Misfit {
  std::string name;    // the value: "NPSI", "TWSTGD(3)"
  std::string value;   // as shown()
  std::string detail;  // what follows the value: "" or " in deck/fwdrw.inp"
  std::string field;   // the field: "NPSI", "TWSTGD"
  Edit edit;
};

// The first value, in the order checked, that does not fit its field; the
// values after it are not looked at. A writer checks its values in the
// order it writes them.
class Check {
 public:
  // `field` empty: the field has the value's name.
  void operator()(std::string_view name, int v, Edit e, std::string_view field = {},
                  std::string_view detail = {});
  void operator()(std::string_view name, double v, Edit e, std::string_view field = {},
                  std::string_view detail = {});
  // A float is shown as free-format writing shows a float.
  void operator()(std::string_view name, float v, Edit e, std::string_view field = {},
                  std::string_view detail = {});
  const std::optional<Misfit>& first() const { return first_; }

 private:
  std::optional<Misfit> first_;
};

// "<name> = <value><detail> does not fit the <w>-column <field> field of
// <file>", without a leading blank: a free-format write puts that itself.
std::string free_message(std::string_view name, std::string_view value, std::string_view detail, int w,
                         std::string_view field, std::string_view file);

// " <name> = <value><detail> does not fit the <w>-column <field> field of
// <file>", the free-format words after a leading blank; `file` is a file
// name or words such as "the file".
std::string message(const Misfit& m, std::string_view file);

// Writes message(m, file) on the terminal under the layout "(A)" and ends
// the run with status 1. `new_line`: the message begins a line of its own
// ("(/,A)"), as after a question whose line is still open.
[[noreturn]] void refuse_layout(tio::Io& io, const Misfit& m, std::string_view file, bool new_line = false);

// Ends the run with status 1 and free_message(...) on the terminal in free
// format: one line when it fits in the line's 80 columns, else two, the
// second beginning at "does not fit".
[[noreturn]] void refuse_free(tio::Io& io, std::string_view name, std::string_view value, std::string_view detail,
                              int w, std::string_view field, std::string_view file);

}  // namespace fieldfit
