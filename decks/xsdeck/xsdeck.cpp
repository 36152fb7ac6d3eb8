#include "xsdeck.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "edit.h"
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

namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The words of a line, blank, comma and TAB separating.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> w;
  std::size_t i = 0;
  while (i < line.size()) {
    if (is_separator(line[i])) {
      ++i;
      continue;
    }
    const std::size_t b = i;
    while (i < line.size() && !is_separator(line[i])) ++i;
    w.push_back(line.substr(b, i - b));
  }
  return w;
}

// The values of a line as a free-format read takes them, up to a slash: a
// comma that follows no value stands for an empty value ("1,,2" is three
// values).
std::vector<std::string_view> values(std::string_view line) {
  std::vector<std::string_view> v;
  bool after_value = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == ',') {
      if (!after_value) v.emplace_back();
      after_value = false;
      ++i;
    } else if (c == '/') {
      break;
    } else {
      const std::size_t b = i;
      while (i < line.size() && !is_separator(line[i]) && line[i] != '/') ++i;
      v.push_back(line.substr(b, i - b));
      after_value = true;
    }
  }
  return v;
}

bool same_letters(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(a[k])) != lower[k]) return false;
  return true;
}

bool is_nonfinite(std::string_view v) {
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) v.remove_prefix(1);
  if (same_letters(v, "inf") || same_letters(v, "infinity") || same_letters(v, "nan")) return true;
  // NaN(...): a NaN with the text of its payload.
  return v.size() >= 5 && same_letters(v.substr(0, 4), "nan(") && v.back() == ')';
}

bool is_number(std::string_view v) {
  double x = 0.0;
  return tio::edit::get_double_free(v, x);
}

// One value of a free-format line: its repeat count (1 without one) and
// its text (empty for an empty value "r*"); false for a malformed count.
bool split_repeat(std::string_view word, int& count, std::string_view& value) {
  count = 1;
  value = word;
  const std::size_t star = word.find('*');
  if (star == std::string_view::npos || star == 0) return true;
  const std::string_view r = word.substr(0, star);
  long long n = 0;
  for (char c : r) {
    if (c < '0' || c > '9') return true;  // no count: the '*' belongs to the value
    n = n * 10 + (c - '0');
    if (n > 2147483647) return false;
  }
  if (n == 0) return false;
  count = static_cast<int>(n);
  value = word.substr(star + 1);
  return true;
}

}  // namespace

std::optional<NonFinite> find_nonfinite(std::string_view line) {
  std::optional<NonFinite> found;
  long long position = 0;
  for (std::string_view w : values(line)) {
    int count = 1;
    std::string_view v;
    if (!split_repeat(w, count, v)) return std::nullopt;
    if (!v.empty() && is_nonfinite(v)) {
      if (!found) found = NonFinite{static_cast<int>(std::min(position + 1, 2147483647LL)), std::string(v)};
    } else if (!v.empty() && !is_number(v)) {
      return std::nullopt;  // a word: not a value line
    }
    position += count;
  }
  return found;
}

std::string label_name(std::string_view label, int position) {
  const std::vector<std::string_view> w = words(label);
  // A label made only of numbers is a value line.
  bool values = !w.empty();
  for (std::string_view v : w) {
    int count = 1;
    std::string_view value;
    if (!split_repeat(v, count, value) || (!value.empty() && !is_number(value) && !is_nonfinite(value))) {
      values = false;
      break;
    }
  }
  if (values || position < 1 || static_cast<std::size_t>(position) > w.size()) return "";
  return std::string(w[static_cast<std::size_t>(position - 1)]);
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
