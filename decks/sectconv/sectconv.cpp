// sectconv: asks for a CS table file, counts its station lines, reads the
// stations and writes them as the cross-section input file "csfile.inp".
// The output is opened before the first question, but nothing is written to
// it until the whole table has been read, so a run that fails leaves an
// earlier "csfile.inp" as it was.
#include "sectconv.h"

#include <string>

#include "csfile.h"
#include "tio.h"

namespace {

constexpr int kAnswers = 5;
constexpr int kTerminal = 6;
constexpr int kOutput = 10;  // csfile.inp
constexpr int kTable = 11;   // the CS table file

constexpr std::string_view kOutputName = "csfile.inp";

}  // namespace

int sectconv(tio::Io& io) {
  io.open(kOutput, kOutputName);

  int yes = 0;
  for (;;) {
    io.write(kTerminal, "(/,' Would you like to read in an existing CS table file',' (1 for yes)? ',$)");
    io.read(kAnswers, yes);
    if (yes == 1) break;
    io.print(kTerminal, " Yes is the only current option. ");
  }

  io.write(kTerminal, "(' Enter the name of the CS table file to read: ',$)");
  std::string name;
  io.read_line(kAnswers, name);
  // The name is the whole answer line; a blank one names no file.
  const std::string table(tio::trim_right(name));
  if (table.empty() || !io.open_checked(kTable, table)) {
    io.print(kTerminal, "Input file not found");
    io.stop(1);
  }

  csfile::Sections s;
  const int nent = csfile::count_table_lines(io, kTable);
  if (!csfile::count_ok(nent)) csfile::refuse_count(io, nent);
  s.resize(nent);
  io.rewind(kTable);
  csfile::read_table(io, kTable, s);
  io.close(kTable);
  io.print(kTerminal, nent, "entries in this file");

  csfile::write_sectconv(io, kOutput, s);
  io.close(kOutput);
  io.print(kTerminal, " ");
  io.print(kTerminal, "Output is in file:  csfile.inp");
  io.print(kTerminal, " ");
  return 0;
}
