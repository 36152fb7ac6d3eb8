#include "options.h"

#include <ostream>
#include <string_view>

namespace paneloptions {

namespace {

// Reads the colour-table file `name` into `table` from row 1: rows of four
// values, each row beginning on a new line; a row cut short by the end of
// the file does not count. The file is created empty when missing.
void load_colour_table(tio::Io& io, const std::string& name, std::vector<ColourRow>& table) {
  io.open(kColourTableUnit, name);
  table.clear();
  for (;;) {
    ColourRow row;
    if (!io.read_end(kColourTableUnit, row.value, row.red, row.green, row.blue)) break;
    if (static_cast<int>(table.size()) == kMaxColourRows) {
      io.err() << "??? Colour table " << tio::trim_right(name) << " holds more than " << kMaxColourRows
               << " rows: only the first " << kMaxColourRows << " are used ???\n";
      break;
    }
    table.push_back(row);
  }
  io.close(kColourTableUnit);
}

// The name after -f or -r; a missing or blank one is refused.
std::string option_name(tio::Io& io, int n, std::string_view option) {
  std::string name = io.arg(n);
  if (name.empty()) io.refuse_err("option " + std::string(option) + " needs a file name");
  return name;
}

}  // namespace

Options scan(tio::Io& io, bool wake_option) {
  Options opt;
  const int nargs = io.arg_count();
  int n = 1;
  while (n <= nargs) {
    const std::string a = io.arg(n);
    ++n;
    if (a.size() < 2 || a[0] != '-') break;
    if (a[1] == 'c') {
      opt.colour = true;
      if (a.size() >= 3 && a[2] == 'l') {
        opt.limits_given = true;
        // A missing or unreadable limit ends the run with the layer's
        // diagnostic, which names the argument.
        io.read_arg(n, opt.cmin);
        io.read_arg(n + 1, opt.cmax);
        n += 2;
      }
    } else if (a[1] == 'f') {
      opt.input = option_name(io, n, "-f");
      opt.input_named = true;
      ++n;
    } else if (a[1] == 'w' && wake_option) {
      opt.wake = true;
      break;
    } else if (a[1] == 'r') {
      opt.colour_file = option_name(io, n, "-r");
      ++n;
      load_colour_table(io, opt.colour_file, opt.colour_table);
    } else {
      break;
    }
  }
  if (!opt.input_named) io.refuse_err("input from stdin is not supported");
  io.open(kInputUnit, opt.input);
  return opt;
}

}  // namespace paneloptions
