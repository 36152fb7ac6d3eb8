/*
 * Decides whether a value fits a fixed-width I, F or G field by editing it with the tio edit
 * routines and looking for asterisks, and builds the refusal texts for values that do not fit. A
 * Check collects its calls and keeps only the first misfit, with the value rendered by shown in
 * trimmed free format. The message builders join name, value, detail, the width in words, the
 * field and the file. The refuse functions hand those texts to the Io layer.
 */
#include "fieldfit.h"

#include <array>
#include <cmath>

#include "edit.h"
#include "tio.h"

namespace fieldfit {

namespace {

// Kind G goes through put_g; any other kind is edited as Fw.d. Both use scale factor 0.
std::string edited(double v, Edit e) {
  std::string s;
  if (e.kind == Edit::Kind::G) tio::edit::put_g(s, v, e.w, e.d, 0);
  else tio::edit::put_f(s, v, e.w, e.d, 0);
  return s;
}

// Returns an empty text when all blank; otherwise the part between the first and last non-blank.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// NaN is tested first because it has no sign to compare.
std::string nonfinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Inf" : "Inf";
}

std::string fit_words(int w, std::string_view field, std::string_view file) {
  return "does not fit the " + width_words(w) + "-column " + std::string(field) + " field of " + std::string(file);
}

// Once `first` is set, later calls return at once without editing anything. An empty field name
// falls back to the value's name.
template <class T>
void check(std::optional<Misfit>& first, std::string_view name, T v, Edit e, std::string_view field,
           std::string_view detail) {
  if (first || fits(v, e)) return;
  first = Misfit{std::string(name), shown(v), std::string(detail), std::string(field.empty() ? name : field), e};
}

}  // namespace

bool fits(int v, Edit e) {
  if (e.kind != Edit::Kind::I) return fits(static_cast<double>(v), e);
  std::string s;
  tio::edit::put_int(s, v, e.w);
  return s.find('*') == std::string::npos;
}

bool fits(double v, Edit e) {
  if (!std::isfinite(v)) return false;
  if (e.kind == Edit::Kind::I) return false;  // a real is never written under I
  if (e.kind == Edit::Kind::F && e.d >= 0 && e.w - e.d - 2 >= 1 && e.w - e.d - 2 <= 15) {
    // Below 10^k - 1 in magnitude, with k = w - d - 2, a value rounded to d
    // places has at most k digits before the point and room for its sign:
    // it fits without being edited (a whole table checks at little cost).
    // Nearer the edge, the editing decides.
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // F8.2 gives k = 4, so any |v| below 9999 passes at once. -9999.996 is edited instead: it
    // rounds to -10000.00, which needs nine columns, so it does not fit.
    if (std::fabs(v) < kPow10[e.w - e.d - 2] - 1.0) return true;
  }
  return edited(v, e).find('*') == std::string::npos;
}

std::string shown(int v) { return std::to_string(v); }

// NaN and infinities become "NaN", "Inf" or "-Inf"; other values are edited in the 15-column
// free-format real form, with the padding trimmed.
std::string shown(float v) {
  if (!std::isfinite(v)) return nonfinite(v);
  std::string s;
  tio::edit::put_free_real(s, v);
  return trimmed(s);
}

std::string shown(double v) {
  if (!std::isfinite(v)) return nonfinite(v);
  std::string s;
  tio::edit::put_free_double(s, v);
  return trimmed(s);
}

// Widths 1 to 10 come out as words, others as digits, so 12 gives "12".
std::string width_words(int w) {
  static constexpr std::array<const char*, 10> kWords = {"one", "two",   "three", "four", "five",
                                                         "six", "seven", "eight", "nine", "ten"};
  if (w >= 1 && w <= 10) return kWords[static_cast<std::size_t>(w - 1)];
  return std::to_string(w);
}

void Check::operator()(std::string_view name, int v, Edit e, std::string_view field, std::string_view detail) {
  check(first_, name, v, e, field, detail);
}
void Check::operator()(std::string_view name, double v, Edit e, std::string_view field,
                       std::string_view detail) {
  check(first_, name, v, e, field, detail);
}
void Check::operator()(std::string_view name, float v, Edit e, std::string_view field,
                       std::string_view detail) {
  check(first_, name, v, e, field, detail);
}

// The detail follows the value with nothing in between, so it supplies its own blank if it needs
// one.
std::string free_message(std::string_view name, std::string_view value, std::string_view detail, int w,
                         std::string_view field, std::string_view file) {
  return std::string(name) + " = " + std::string(value) + std::string(detail) + " " + fit_words(w, field, file);
}

std::string message(const Misfit& m, std::string_view file) {
  return " " + free_message(m.name, m.value, m.detail, m.edit.w, m.field, file);
}

void refuse_layout(tio::Io& io, const Misfit& m, std::string_view file, bool new_line) {
  if (new_line) io.refuse("(/,A)", message(m, file));
  io.refuse("(A)", message(m, file));
}

void refuse_free(tio::Io& io, std::string_view name, std::string_view value, std::string_view detail, int w,
                 std::string_view field, std::string_view file) {
  const std::string line = free_message(name, value, detail, w, field, file);
  // A free-format line holds 80 columns, its leading blank among them.
  if (line.size() < 80) io.refuse_lines(line);
  io.refuse_lines(std::string(name) + " = " + std::string(value) + std::string(detail), fit_words(w, field, file));
}

}  // namespace fieldfit
