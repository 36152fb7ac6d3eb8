// The numeric fields of the decks. A deck is read by the simulation and by
// other programs, so a number written as a field of asterisks (it does not
// fit its field, or is not finite) would be a wrong value there. A writer
// checks every value against its field before the first line of a run is
// written, and a run with a value that does not fit is refused with a
// message that names the value and the field:
//
//   " NPSI = 999999999 does not fit the three-column NPSI field of heliRM.inp"
//
// The width is spelled out up to ten columns, in figures beyond ("the
// 14-column TWSTGD field").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tio {
class Io;
}

namespace deckfield {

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
// that is not finite never fits; a float converts to double exactly.
bool fits(int v, Edit e);
bool fits(double v, Edit e);

// The value as a message shows it: an integer in its digits; a real as a
// free-format write writes it, without the blanks around it; "NaN", "Inf"
// or "-Inf" for a real that is not finite.
std::string shown(int v);
std::string shown(float v);
std::string shown(double v);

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

// " <name> = <value><detail> does not fit the <w>-column <field> field of
// <file>"; `file` is a file name or words such as "the file".
std::string message(const Misfit& m, std::string_view file);

// Writes the message on the terminal and ends the run with status 1.
// `new_line`: the message begins a line of its own, as after a question
// whose line is still open.
[[noreturn]] void refuse(tio::Io& io, const Misfit& m, std::string_view file, bool new_line = false);

}  // namespace deckfield
