#include "thrustbatch.h"

#include <string>
#include <string_view>
#include <vector>

#include "fieldfit.h"
#include "lines.h"
#include "tio.h"
#include "xsdeck.h"

namespace {

constexpr int kRcUnit = 10;     // baseline RC input file
constexpr int kRwUnit = 11;     // baseline RW input file
constexpr int kJobRcUnit = 12;  // the case's RC job deck
constexpr int kJobRwUnit = 13;  // the case's RW job deck

// Case numbers have at most three digits in the job deck names.
constexpr int kMaxCases = 999;
// The columns of a baseline line that are copied.
constexpr std::size_t kLineField = 120;

constexpr tio::Layout kTrimLine = "('  1  ',F7.2,F10.5)";

// A baseline deck as copied: its lines without trailing blanks, and which
// of them follow a marker line and are replaced in each job deck.
struct Deck {
  std::vector<std::string> lines;
  std::vector<bool> replaced;
};

// A typed name with ".inp" added unless its last four characters (without
// trailing blanks) are ".inp" already.
std::string completed(const std::string& answer) {
  const int len = tio::lenstring(answer);
  std::string name = answer.substr(0, static_cast<std::size_t>(len));
  if (len < 4 || name.compare(name.size() - 4, 4, ".inp") != 0) name += ".inp";
  return name;
}

// The number of cases of the range: CT grows by Delta from CTlow until it
// passes CThigh by more than half a step. Counting stops past the largest
// number of cases, so a range that never ends (a step too small to change
// CT, a bound that is not finite) is counted as too many.
int case_count(float ctlow, float cthigh, float delta) {
  int count = 0;
  float ct = ctlow - delta;
  for (;;) {
    ct = ct + delta;
    if (ct > 0.5f * delta + cthigh) return count;
    if (++count > kMaxCases) return count;
  }
}

// True when a free-format read of the line would find a value (or a
// separator) on it rather than go on to the next line.
bool holds_value(std::string_view line) { return line.find_first_not_of(" \t") != std::string_view::npos; }

// Reads a baseline file whole. The line after each marker line is the one
// replaced; a marker on the last line ends the run with the end-of-file
// diagnostic. For the RW input file, each trim line's flag is read: from 2
// on, two further lines follow the trim line, which a job deck's trim flag
// of 1 would leave to be read as the lines after it.
Deck read_baseline(tio::Io& io, int unit, const std::string& name, bool rw) {
  io.open(unit, name, tio::Status::Old);
  Deck deck;
  std::string cmnt;
  while (io.read_line_end(unit, tio::fixed(cmnt, kLineField))) {
    deck.lines.emplace_back(tio::trim_right(cmnt));
    deck.replaced.push_back(false);
    if (!(rw ? xsdeck::is_icoll_marker(cmnt) : xsdeck::is_input_marker(cmnt))) continue;
    io.read_line(unit, tio::fixed(cmnt, kLineField));
    deck.lines.emplace_back(tio::trim_right(cmnt));
    deck.replaced.push_back(true);
    if (rw && holds_value(cmnt)) {
      int trim_flag = 0;
      io.backspace(unit);
      io.read(unit, trim_flag);
      if (xsdeck::trim_has_two_lines(trim_flag))
        io.refuse_lines("??? The baseline RW input file has a trim flag of 2 or more: ???",
                        "??? its job decks, with trim flag 1, would be read two lines off ???");
    }
  }
  io.close(unit);
  return deck;
}

// Writes a job deck: the baseline's lines, each line after a marker
// replaced by `replacement`.
void write_job_deck(tio::Io& io, int unit, const std::string& name, const Deck& deck, auto&& replacement) {
  io.open_replace(unit, name);
  for (std::size_t i = 0; i < deck.lines.size(); ++i) {
    if (deck.replaced[i]) {
      replacement();
    } else {
      io.write(unit, "(A)", deck.lines[i]);
    }
  }
  io.close(unit);
}

}  // namespace

int thrustbatch(tio::Io& io) {
  float ctlow = 0.0f, cthigh = 0.0f, delta = 0.0f;
  io.write(6, "(' Enter the CT range (CTlow, CThigh Delta): ',$)");
  io.read(5, ctlow, cthigh, delta);
  if (!(delta > 0.0f)) io.refuse_lines("??? The step Delta must be greater than 0 ???");
  const int ncase = case_count(ctlow, cthigh, delta);
  if (ncase > kMaxCases) io.refuse_lines("??? The CT range gives more than 999 cases ???");
  // Every case's trim line must hold 1000 CT in its F7.2 field; CT then
  // fits its F10.5 field too. A range that leaves the field is refused
  // before any question on names, with no job deck written.
  {
    float ct = ctlow - delta;
    for (int kcase = 1; kcase <= ncase; ++kcase) {
      ct = ct + delta;
      const float ct1000 = ct * 1000.0f;
      if (!fieldfit::fits(ct1000, fieldfit::F(7, 2)))
        fieldfit::refuse_free(io, "1000 CT", fieldfit::shown(ct1000),
                              " (case " + std::to_string(kcase) + ", CT = " + fieldfit::shown(ct) + ")", 7, "1000 CT",
                              "job" + std::to_string(kcase) + "rw.inp");
    }
  }

  std::string answer;
  io.write(6, "(' Enter the name of your baseline RC input file: ',$)");
  io.read_line(5, answer);
  const std::string rcfilename = completed(answer);
  io.write(6, "(' RCfilename = ',A)", rcfilename);
  io.write(6, "(' Enter the name of your baseline RW input file: ',$)");
  io.read_line(5, answer);
  const std::string rwfilename = completed(answer);
  io.write(6, "(' RWfilename = ',A)", rwfilename);
  if (ncase == 0) return 0;

  // Both baselines are read and checked before the first job deck is
  // written; every case is copied from what was read.
  const Deck rc = read_baseline(io, kRcUnit, rcfilename, false);
  const Deck rw = read_baseline(io, kRwUnit, rwfilename, true);

  float ct = ctlow - delta;
  for (int kcase = 1; kcase <= ncase; ++kcase) {
    ct = ct + delta;
    const std::string cfile = std::to_string(kcase);
    const std::string newrcname = "job" + cfile + "rc.inp";
    const std::string newrwname = "job" + cfile + "rw.inp";
    write_job_deck(io, kJobRcUnit, newrcname, rc, [&] { io.write(kJobRcUnit, "(A)", newrwname); });
    const float ct1000 = ct * 1000.0f;
    write_job_deck(io, kJobRwUnit, newrwname, rw, [&] { io.write(kJobRwUnit, kTrimLine, ct1000, ct); });
  }
  return 0;
}
