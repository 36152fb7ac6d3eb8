// The command-line options of the panel picture programs (filamscene and
// pressmap), which ask no questions and take every choice from here:
//
//   -c            colour the panels; the limits come from the data
//   -cl MIN MAX   colour the panels between the limits MIN and MAX
//   -f NAME       the input file (required: standard input is not read)
//   -r NAME       a colour-table file, read at once
//   -w            wake panels (filamscene only); ends the scan
//
// An option is known by its first two characters ("-cl" by its third being
// "l"), so "-fname" acts as -f. Any other argument ends the scan, and it
// and all after it are not looked at. Options may repeat: a later -f
// replaces the name, a later -r reads its file into the table from row 1.
//
// After the scan the input file is open as unit 14 (created empty when
// missing, so that the program's first read ends with the end-of-file
// diagnostic).
#pragma once

#include <string>
#include <vector>

#include "tio.h"

namespace paneloptions {

// The input file's unit and the colour-table file's unit.
constexpr int kInputUnit = 14;
constexpr int kColourTableUnit = 11;
// The rows a colour table holds.
constexpr int kMaxColourRows = 10;

// One row of a colour table: a value and its colour (components 0..1).
struct ColourRow {
  float value = 0.0f;
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
};

struct Options {
  bool colour = false;        // a COLOR statement in front of every panel
  bool limits_given = false;  // cmin and cmax come from -cl
  float cmin = 0.0f;
  float cmax = 0.0f;
  std::string input;  // the input file's name
  bool input_named = false;
  bool wake = false;  // filamscene only
  std::string colour_file;
  // The colour table as read; its size is the count of complete rows. It
  // is kept for the run, but no colour written depends on it.
  std::vector<ColourRow> colour_table;
};

// Scans the command line, loads the colour table of each -r, refuses a run
// without an input file and opens it as unit 14. `wake_option`: -w is an
// option (filamscene); otherwise it ends the scan like any other argument.
//
// Refusals (status 1, the message on standard error, since filamscene's
// standard output is its model): no -f among the scanned arguments
// ("input from stdin is not supported"), and -f or -r without a name after
// it. A -cl limit that is missing or unreadable ends the run with the text
// layer's diagnostic. A colour table of more than 10 rows is cut at 10 with
// a warning on standard error.
Options scan(tio::Io& io, bool wake_option);

}  // namespace paneloptions
