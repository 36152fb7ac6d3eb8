// Editing of one value: pure functions from a value and an edit descriptor
// to characters, and from characters to a value.
//
// Output rounds from the exact binary value of the number; an exact decimal
// tie rounds away from zero. A zero whose sign bit is set is written
// without a sign; a negative value that rounds to zero keeps its minus
// sign. A value that does not fit its field, or is not finite, fills the
// field with asterisks.
//
// Reals are passed as double: a float converts to double exactly, and the
// written text depends only on the exact value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tio::edit {

// Iw (w >= 1): right-justified, minus sign only, zero written as 0;
// w asterisks when it does not fit. w == 0 is I0: sign and digits only.
void put_int(std::string& out, std::int32_t v, int w);

// Fw.d under scale factor k (the value times 10^k). The 0 before the
// point of a value below 1 is left out when the field has no room for it.
void put_f(std::string& out, double v, int w, int d, int k);

// Ew.d under scale factor k (the programs use k = 1: one nonzero digit
// before the point; k = 0: 0.ddd form). The exponent is E, its sign and two
// digits; beyond 99 (double precision only), its sign and three digits in
// the same four columns.
void put_e(std::string& out, double v, int w, int d, int k);

// Gw.d with a real value under scale factor k (k affects the E form only).
void put_g(std::string& out, double v, int w, int d, int k);

// Free-format fields: a single-precision real in 15 columns, a
// double-precision real in 24.
void put_free_real(std::string& out, float v);
void put_free_double(std::string& out, double v);

// Reading conversions. Each returns false for a text that is not a valid
// value of its kind (the caller issues the diagnostic).
//
// An integer field under Iw: blanks anywhere are ignored, all-blank is 0,
// an optional sign then digits; a value outside 32 bits is invalid.
bool get_int_field(std::string_view field, std::int32_t& v);
// A real field under Fw.d: blanks are ignored, all-blank (or a sign or a
// point alone) is 0; without a decimal point the last d digits are the
// fraction; an exponent may follow (E or D and a signed integer, or a bare
// sign). A value beyond the target's range is invalid; one below it is 0.
bool get_real_field(std::string_view field, int d, float& v);
bool get_double_field(std::string_view field, int d, double& v);

// A free-format value (no blanks inside): optional sign and digits for an
// integer; for a real, optional sign, digits with an optional point, and
// an optional exponent letter E, D or Q in either case with an optional
// sign and digits. Reals are converted straight from the decimal text to
// the target's precision.
bool get_int_free(std::string_view text, std::int32_t& v);
bool get_real_free(std::string_view text, float& v);
bool get_double_free(std::string_view text, double& v);

}  // namespace tio::edit
