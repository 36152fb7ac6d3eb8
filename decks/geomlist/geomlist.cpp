// geomlist: the blade station table of a blade geometry input file.
//
// Labels are skipped by position, not compared (the KBGEOM record alone is
// recognised, since it is optional). A label line or the first thickness
// line missing at the end of the file stops the run with "file ended before
// I thought"; a value record cut short ends it with the layer's diagnostic.
// Nothing is written to the output file before the whole input has been
// read and the stations computed.
#include "geomlist.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "bladegeom.h"
#include "lines.h"

namespace {

constexpr int kIn = 5;
constexpr int kOut = 6;
constexpr int kBlade = 10;
constexpr int kList = 11;
constexpr std::size_t kText = 80;  // the line buffer and the counted columns

constexpr float kDegToRad = 0.017453292f;

constexpr tio::Layout kHeader =
    "('    r         rbar      le        te       chord   ',' anhedral    twist    t/c       1/4chord')";
constexpr tio::Layout kRow = "(9F10.4)";

struct Station {
  float r = 0, rbar = 0, le = 0, te = 0, chord = 0, qchdz = 0, twist = 0, thicknd = 0, qchdy = 0;
};

// The program's own stop where the file ends too early; the message keeps
// its leading blank after the one that begins a free-format line.
[[noreturn]] void ended_early(tio::Io& io) { io.refuse_lines(" file ended before I thought"); }

// A label line; the end of the file here is the program's own stop.
void label(tio::Io& io) {
  if (!bladegeom::read_label_end(io, kBlade)) ended_early(io);
}

// The number of values on the next line (its first 80 columns), the line
// itself being read again by the values' read. `eof_stops`: the end of the
// file here is the program's own stop rather than the layer's diagnostic.
int count_next_line(tio::Io& io, bool eof_stops) {
  std::string line;
  if (eof_stops) {
    if (!io.read_line_end(kBlade, tio::fixed(line, kText))) ended_early(io);
  } else {
    io.read_line(kBlade, tio::fixed(line, kText));
  }
  io.backspace(kBlade);
  return tio::columns(io, line, static_cast<int>(kText), false);
}

// A whole answer line; yes only when its first character is a lower-case y.
bool answer_yes(tio::Io& io) {
  std::string answer;
  io.read_line(kIn, tio::fixed(answer, kText));
  return answer[0] == 'y';
}

void values(tio::Io& io, std::vector<float>& v, int n) {
  v.assign(static_cast<std::size_t>(n), 0.0f);
  label(io);
  bladegeom::read_values(io, kBlade, std::span<float>(v));
}

bool finite(const Station& s) {
  for (float v : {s.r, s.le, s.te, s.chord, s.qchdz, s.twist, s.thicknd, s.qchdy})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

int geomlist(tio::Io& io) {
  std::string finp;
  if (io.arg_count() >= 1) {
    finp = io.arg(1);
  } else {
    io.print(kOut, "Enter input file name");
    io.read_line(kIn, finp);
  }
  io.open(kBlade, finp, tio::Status::Old);
  std::string fout;
  io.print(kOut, "Enter output file name");
  io.read_line(kIn, fout);
  io.open(kList, fout);
  // The station listing is read by people: a value wider than its column
  // (r/R of a blade whose tip radius is 0) shows as asterisks there.
  io.listing(kList);

  io.print(kOut);
  io.print(kOut, " GEOMLIST VERSION 6.0 for PLENO & TORVA ");
  io.print(kOut, "            VERSION DATE 5-1-2018");
  io.print(kOut);

  int ifmt = 0;
  io.write(kOut, "(' Enter file format (PLENO=0; TORVA=1): ',$)");
  io.read(kIn, ifmt);
  const bool torva = ifmt == 1;

  std::string cmnt;
  io.read_line(kBlade, tio::fixed(cmnt, kText));
  io.write(kOut, "(A)", cmnt);

  // The optional KBGEOM record; its value is read and not used.
  if (!io.read_line_end(kBlade, tio::fixed(cmnt, kText))) ended_early(io);
  if (bladegeom::is_kbgeom_label(cmnt)) {
    int kbgeom = 0;
    io.read(kBlade, kbgeom);
    label(io);
  }
  int nseg = 0;
  io.read(kBlade, nseg);
  if (nseg < 1) io.refuse("(' NSEG = ',I0,': a blade has at least one segment')", nseg);
  // Each segment takes at least a few characters of the file; a count far
  // beyond the file's size is no blade and would size the tables absurdly.
  {
    std::error_code ec;
    const auto size = std::filesystem::file_size(io.path(finp), ec);
    const auto limit = ec ? std::uintmax_t{1000000} : size;
    if (static_cast<std::uintmax_t>(nseg) > limit)
      io.refuse("(' NSEG = ',I0,' is more than the file can hold')", nseg);
  }
  const auto n = static_cast<std::size_t>(nseg);

  // CUTOUT: one value (the root radius) or three (the root point).
  label(io);
  float cut = 0.0f;
  float xqr[3] = {0.0f, 0.0f, 0.0f};
  const bool root_point = count_next_line(io, false) != 1;
  if (root_point) {
    io.read(kBlade, std::span<float>(xqr));
    cut = xqr[0];
  } else {
    io.read(kBlade, cut);
  }

  std::vector<float> sl, chord, skipped, sweepd, twstgd, anhd, thicknd;
  float twrd = 0.0f;
  values(io, sl, nseg);
  values(io, chord, nseg + 1);
  if (torva) {
    values(io, skipped, nseg + 1);  // ELOFSG
    values(io, sweepd, nseg);
    label(io);
    io.read(kBlade, twrd);
    values(io, twstgd, nseg);
    values(io, anhd, nseg);
    label(io);
    thicknd.assign(n + 1, 0.0f);
    bool all = count_next_line(io, true) == nseg + 1;
    if (!all) {
      io.write(kOut, "(' Are there NSEG+1 thickness values (y/n)? ',$)");
      all = answer_yes(io);
    }
    if (all) {
      bladegeom::read_values(io, kBlade, std::span<float>(thicknd));
    } else {
      bladegeom::read_values(io, kBlade, std::span<float>(thicknd.data(), n));
      thicknd[n] = thicknd[n - 1];
    }
    std::vector<int> kflap(n, 0);
    label(io);
    bladegeom::read_values(io, kBlade, std::span<int>(kflap));
    values(io, skipped, nseg);  // FLAPND
    values(io, skipped, nseg);  // FLHNGE
    values(io, skipped, nseg);  // FLDEFL
  } else {
    values(io, thicknd, nseg);
    thicknd.push_back(0.0f);
    values(io, skipped, nseg);  // FLAPND
    values(io, skipped, nseg);  // FLDEFL
    values(io, sweepd, nseg);
    label(io);
    io.read(kBlade, twrd);
    values(io, twstgd, nseg);
    values(io, anhd, nseg);
  }

  // Stations: the quarter-chord point moves by SL times the tangent of the
  // sweep and anhedral angles across each segment.
  std::vector<Station> st(n + 1);
  st[0].le = -0.25f * chord[0];
  st[0].te = st[0].le + chord[0];
  st[0].r = cut;
  st[0].twist = twrd;
  for (std::size_t i = 0; i < n; ++i) {
    Station& a = st[i];
    Station& b = st[i + 1];
    b.qchdy = a.qchdy + sl[i] * std::tan(sweepd[i] * kDegToRad);
    b.qchdz = a.qchdz + sl[i] * std::tan(anhd[i] * kDegToRad);
    b.r = a.r + sl[i];
    b.twist = a.twist + twstgd[i];
    b.le = b.qchdy - 0.25f * chord[i + 1];
    b.te = b.le + chord[i + 1];
  }
  for (std::size_t i = 0; i <= n; ++i) {
    st[i].chord = chord[i];
    st[i].thicknd = thicknd[i];
  }
  const float rtip = st[n].r;
  // A tip radius of 0 leaves r/R undefined: its field shows asterisks.
  auto rbar = [](float r, float tip) {
    return tip == 0.0f ? std::numeric_limits<float>::quiet_NaN() : r / tip;
  };
  for (Station& s : st) {
    s.rbar = rbar(s.r, rtip);
    if (root_point) {
      s.qchdy = s.qchdy + xqr[1];
      s.le = s.le + xqr[1];
      s.te = s.te + xqr[1];
      s.qchdz = s.qchdz + xqr[2];
    }
  }

  io.write(kOut, "(' Convert from 1/2-wing to full wing (y/n)? ',$)");
  if (answer_yes(io)) {
    // The half wing's stations become the upper half, shifted out by the tip
    // radius; the lower half mirrors them in radius only.
    std::vector<Station> full(2 * n + 1);
    for (std::size_t k = 0; k <= n; ++k) {
      full[k + n] = st[k];
      full[k + n].r = st[k].r + rtip;
    }
    for (std::size_t j = 0; j < n; ++j) {
      full[j] = full[2 * n - j];
      full[j].r = 2.0f * rtip - full[2 * n - j].r;
    }
    const float span = 2.0f * rtip;
    for (Station& s : full) s.rbar = rbar(s.r, span);
    st = std::move(full);
  }

  // Values too large for single precision would reach the file as
  // infinities; such a file is refused before anything is written.
  for (const Station& s : st)
    if (!finite(s)) io.refuse("(' The file''s values overflow single precision: no table is written')");

  io.write(kList, kHeader);
  io.write(kOut, kHeader);
  for (const Station& s : st) {
    io.write(kOut, kRow, s.r, s.rbar, s.le, s.te, s.chord, s.qchdz, s.twist, s.thicknd, s.qchdy);
    io.write(kList, kRow, s.r, s.rbar, s.le, s.te, s.chord, s.qchdz, s.twist, s.thicknd, s.qchdy);
  }
  return 0;
}
