// The XS deck: the RC input file (run characteristics) and the RW input
// files (rotor and wake data) of the simulation.
//
// Readers find their place by keyword lines, recognised by fixed text in
// fixed columns (case matters; where a keyword may also stand one column to
// the right, the first column may hold anything). Value lines are read in
// free format; where a line may hold a varying number of values, its values
// are counted over its first 120 columns, TAB separating like a blank. Label
// lines are passed over by position. File names stand on lines of their own.
//
// Marker lines for programs that copy a deck with edits: in the RC input
// file a line beginning "INPUT" is followed by a rotor's RW input file name;
// in the RW input file a line beginning "ICOLL" is followed by the trim line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tio {
class Io;
}

namespace xsdeck {

// The columns of a deck line that readers look at.
inline constexpr int kWidth = 120;

// True when `word` stands in `line` from column `col` on (1-based),
// compared character by character. Columns past the line's end are blanks.
bool word_at(std::string_view line, int col, std::string_view word);

// ---- RC input file
// "QUI" in columns 1-3: the line and the one after it are passed on.
bool is_qui(std::string_view line);
// "NROT" or "nrot" in columns 1-4 or 2-5: the NROTOR keyword line.
bool is_nrotor(std::string_view line);
// "PATH" in columns 1-4: the PATH keyword line.
bool is_path(std::string_view line);
// "SSPD" in columns 1-4: the next line holds the speed of sound and density.
bool is_sspd(std::string_view line);
// "SFRAME" or "INFLOW" in columns 1-6: the frame keyword line.
bool is_sframe(std::string_view line);
// A CG line: "CG" or "cg" starting in one of columns 1 to 4, or "Aircraft"
// in columns 1-8 or 2-9.
bool is_cg(std::string_view line);
// "IFV" in columns 1-3.
bool is_ifv(std::string_view line);
// "CAX" in columns 1-3 or 2-4: the aircraft block.
bool is_cax(std::string_view line);
// Marker: "INPUT" in columns 1-5; the next line is the RW input file name.
bool is_input_marker(std::string_view line);

// ---- RW input file
// "NRTOO" in columns 1-5 or 2-6 (only ever looked for on the second line).
bool is_nrtoo(std::string_view line);
// Marker: "ICOLL" in columns 1-5; the next line is the trim line.
bool is_icoll_marker(std::string_view line);
// The trim line begins with the trim flag; from 2 on, two further lines
// follow the trim line.
bool trim_has_two_lines(int trim_flag);

// What the copy of the rest of an RW input file does with a line: copy it,
// leave it out together with the line after it ("IDYNM" in columns 1-5), or
// end the copy without it ("NHHI" in columns 1-4).
enum class Copy { Line, DropWithNext, End };
Copy copy_rule(std::string_view line);

// ---- lines passed on as text
// The QUI lines and the rest of an RW input file are copied as they stand,
// and the simulation reads them: a value it would read as not a number or
// an infinity ("NaN", "NaN(...)", "Inf" or "Infinity" in any case, signed or
// not) would reach it from the copy. Only a value line is looked at, one
// whose every value is a number, such a value or an empty one (blank,
// comma and TAB separating, r*v standing for r values, a slash ending the
// values); a label or comment line holds words and is passed on as it is.
struct NonFinite {
  int position;      // among the line's values, from 1, repeats counted
  std::string text;  // the value as it stands in the line
};
std::optional<NonFinite> find_nonfinite(std::string_view line);

// The name that a label line gives the value at `position` (from 1): its
// word there, blank, comma and TAB separating. Empty when the label has no
// word there or is a value line itself (the values run on from the line
// before).
std::string label_name(std::string_view label, int position);

// ---- reading
// The number of values a free-format read finds in the line's first 120
// columns (blank, comma and TAB separate; r*v counts r values). A repeat
// count that is no integer ends the run with the layer's diagnostic.
int count_values(tio::Io& io, std::string_view line);

// The next line of `unit`, whole; the plain form ends the run at the end of
// the file with the layer's diagnostic, the _end form returns false there.
std::string read_line(tio::Io& io, int unit);
bool read_line_end(tio::Io& io, int unit, std::string& line);

// Reads the next line whole, counts its values and steps back one line, so
// that a free-format read takes the same line again.
int peek_count(tio::Io& io, int unit);

// A file name line: leading blanks removed, trailing blanks dropped. Names
// are never cut.
std::string name_of(std::string_view line);
std::string read_name(tio::Io& io, int unit);

// Reads lines whole until one for which `is_keyword` holds and returns it;
// the end of the file ends the run with the layer's diagnostic.
template <class Pred>
std::string find_line(tio::Io& io, int unit, Pred is_keyword) {
  for (;;) {
    std::string line = read_line(io, unit);
    if (is_keyword(line)) return line;
  }
}

}  // namespace xsdeck
