#include "harmband.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contourfile.h"
#include "edit.h"
#include "fieldfit.h"
#include "tio.h"

namespace {

constexpr int kLevelUnit = 10;     // oaspldB.dat
constexpr int kSpectrumUnit = 11;  // spl_spectrum.dat
constexpr int kBandUnit = 12;      // band level table (FOUT)
constexpr int kContourUnit = 13;   // contour point file (FTEK)
constexpr int kPeakUnit = 14;      // peak level file (FMAX)

constexpr std::size_t kNameField = 40;
constexpr std::string_view kLevelTable = "oaspldB.dat";
constexpr std::string_view kSpectrumTable = "spl_spectrum.dat";

// The spectrum table's lines are read into a buffer of this many columns.
constexpr std::size_t kLineField = 120;
// Columns (from 0) of the last seven characters of the Thickness_dB,
// Loading_dB and Total_dB fields of a seven-variable spectrum line.
constexpr std::array<std::size_t, 3> kLevelColumns{17, 29, 41};

constexpr std::array<std::string_view, 7> kUsage{
    " Type harmband [filename] [#1] [#2] to generate a file",
    " [filename_[#1]-[#2]] with the SPL between harmonics",
    " [#1] and [#2].  Harmonics are of blade",
    " passage frequency = NBLADE times the rotor rev freq)",
    " from file [filename]wopout",
    " If [#2] is absent you get harmonics {#1} and above.",
    " If [#1] is absent you get all harmonics possible.",
};

constexpr tio::Layout kEchoFrom =
    "('  Input filename: ',A,/,'  Input filename: ',A,/,' Output filename: ',A,/,' Output filename: ',A,/,"
    "' Harmonic range selected is: ',I2,' and above',/)";
constexpr tio::Layout kEchoRange =
    "('  Input filename: ',A,/,'  Input filename: ',A,/,' Output filename: ',A,/,' Output filename: ',A,/,"
    "' Harmonic range selected is: ',I2,' to ',I2,/)";
constexpr tio::Layout kBandHeader =
    "(TR3,'observer',TR5,'x',TR11,'y',TR12,'z',TR7,'Thickness',TR4,'Loading',TR5,'OASPLdB',A1)";
constexpr tio::Layout kBandLine = "(I9,TR3,6G12.4)";
// The band level columns, as the table's header names them.
constexpr std::array<std::string_view, 3> kBandColumns{"Thickness", "Loading", "OASPLdB"};

// Reference of the levels: 20 micropascal in decibels of one pascal.
constexpr float kReference = 93.979f;

struct Peak {
  float level = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
};

// One line of oaspldB.dat: the observer and its position.
struct Observer {
  int number = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// A harmonic argument: its first two characters, read as an integer (a
// blank after a single digit is ignored, as the reading of its field
// ignores it).
std::string harmonic_text(tio::Io& io, int n, int& value) {
  std::string text(tio::trim_right(io.arg(n, 2)));
  if (!text.empty()) io.read_arg_fmt(n, "(I2)", value);
  return text;
}

void write_peaks(tio::Io& io, int unit, const Peak& advancing, const Peak& retreating) {
  io.write(unit, "(TR47,'x/R       y/R')");
  io.write(unit, "(' Peak SPL  advancing side is ',F5.1,'dB at ',3F10.3)", advancing.level, advancing.x,
           advancing.y);
  io.write(unit, "(' Peak SPL retreating side is ',F5.1,'dB at ',3F10.3)", retreating.level, retreating.x,
           retreating.y);
}

}  // namespace

int harmband(tio::Io& io) {
  // Arguments: a blank argument counts as a missing one.
  int nargs = io.arg_count();
  while (nargs > 0 && tio::trim_right(io.arg(nargs)).empty()) --nargs;

  const std::string prefix(tio::trim_right(io.arg(1)));
  int nlow = 0;
  int nhigh = -1;
  std::string low, high;
  if (nargs >= 2) low = harmonic_text(io, 2, nlow);
  if (nargs == 3) high = harmonic_text(io, 3, nhigh);

  std::string fout = "spl.dat";
  if (nargs == 1) fout = prefix + "spl.dat";
  if (nargs == 2 || nargs > 3) fout = prefix + "_" + low + "-spl.dat";
  if (nargs == 3) fout = prefix + "_" + low + "-" + high + "spl.dat";
  // The two names made from it replace ".dat" by seven characters and must
  // fit their 40-character fields as well.
  if (fout.size() > kNameField - 3)
    io.refuse_lines("??? Output file name longer than " + std::to_string(kNameField - 3) + " characters: ???", fout);
  const std::string stem = fout.substr(0, fout.size() - 4);
  const std::string ftek = stem + "tek.dat";
  const std::string fmax = stem + "max.dat";

  // Dialogue.
  int nblade = 0;
  io.write(6, "(' Enter blade number: ',$)");
  io.read(5, nblade);
  if (nblade < 1) io.refuse_lines("??? The blade number must be 1 or more ???");
  float radius_ft = 0.0f;
  io.write(6, "(' Enter blade radius (ft) to be used to normalize',' output locations: ',$)");
  io.read(5, radius_ft);
  const float radius = radius_ft * 0.3048f;
  if (!(radius_ft > 0.0f) || !(radius > 0.0f) || !std::isfinite(radius))
    io.refuse_lines("??? The blade radius must be greater than 0 ???");

  if (nargs < 2 || nargs > 3) {
    io.print(6);
    for (std::string_view line : kUsage) io.print(6, line);
    io.print(6, "  ");
  }
  const std::string finp1 = tio::pad(kLevelTable, kNameField), finp2 = tio::pad(kSpectrumTable, kNameField);
  if (nargs <= 2)
    io.write(6, kEchoFrom, finp1, finp2, tio::pad(fout, kNameField), tio::pad(ftek, kNameField), nlow);
  if (nargs == 3)
    io.write(6, kEchoRange, finp1, finp2, tio::pad(fout, kNameField), tio::pad(ftek, kNameField), nlow, nhigh);

  io.open(kLevelUnit, kLevelTable, tio::Status::Old);
  io.open(kSpectrumUnit, kSpectrumTable, tio::Status::Old);
  io.open(kBandUnit, fout);
  io.open(kContourUnit, ftek);
  io.open(kPeakUnit, fmax);
  // The peak level file holds the console's closing lines, for people: a
  // position too far out for its F10.3 field shows as asterisks there too.
  io.listing(kPeakUnit);

  int nx = 0, ny = 0, nz = 0;
  io.write(6, "(' Enter NX,NY,NZ: ',$)");
  io.read(5, nx, ny, nz);

  // The first lines of both tables, and the harmonic range, are settled
  // before anything is written, so that a refused run leaves the output
  // files as they were.
  std::string line;
  io.read_line(kLevelUnit, line);
  io.read_line(kSpectrumUnit, tio::fixed(line, kLineField));
  int nfreq = 0;
  io.read_text_fmt_of(kSpectrumUnit, std::string_view(line).substr(100, 5), "(I5)", nfreq);
  if (nfreq < 0)
    io.refuse_lines("??? " + std::string(kSpectrumTable) + " announces " + std::to_string(nfreq) + " harmonics ???");
  const int nbpf = nfreq / nblade;
  if (nhigh == -1) nhigh = nbpf;
  if (nhigh > nbpf) {
    io.print(6, "You requested output up to BPF = ", nhigh);
    io.refuse_lines("No can do.");
  }
  // First and last rotor harmonic of the band (64 bits: no overflow for
  // any blade number).
  const std::int64_t k1 = std::int64_t{nlow} * nblade;
  const std::int64_t k2 = std::int64_t{nhigh} * nblade;

  // The observers and their positions, normalised by the radius, are read
  // before anything is written, so that a radius too small for them (the
  // positions overflow) is refused with the output files as they were.
  // oaspldB.dat stays open to the end of the run.
  std::vector<Observer> observers;
  {
    Observer o;
    float xo = 0.0f, yo = 0.0f, zo = 0.0f;
    while (io.read_end(kLevelUnit, o.number, xo, yo, zo)) {
      o.x = xo / radius;
      o.y = yo / radius;
      o.z = zo / radius;
      if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z))
        io.refuse_lines("??? The blade radius is too small for the positions ???");
      if (!fieldfit::fits(o.number, fieldfit::I(9)))
        fieldfit::refuse_free(io, "observer", fieldfit::shown(o.number), " (from " + std::string(kLevelTable) + ")", 9,
                              "observer", fout);
      observers.push_back(o);
    }
  }

  // The band levels of every observer are computed before anything is
  // written too, so that a level that is not a finite number (spectrum
  // levels so high that a band sum overflows) is refused with the output
  // files as they were. A spectrum table that ends inside an observer's
  // block, or holds a level that cannot be read, ends the run as it did
  // when each observer was read and written in turn: the observers before
  // it are written, then the fault is met again where it lies.
  std::vector<std::array<float, 3>> bands;
  bands.reserve(observers.size());
  bool ended = false;     // the spectrum table ended inside a block
  std::string bad_level;  // a level field that cannot be read
  for (const Observer& o : observers) {
    std::array<float, 3> sum{0.0f, 0.0f, 0.0f};
    // Every observer's block holds NFREQ lines, line k being rotor
    // harmonic k; lines below the band are passed over unread.
    for (int k = 1; k <= nfreq && !ended && bad_level.empty(); ++k) {
      if (k < k1) {
        ended = !io.read_line_end(kSpectrumUnit, line);
        continue;
      }
      ended = !io.read_line_end(kSpectrumUnit, tio::fixed(line, kLineField));
      if (ended || k > k2) continue;
      for (std::size_t j = 0; j < kLevelColumns.size(); ++j) {
        // The layout (F6.2) takes the first six of the field's seven
        // characters.
        const std::string_view field = std::string_view(line).substr(kLevelColumns[j], 7);
        float level = 0.0f;
        if (!tio::edit::get_real_field(field.substr(0, 6), 2, level)) {
          bad_level = field;
          break;
        }
        const float p = std::pow(10.0f, (level - kReference) / 20.0f) - 1e-20f;
        sum[j] += p * p;
      }
    }
    if (ended || !bad_level.empty()) break;
    std::array<float, 3> band{};
    for (std::size_t j = 0; j < band.size(); ++j) {
      band[j] = 10.0f * std::log10(sum[j] + 1e-20f) + kReference;
      if (band[j] < 0.0f) band[j] = 0.0f;
      if (!std::isfinite(band[j]))
        fieldfit::refuse_free(io, kBandColumns[j], fieldfit::shown(band[j]),
                              " (observer " + std::to_string(o.number) + ": the band sum overflows)", 12,
                              kBandColumns[j], fout);
    }
    bands.push_back(band);
  }

  io.write(kBandUnit, kBandHeader);
  contourfile::write_header(io, kContourUnit, contourfile::Form::Harmband, nx, ny, nz);
  // The peak level file gets its lines only at the end: it is emptied
  // now, with the other two files begun, so that a run that stops early
  // leaves no older peaks beside the new table.
  io.empty(kPeakUnit);

  Peak advancing, retreating;
  int last_observer = 0;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const Observer& o = observers[i];
    const std::array<float, 3>& band = bands[i];
    const int observer = o.number;
    last_observer = observer;
    const float x = o.x, y = o.y, z = o.z;
    io.write(kBandUnit, kBandLine, observer, x, y, z, band[0], band[1], band[2]);
    const std::array<float, 6> point{x, y, z, band[0], band[1], band[2]};
    contourfile::write_point(io, kContourUnit, contourfile::Form::Harmband, point);

    Peak& side = y >= 0.0f ? advancing : retreating;
    if (band[2] > side.level) side = Peak{band[2], x, y};
  }
  // The fault that ended the spectrum table, after the observers before it.
  if (ended) io.read_line(kSpectrumUnit, line);
  if (!bad_level.empty()) {
    float level = 0.0f;
    io.read_text_fmt_of(kSpectrumUnit, bad_level, "(F6.2)", level);
  }

  io.write(6, "(I4,' observer locations have been processed.')", last_observer);
  write_peaks(io, 6, advancing, retreating);
  write_peaks(io, kPeakUnit, advancing, retreating);
  return 0;
}
