// Small routines on fixed-length texts: used length, left-justification,
// counting the values of a free-format line, and layouts built from a
// count and a descriptor. Only the blank counts as blank here; a TAB is an
// ordinary character (except where `columns` treats it as a separator).
#pragma once

#include <string>
#include <string_view>

namespace tio {
class Io;

// Left-justifies `text` in place (its length unchanged) and returns the
// length of its contents; 0 for an all-blank text, which stays unchanged.
int lenstr(std::string& text);

// Position (1-based) of the last non-blank character; 0 when all blank.
int lenstring(std::string_view text);

// The number of values a free-format read would find in text(1:n): runs of
// characters other than the separators, a run holding r*v or ending in r*
// counting r. `with_tab`: TAB separates too (deckport's member); without
// it a TAB is part of a value. A repeat count that is not an integer ends
// the run with the layer's diagnostic, hence the `io`.
int columns(Io& io, std::string_view text, int n, bool with_tab);

// Runs of non-blank characters in the first 600 columns, minus one
// (-1 for an all-blank text); asterisks and commas are ordinary.
int word_count_600(std::string_view text);

// "(" + n in minimal width + desc's contents + ")" as a 50-character text;
// left-justifies `desc` in place. vformat2: without the parentheses.
std::string vformat(Io& io, int n, std::string& desc);
std::string vformat2(Io& io, int n, std::string& desc);

}  // namespace tio
