// The cross-section input file: the structural properties of one blade at
// a list of radial stations, as the simulation reads them.
//
// Line 1 is a comment, line 2 an integer that the writers pass on, line 3
// the station count N, then ten arrays of N values, each beginning on a new
// line: RI, TWISTI, MASS, XI, XC, KP2, EIZZ, EIXX, ITHETA, GJ. sectgen
// writes twenty values of 12 columns a line, sectconv each array on one
// line; the reader takes each array in free format over as many lines as it
// needs, so both read alike.
//
// Also here: the CS table file (a header line, then one line of the ten
// values per station) that sectconv reads, and the cross-section plot table
// (a header and one line per station) that sectgen writes beside its file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tio {
class Io;
}

namespace csfile {

// The simulation reads at most this many stations.
constexpr int kMaxStations = 100;

// The comment is kept and written as a text of this many characters.
constexpr std::size_t kCommentLength = 72;

// The ten values of a station, in the file's order.
enum Column : int { kRi, kTwisti, kMass, kXi, kXc, kKp2, kEizz, kEixx, kItheta, kGj };
constexpr int kColumns = 10;

struct Sections {
  std::string comment;  // line 1, kCommentLength characters
  int code = 0;         // the integer of line 2
  int n = 0;            // stations
  std::array<std::vector<float>, kColumns> v;  // v[column][station], n each

  std::vector<float>& operator[](Column c) { return v[static_cast<std::size_t>(c)]; }
  const std::vector<float>& operator[](Column c) const { return v[static_cast<std::size_t>(c)]; }
  // Sets the station count and sizes every array to it (0 to kMaxStations).
  void resize(int stations);
};

// True for a station count the file may hold: 0 to kMaxStations.
bool count_ok(int n);

// Refuses a station count outside 0 to kMaxStations (status 1), with a
// message naming the limit.
[[noreturn]] void refuse_count(tio::Io& io, int n);

// Reads a whole cross-section input file from `unit`, each step a read of
// its own: the comment line whole, the line-2 integer, N, then the ten
// arrays of N values, each from a new line (one line each when N is 0). Returns false right after N has been read when N lies
// outside 0 to kMaxStations; s.n then holds it and no array is read.
bool read_file(tio::Io& io, int unit, Sections& s);

// sectgen's form: the comment whole (72 characters), the line-2 integer in
// three columns (in as many as it needs when it does not fit), N under a
// 12-column general field, each array twenty values a line.
void write_sectgen(tio::Io& io, int unit, const Sections& s);

// sectconv's form: its own comment, "0", N in three columns, each array on
// one line of N general fields. A table of no stations gives ten empty
// array lines.
void write_sectconv(tio::Io& io, int unit, const Sections& s);

// The CS table file: reads the header line (the end of the file there ends
// the run with the layer's diagnostic) and then counts the lines up to the
// end of the file, blank lines included.
int count_table_lines(tio::Io& io, int unit);

// The CS table file from its start: passes over the header and reads s.n
// stations, ten values each, every station a read of its own.
void read_table(tio::Io& io, int unit, Sections& s);

// The cross-section plot table: its header, then one line of the ten values
// per station.
void write_plot_table(tio::Io& io, int unit, const Sections& s);

}  // namespace csfile
