/*
 * Defines a blade geometry input file as a fixed order of labelled records and provides both
 * writing and reading for it. There are two record orders, a longer one and a shorter one ending
 * at ANHD. Records can be written in two styles: the bladeform style puts F14.6 values five to a
 * line and gives each flap record as a repeat count, while the bladegen style uses G12.4 lines
 * that continue over further lines past 30 or 31 values. bladeform_misfit checks the bladeform
 * fields before anything is written. read_blade reads the title, an optional KBGEOM and NSEG, then
 * walks the chosen order, keeping geometry arrays and stepping over the records it does not keep.
 */
#include "bladegeom.h"

#include <array>

#include "lines.h"
#include "tio.h"

namespace bladegeom {

namespace {

// Each entry pairs a record with how many values follow its label line; value_count turns that
// into a number once NSEG is known, and read_blade and step_over walk this table in order.
constexpr std::array<Entry, 18> kTorva = {{
    {Record::Title, Count::Text},
    {Record::Kbgeom, Count::One},
    {Record::Nseg, Count::One},
    {Record::Cutout, Count::OneOrThree},
    {Record::Sl, Count::Segments},
    {Record::Chord, Count::Stations},
    {Record::Elofsg, Count::Stations},
    {Record::Sweepd, Count::Segments},
    {Record::Twrd, Count::One},
    {Record::Twstgd, Count::Segments},
    {Record::Anhd, Count::Segments},
    {Record::Thiknd, Count::Stations},
    {Record::Kflap, Count::Segments},
    {Record::Flapnd, Count::Segments},
    {Record::Flhnge, Count::Segments},
    {Record::Fldefl, Count::Segments},
    {Record::Ncam, Count::One},
    {Record::Nchord, Count::Three},
}};

// Unlike the longer order, THIKND here has one value per segment rather than per station, and
// there is no ELOFSG, KFLAP, FLHNGE, NCAM or NCHORD, so reading stops after ANHD.
constexpr std::array<Entry, 13> kPleno = {{
    {Record::Title, Count::Text},
    {Record::Kbgeom, Count::One},
    {Record::Nseg, Count::One},
    {Record::Cutout, Count::OneOrThree},
    {Record::Sl, Count::Segments},
    {Record::Chord, Count::Stations},
    {Record::Thiknd, Count::Segments},
    {Record::Flapnd, Count::Segments},
    {Record::Fldefl, Count::Segments},
    {Record::Sweepd, Count::Segments},
    {Record::Twrd, Count::One},
    {Record::Twstgd, Count::Segments},
    {Record::Anhd, Count::Segments},
}};

// col is 1-based; columns past the end of the line count as blanks, so a non-blank word cannot
// match a line too short to hold it. For example, word_at(" NSEG", 2, "NSEG") is true.
bool word_at(std::string_view line, std::size_t col, std::string_view word) {
  for (std::size_t k = 0; k < word.size(); ++k) {
    std::size_t at = col - 1 + k;
    char c = at < line.size() ? line[at] : ' ';
    if (c != word[k]) return false;
  }
  return true;
}

// A bladegen value layout `head` + `edit` + ")" for `n` values. One value
// line holds the edit's repeat count of values; when more values come they
// go on over further lines of as many (the layout reverts to its last
// group), so that a free-format reader still finds them all.
// A layout made at run time; it lives to the end of the write it is given to.
struct Spilled {
  // The layout text must outlive the write that uses it, so it is held here rather than in a
  // temporary.
  std::string s;
  operator tio::Layout() const { return tio::Layout::runtime(s); }
};

// For example, head "('CHORD(ISEG)',/," with edit "31G12.4", per_line 31 and n 32 gives
// "('CHORD(ISEG)',/,31G12.4,/,(31G12.4))". The 32nd value then reverts to the last group on a new
// line. With n at most per_line, no extra group is added.
Spilled spill(std::string_view head, std::string_view edit, int per_line, int n) {
  std::string s(head);
  s += edit;
  if (n > per_line) {
    s += ",/,(";
    s += edit;
    s += ')';
  }
  s += ')';
  return Spilled{s};
}

// An empty span returns before the read, so a zero-length record takes nothing from the unit.
template <class Real>
void read_values_t(tio::Io& io, int unit, std::span<Real> out) {
  if (out.empty()) return;
  io.read(unit, out);
}

}  // namespace

// The text of each record's label line as the writers put it; a title has no label.
std::string_view label(Record r) {
  switch (r) {
    case Record::Title: return "";
    case Record::Kbgeom: return "KBGEOM";
    case Record::Nseg: return "NSEG";
    case Record::Cutout: return "CUTOUT";
    case Record::Sl: return "SL(ISEG)";
    case Record::Chord: return "CHORD(ISEG)";
    case Record::Elofsg: return "ELOFSG(ISEG) - (elastic axis offset)";
    case Record::Sweepd: return "SWEEPD(ISEG)";
    case Record::Twrd: return "TWRD (Blade root twist at zero collective in degrees)";
    case Record::Twstgd: return "TWSTGD(ISEG)";
    case Record::Anhd: return "ANHD(ISEG)";
    case Record::Thiknd: return "THIKND(ISEG)";
    case Record::Kflap: return "KFLAP(ISEG)";
    case Record::Flapnd: return "FLAPND(ISEG)";
    case Record::Flhnge: return "FLHNGE(ISEG)";
    case Record::Fldefl: return "FLDEFL(ISEG)";
    case Record::Ncam: return "NCAM";
    case Record::Nchord: return "NCHORD  NSPAN  ICOS";
  }
  return "";
}

bool holds_integers(Record r) {
  return r == Record::Kbgeom || r == Record::Nseg || r == Record::Kflap || r == Record::Ncam ||
         r == Record::Nchord;
}

// OneOrThree returns -1 because the count is only known from the data line itself; callers check
// that line (see step_over and read_blade). Stations are one more than segments, so NSEG 10 gives
// 11 chord values.
int value_count(Count c, int nseg) {
  switch (c) {
    case Count::Text: return 0;
    case Count::One: return 1;
    case Count::OneOrThree: return -1;
    case Count::Segments: return nseg;
    case Count::Stations: return nseg + 1;
    case Count::Three: return 3;
  }
  return 0;
}

std::span<const Entry> torva_order() { return kTorva; }
std::span<const Entry> pleno_order() { return kPleno; }

// ---------------------------------------------------------------- writers

void write_bladeform_title(tio::Io& io, int unit, std::string_view out_name, std::string_view in_name) {
  // Trailing blanks of both names are trimmed before they go around the fixed phrase.
  io.write(unit, "(A,': TORVA Blade Geometry Input File made from ',A)", tio::trim_right(out_name),
           tio::trim_right(in_name));
}

// ELOFSG is written as NSEG+1 zeros. The four flap records use repeat-count notation: for NSEG 4,
// I3 gives "  4" followed by "*0", and a free-format reader expands that to four zeros.
void write_bladeform_records(tio::Io& io, int unit, const Blade<double>& b) {
  const std::vector<double> station_zeros(static_cast<std::size_t>(b.nseg + 1), 0.0);
  io.write(unit, "('KBGEOM',/,I3)", b.kbgeom);
  io.write(unit, "('NSEG',/,I3)", b.nseg);
  io.write(unit, "('CUTOUT',/,3F14.6)", b.cutout);
  io.write(unit, "('SL(ISEG)')");
  io.write(unit, "(5F14.6)", b.sl);
  io.write(unit, "('CHORD(ISEG)')");
  io.write(unit, "(5F14.6)", b.chord);
  io.write(unit, "('ELOFSG(ISEG) - (elastic axis offset)')");
  io.write(unit, "(5F14.6)", station_zeros);
  io.write(unit, "('SWEEPD(ISEG)')");
  io.write(unit, "(5F14.6)", b.sweepd);
  io.write(unit, "('TWRD (Blade root twist at zero collective in degrees)',/,F14.6)", b.twrd);
  io.write(unit, "('TWSTGD(ISEG)')");
  io.write(unit, "(5F14.6)", b.twstgd);
  io.write(unit, "('ANHD(ISEG)')");
  io.write(unit, "(5F14.6)", b.anhd);
  io.write(unit, "('THIKND(ISEG)')");
  io.write(unit, "(5F14.6)", b.thiknd);
  io.write(unit, "('KFLAP(ISEG)',/,I3,'*0')", b.nseg);
  io.write(unit, "('FLAPND(ISEG)',/,I3,'*0.0')", b.nseg);
  io.write(unit, "('FLHNGE(ISEG)',/,I3,'*0.0')", b.nseg);
  io.write(unit, "('FLDEFL(ISEG)',/,I3,'*0.0')", b.nseg);
  // NCAM is written as 0. The last line gives NCHORD 1, the blade's NSPAN in three columns and
  // ICOS 0.
  io.write(unit, "('NCAM',/,' 0',/,'NCHORD  NSPAN  ICOS',/,'  1     ',I3,'     0')", b.nspan);
}

// Checks the values in the same order and with the same edits as write_bladeform_records. The loop
// in each stops as soon as a misfit is recorded, and the function returns check.first(), or
// nothing when every value fits.
std::optional<fieldfit::Misfit> bladeform_misfit(const Blade<double>& b) {
  // The edits of write_bladeform_records: integers in three columns, reals
  // in F14.6.
  constexpr fieldfit::Edit kInt = fieldfit::I(3);
  constexpr fieldfit::Edit kReal = fieldfit::F(14, 6);
  fieldfit::Check check;
  auto each = [&](std::string_view field, const std::vector<double>& v) {
    for (std::size_t k = 0; k < v.size() && !check.first(); ++k)
      check(std::string(field) + "(" + std::to_string(k + 1) + ")", v[k], kReal, field);
  };
  check("KBGEOM", b.kbgeom, kInt);
  check("NSEG", b.nseg, kInt);
  each("CUTOUT", b.cutout);
  each("SL", b.sl);
  each("CHORD", b.chord);
  each("SWEEPD", b.sweepd);
  check("TWRD", b.twrd, kReal);
  each("TWSTGD", b.twstgd);
  each("ANHD", b.anhd);
  each("THIKND", b.thiknd);
  check("NSPAN", b.nspan, kInt);
  return check.first();
}

void write_bladegen_title(tio::Io& io, int unit, std::string_view name) {
  io.write(unit, "(A)", tio::trim_right(name));
}

// Segment records take 30 values per line and station records 31, so a 30-segment blade keeps
// every array on one value line. Longer arrays continue through spill. KBGEOM through SL, and TWRD
// with TWSTGD, are each written in a single call.
void write_bladegen_records(tio::Io& io, int unit, const Blade<float>& b) {
  const int n = b.nseg;
  const std::vector<float> station_zeros(static_cast<std::size_t>(n + 1), 0.0f);
  const std::vector<float> segment_zeros(static_cast<std::size_t>(n), 0.0f);
  const std::vector<int> flag_zeros(static_cast<std::size_t>(n), 0);
  // Only the first cutout value is written; an empty cutout is written as 0.
  const float cutout = b.cutout.empty() ? 0.0f : b.cutout.front();
  io.write(unit, spill("('KBGEOM',/,I3,/,'NSEG',/,I3,/,'CUTOUT',/,G12.4,/,'SL(ISEG)',/,", "30G12.4", 30, n),
           b.kbgeom, n, cutout, b.sl);
  io.write(unit, spill("('CHORD(ISEG)',/,", "31G12.4", 31, n + 1), b.chord);
  io.write(unit, spill("('ELOFSG(ISEG) - (elastic axis offset)',/,", "31G12.4", 31, n + 1), station_zeros);
  io.write(unit, spill("('SWEEPD(ISEG)',/,", "30G12.4", 30, n), b.sweepd);
  io.write(unit,
           spill("('TWRD (Blade root twist at zero collective in degrees)',/,G12.4,/,'TWSTGD(ISEG)',/,",
                 "30G12.4", 30, n),
           b.twrd, b.twstgd);
  io.write(unit, spill("('ANHD(ISEG)',/,", "30G12.4", 30, n), b.anhd);
  io.write(unit, spill("('THIKND(ISEG)',/,", "31G12.4", 31, n + 1), b.thiknd);
  // The flap records are written out as explicit zeros rather than in repeat-count notation.
  io.write(unit, spill("('KFLAP(ISEG)',/,", "30I3", 30, n), flag_zeros);
  io.write(unit, spill("('FLAPND(ISEG)',/,", "30F7.4", 30, n), segment_zeros);
  io.write(unit, spill("('FLHNGE(ISEG)',/,", "30F7.4", 30, n), segment_zeros);
  io.write(unit, spill("('FLDEFL(ISEG)',/,", "30F7.3", 30, n), segment_zeros);
  // Here ICOS follows NSPAN after four blanks, one fewer than in the bladeform writer.
  io.write(unit, "('NCAM',/,' 0',/,'NCHORD  NSPAN  ICOS',/,'  1     ',I3,'    0')", b.nspan);
}

// ---------------------------------------------------------------- reading

bool is_nseg_label(std::string_view line) {
  return word_at(line, 1, "NSEG") || word_at(line, 2, "NSEG") || word_at(line, 1, "nseg") ||
         word_at(line, 2, "nseg");
}

bool is_kbgeom_label(std::string_view line) { return word_at(line, 1, "KBGEOM"); }

// Discards lines up to and including the first NSEG label line.
void find_nseg_label(tio::Io& io, int unit) {
  std::string line;
  do io.read_line(unit, line);
  while (!is_nseg_label(line));
}

// Discards one line, whatever it holds.
void read_label(tio::Io& io, int unit) {
  std::string line;
  io.read_line(unit, line);
}

// Discards one line and returns what io.read_line_end reports about it.
bool read_label_end(tio::Io& io, int unit) {
  std::string line;
  return io.read_line_end(unit, line);
}

void read_values(tio::Io& io, int unit, std::span<float> out) { read_values_t(io, unit, out); }
void read_values(tio::Io& io, int unit, std::span<double> out) { read_values_t(io, unit, out); }
void read_values(tio::Io& io, int unit, std::span<int> out) { read_values_t(io, unit, out); }

// Counts below 1 read nothing; this covers 0 and the unresolved -1 of OneOrThree.
void skip_values(tio::Io& io, int unit, int n) {
  if (n < 1) return;
  // Any number reads as a real, so integer records are stepped over alike.
  std::vector<float> scratch(static_cast<std::size_t>(n), 0.0f);
  io.read(unit, scratch);
}

// Consumes the label line and then the record's values without keeping them; a title record is a
// single line with no values.
void step_over(tio::Io& io, int unit, Entry e, int nseg) {
  if (e.count == Count::Text) {
    read_label(io, unit);
    return;
  }
  read_label(io, unit);
  int n = value_count(e.count, nseg);
  if (e.count == Count::OneOrThree) {
    std::string line;
    io.read_line(unit, line);
    // The data line is padded to 80 columns and its values counted: one value means a single
    // cutout, anything else means three. The backspace lets the values be read again from the
    // start of that line.
    n = tio::columns(io, tio::pad(line, 80), 80, false) == 1 ? 1 : 3;
    io.backspace(unit);
  }
  skip_values(io, unit, n);
}

// The second line is either a KBGEOM label, which is followed by its value and the NSEG label, or
// it is the NSEG label itself; in that case b.kbgeom is left as it was. Returns false before any
// array is sized when NSEG falls outside 1..max_nseg, and otherwise returns true.
bool read_blade(tio::Io& io, int unit, Order order, Blade<float>& b, int max_nseg) {
  io.read_line(unit, b.title);
  std::string line;
  io.read_line(unit, line);
  if (is_kbgeom_label(line)) {
    io.read(unit, b.kbgeom);
    read_label(io, unit);  // NSEG
  }
  io.read(unit, b.nseg);
  if (b.nseg < 1 || b.nseg > max_nseg) return false;
  const int n = b.nseg;
  // Resets the vector to count zeros and hands back a span over it for the read to fill.
  auto sized = [](std::vector<float>& v, int count) -> std::span<float> {
    v.assign(static_cast<std::size_t>(count), 0.0f);
    return v;
  };

  auto entries = order == Order::Torva ? torva_order() : pleno_order();
  for (const Entry& e : entries) {
    const int count = value_count(e.count, n);
    switch (e.record) {
      case Record::Title:
      case Record::Kbgeom:
      case Record::Nseg:
        break;  // read above
      case Record::Cutout: {
        read_label(io, unit);
        io.read_line(unit, line);
        // The cutout count is found as in step_over: one value or three, decided from the data
        // line, which is then read again.
        int k = tio::columns(io, tio::pad(line, 80), 80, false) == 1 ? 1 : 3;
        io.backspace(unit);
        read_values(io, unit, sized(b.cutout, k));
        break;
      }
      case Record::Sl: read_label(io, unit); read_values(io, unit, sized(b.sl, count)); break;
      case Record::Chord: read_label(io, unit); read_values(io, unit, sized(b.chord, count)); break;
      case Record::Sweepd: read_label(io, unit); read_values(io, unit, sized(b.sweepd, count)); break;
      case Record::Twrd: read_label(io, unit); io.read(unit, b.twrd); break;
      case Record::Twstgd: read_label(io, unit); read_values(io, unit, sized(b.twstgd, count)); break;
      case Record::Anhd: read_label(io, unit); read_values(io, unit, sized(b.anhd, count)); break;
      case Record::Thiknd: read_label(io, unit); read_values(io, unit, sized(b.thiknd, count)); break;
      case Record::Elofsg:
      case Record::Kflap:
      case Record::Flapnd:
      case Record::Flhnge:
      case Record::Fldefl:
        step_over(io, unit, e, n);
        break;
      case Record::Ncam:
      case Record::Nchord:
        // NCAM and NCHORD end the read here, leaving the rest of the file unread; the shorter
        // order has neither record, so its loop ends after ANHD.
        return true;  // read by the simulation alone
    }
  }
  return true;
}

}  // namespace bladegeom
