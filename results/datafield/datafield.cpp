#include "datafield.h"

#include <array>
#include <cmath>

#include "edit.h"
#include "tio.h"

namespace datafield {

namespace {

std::string width_words(int w) {
  static constexpr std::array<const char*, 10> kWords = {"one", "two",   "three", "four", "five",
                                                         "six", "seven", "eight", "nine", "ten"};
  if (w >= 1 && w <= 10) return kWords[static_cast<std::size_t>(w - 1)];
  return std::to_string(w);
}

std::string fit_words(int w, std::string_view field, std::string_view file) {
  return "does not fit the " + width_words(w) + "-column " + std::string(field) + " field of " + std::string(file);
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

bool fits_int(int v, int w) {
  const double top = std::pow(10.0, w);
  return static_cast<double>(v) < top && static_cast<double>(v) > -(top / 10.0);
}

bool fits_f(float v, int w, int d) {
  if (!std::isfinite(v)) return false;
  // The integer digits left beside the point, the fraction and the sign.
  const int digits = w - 1 - d - (v < 0.0f ? 1 : 0);
  if (digits < 0) return false;
  // Rounded to d places the value reaches 10^digits exactly when it is at
  // least 10^digits less half a unit of its last place. That bound is no
  // binary fraction for d >= 1, so no single-precision value lies on it
  // or between it and its double approximation.
  const double bound = std::pow(10.0, digits) - 0.5 * std::pow(10.0, -d);
  return std::fabs(static_cast<double>(v)) < bound;
}

std::string shown(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0.0f ? "-Inf" : "Inf";
  std::string s;
  tio::edit::put_free_real(s, v);
  return trimmed(s);
}

std::string shown(int v) { return std::to_string(v); }

std::string message(std::string_view name, std::string_view value, std::string_view detail, int w,
                    std::string_view field, std::string_view file) {
  return std::string(name) + " = " + std::string(value) + std::string(detail) + " " + fit_words(w, field, file);
}

void refuse(tio::Io& io, std::string_view name, std::string_view value, std::string_view detail, int w,
            std::string_view field, std::string_view file) {
  const std::string line = message(name, value, detail, w, field, file);
  // A free-format line holds 80 columns, its leading blank among them.
  if (line.size() < 80) io.refuse_lines(line);
  io.refuse_lines(std::string(name) + " = " + std::string(value) + std::string(detail), fit_words(w, field, file));
}

}  // namespace datafield
