#include "xsdeck.h"

#include "lines.h"
#include "tio.h"

namespace xsdeck {

bool word_at(std::string_view line, int col, std::string_view word) {
  for (std::size_t k = 0; k < word.size(); ++k) {
    std::size_t at = static_cast<std::size_t>(col - 1) + k;
    char c = at < line.size() ? line[at] : ' ';
    if (c != word[k]) return false;
  }
  return true;
}

namespace {
bool at_1_or_2(std::string_view line, std::string_view word) {
  return word_at(line, 1, word) || word_at(line, 2, word);
}
}  // namespace

bool is_qui(std::string_view line) { return word_at(line, 1, "QUI"); }

bool is_nrotor(std::string_view line) { return at_1_or_2(line, "NROT") || at_1_or_2(line, "nrot"); }

bool is_path(std::string_view line) { return word_at(line, 1, "PATH"); }

bool is_sspd(std::string_view line) { return word_at(line, 1, "SSPD"); }

bool is_sframe(std::string_view line) { return word_at(line, 1, "SFRAME") || word_at(line, 1, "INFLOW"); }

bool is_cg(std::string_view line) {
  for (int col = 1; col <= 4; ++col)
    if (word_at(line, col, "CG") || word_at(line, col, "cg")) return true;
  return at_1_or_2(line, "Aircraft");
}

bool is_ifv(std::string_view line) { return word_at(line, 1, "IFV"); }

bool is_cax(std::string_view line) { return at_1_or_2(line, "CAX"); }

bool is_input_marker(std::string_view line) { return word_at(line, 1, "INPUT"); }

bool is_nrtoo(std::string_view line) { return at_1_or_2(line, "NRTOO"); }

bool is_icoll_marker(std::string_view line) { return word_at(line, 1, "ICOLL"); }

bool trim_has_two_lines(int trim_flag) { return trim_flag >= 2; }

Copy copy_rule(std::string_view line) {
  if (word_at(line, 1, "IDYNM")) return Copy::DropWithNext;
  if (word_at(line, 1, "NHHI")) return Copy::End;
  return Copy::Line;
}

int count_values(tio::Io& io, std::string_view line) {
  // The counted text is the line as a 120-character text: what lies
  // beyond column 120 is not looked at.
  return tio::columns(io, tio::pad(line, kWidth), kWidth, true);
}

std::string read_line(tio::Io& io, int unit) {
  std::string line;
  io.read_line(unit, line);
  return line;
}

bool read_line_end(tio::Io& io, int unit, std::string& line) { return io.read_line_end(unit, line); }

int peek_count(tio::Io& io, int unit) {
  std::string line = read_line(io, unit);
  int n = count_values(io, line);
  io.backspace(unit);
  return n;
}

std::string name_of(std::string_view line) {
  std::string s(line);
  int n = tio::lenstr(s);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

std::string read_name(tio::Io& io, int unit) { return name_of(read_line(io, unit)); }

}  // namespace xsdeck
