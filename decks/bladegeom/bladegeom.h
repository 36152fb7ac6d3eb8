// The blade geometry input file: one blade (or wing) as NSEG straight
// segments between NSEG+1 stations, in the form the simulation reads.
//
// The file is a title line followed by records; a record is a label line of
// fixed text and its values, read in free format (they may stand on one line
// or run over several, and r*v stands for r copies of v). Two record orders
// exist: the TORVA order, which both writers write, and the older PLENO
// order, which is only read.
//
// Readers skip label lines by position without comparing their text (the
// exceptions are the optional KBGEOM record and the search for the NSEG
// label), and step over a record they do not need by its value count, never
// by a number of lines: bladeform spreads an array over lines of five
// values, bladegen writes it on one line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fieldfit.h"

namespace tio {
class Io;
}

namespace bladegeom {

enum class Record : std::uint8_t {
  Title,
  Kbgeom,
  Nseg,
  Cutout,
  Sl,
  Chord,
  Elofsg,
  Sweepd,
  Twrd,
  Twstgd,
  Anhd,
  Thiknd,
  Kflap,
  Flapnd,
  Flhnge,
  Fldefl,
  Ncam,
  Nchord,
};

// How many values a record holds: a text line (the title), one value, one
// or three (CUTOUT: count them), one per segment, one per station, three.
enum class Count : std::uint8_t { Text, One, OneOrThree, Segments, Stations, Three };

struct Entry {
  Record record;
  Count count;
};

// The exact label line of a record ("" for the title).
std::string_view label(Record r);
// True for the records of integers (KBGEOM, NSEG, KFLAP, NCAM, NCHORD).
bool holds_integers(Record r);
// The value count of a record of a blade of `nseg` segments; -1 for
// OneOrThree, whose count a reader takes from the value line, 0 for Text.
int value_count(Count c, int nseg);

// Records 0 to 17 in the TORVA order.
std::span<const Entry> torva_order();
// The PLENO order: title, KBGEOM (optional), NSEG, CUTOUT, SL, CHORD, then
// THIKND with NSEG values, FLAPND, FLDEFL, SWEEPD, TWRD, TWSTGD, ANHD;
// nothing after ANHD is read.
std::span<const Entry> pleno_order();

enum class Order { Torva, Pleno };

// One blade. `Real` is double for bladeform, float everywhere else.
template <class Real>
struct Blade {
  std::string title;
  int kbgeom = 0;
  int nseg = 0;
  std::vector<Real> cutout;  // the root radius, or the root point (3 values)
  std::vector<Real> sl;      // NSEG
  std::vector<Real> chord;   // NSEG+1
  std::vector<Real> sweepd;  // NSEG
  Real twrd = 0;
  std::vector<Real> twstgd;  // NSEG
  std::vector<Real> anhd;    // NSEG
  std::vector<Real> thiknd;  // NSEG+1 (NSEG in the PLENO order)
  int nspan = 0;
};

// ---- writers. Each writes the title line, then records 1 to 17. The
// elastic axis offsets and the flap records are written as zeros, as both
// writers always do.

// bladeform: labels on lines of their own, five values a line in F14.6,
// integers in three columns, the flap records as one repeat item each.
// The title joins the output and input file names.
void write_bladeform_title(tio::Io& io, int unit, std::string_view out_name, std::string_view in_name);
void write_bladeform_records(tio::Io& io, int unit, const Blade<double>& b);
// The first value, in the order written, that bladeform's layout would
// write as asterisks (named as its record and index, "TWSTGD(3)"); nothing
// when every value fits. Checked before the first line is written.
std::optional<fieldfit::Misfit> bladeform_misfit(const Blade<double>& b);

// bladegen: labels as literal parts of the value layouts, one value line
// per array in 12-column general fields (up to 30 segment values and 31
// station values; a longer array goes on over further lines of as many),
// the flag records written out value by value. The title is the file's own
// name.
void write_bladegen_title(tio::Io& io, int unit, std::string_view name);
void write_bladegen_records(tio::Io& io, int unit, const Blade<float>& b);

// ---- reading

// "NSEG" or "nseg" in columns 1-4 or 2-5.
bool is_nseg_label(std::string_view line);
// "KBGEOM" in columns 1-6.
bool is_kbgeom_label(std::string_view line);

// Reads lines whole until the NSEG label; the caller has read the title,
// so the title is never taken for the label. The end of the file ends the
// run with the layer's diagnostic.
void find_nseg_label(tio::Io& io, int unit);

// A label line, read whole and not compared. The _end form returns false at
// the end of the file.
void read_label(tio::Io& io, int unit);
bool read_label_end(tio::Io& io, int unit);

// The values of one record, in free format, into `out`: exactly out.size()
// values, over as many lines as they need; the rest of the last line is
// passed over.
void read_values(tio::Io& io, int unit, std::span<float> out);
void read_values(tio::Io& io, int unit, std::span<double> out);
void read_values(tio::Io& io, int unit, std::span<int> out);

// Steps over `n` values in free format, whatever lines they take.
void skip_values(tio::Io& io, int unit, int n);

// Steps over a whole record of a blade of `nseg` segments: its label line
// and its values by count (a OneOrThree record by the count on its value
// line).
void step_over(tio::Io& io, int unit, Entry e, int nseg);

// Reads a whole file in the given order: the title, the optional KBGEOM
// record (taken when the second line holds "KBGEOM" in columns 1-6), NSEG,
// then every record up to FLDEFL (TORVA) or ANHD (PLENO). CUTOUT holds one
// or three values by the count of its value line (blank and comma
// separating over 80 columns). Returns false, right after NSEG has been
// read, when NSEG lies outside 1 to `max_nseg`; b.nseg then holds it.
bool read_blade(tio::Io& io, int unit, Order order, Blade<float>& b, int max_nseg);

}  // namespace bladegeom
