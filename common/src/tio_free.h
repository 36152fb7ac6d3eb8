// Free-format reading and writing.
//
// Private to the text layer.
#pragma once

#include <span>
#include <vector>

#include "tio.h"
#include "tio_layout.h"

namespace tio::detail {

enum class FreeEnd { Done, Eof, BadInt, BadReal, Malformed };

// One free-format read: fills `t` from the lines of `src`. A read begins
// on a new line and ends on the line of its last value, whose rest is
// passed over; a slash ends it early, leaving the remaining targets as
// they were; an empty value leaves its target as it was.
FreeEnd read_free_lines(LineIn src, const std::vector<Target>& t);

// The same read with every target a real of `xs`, in order.
FreeEnd read_free_reals(LineIn src, std::span<float> xs);

// One free-format write of `items` onto `o`; false when a strict line met
// a number that is not finite (`o.unfit` names it).
bool write_free_items(std::span<const Item> items, OutLine& o);

}  // namespace tio::detail
