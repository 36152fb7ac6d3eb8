// bladeform: a blade geometry input file from a station table.
//
// The table is read in three passes: one that counts its lines (to choose
// the stations of a long table), one that finds the tip (layouts 4 and 5
// only), and one that reads the stations. The output file is opened as
// soon as its name is known, but written only when every station has
// passed the checks and every question has been answered, so that a
// refused run leaves an earlier file of that name as it was.
#include "bladeform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "bladegeom.h"
#include "fieldfit.h"
#include "lines.h"

namespace {

constexpr int kIn = 5;
constexpr int kOut = 6;
constexpr int kTable = 10;
constexpr int kFile = 11;
constexpr std::size_t kName = 72;  // width of the closing message's name field

// Degrees per radian from the single-precision value of pi; the tolerances
// are single-precision constants compared in double precision.
constexpr double kRtd = 180.0 / static_cast<double>(3.1415927f);
constexpr double kTolTip = static_cast<double>(1.0E-4f);
constexpr double kTolRatio = static_cast<double>(1.0E-3f);
constexpr double kTolQuarter = static_cast<double>(1.0E-4f);
constexpr double kTolAngle = static_cast<double>(1.0E-7f);

// A blade has at most 50 segments: the thinning keeps 51 stations.
constexpr long long kMaxStations = 51;

struct Station {
  double r = 0, rbar = 0, le = 0, te = 0, chord = 0, drop = 0, twist = 0, qtr = 0, tdc = 0;
};

bool station_finite(const Station& s) {
  for (double v : {s.r, s.rbar, s.le, s.te, s.chord, s.drop, s.twist, s.qtr, s.tdc})
    if (!std::isfinite(v)) return false;
  return true;
}

bool all_finite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// The first character of a whole answer line (a blank for an empty line).
char first_answer_char(tio::Io& io) {
  std::string line;
  io.read_line(kIn, line);
  return line.empty() ? ' ' : line[0];
}

// The name without its leading and trailing blanks, as `lenstr` leaves it.
std::string justified(std::string name) {
  const int len = tio::lenstr(name);
  return name.substr(0, static_cast<std::size_t>(len));
}

// Passes over one table line by reading one value from it; false at the
// end of the file.
bool pass_over(tio::Io& io) {
  double dummy = 0.0;
  return io.read_end(kTable, dummy);
}

}  // namespace

int bladeform(tio::Io& io) {
  std::string finp;
  if (io.arg_count() >= 1) {
    finp = io.arg(1);
  } else {
    io.print(kOut, "Enter input file name");
    io.read_line(kIn, finp);
  }
  io.open(kTable, finp, tio::Status::Old);
  const std::string in_name = justified(finp);
  std::string fout;
  io.print(kOut, "Enter output file name");
  io.read_line(kIn, fout);
  io.open(kFile, fout);
  const std::string out_name = justified(fout);

  io.print(kOut, " ");
  io.print(kOut, " BLADEFORM VERSION for TORVA VERSION 6");
  io.print(kOut, "               11-14-2019            ");
  io.print(kOut, " ");

  io.print(kOut, " Enter the file format of the input file: ");
  io.print(kOut, "    \"1\" for Kestrow format: ");
  io.print(kOut, "    \"2\" for limited format (r rbar chord twist): ");
  io.print(kOut, "    \"2\" for limited format (r rbar chord twist t/c): ");
  io.print(kOut, "    \"3\" for Kestrow format + t/c column at end: ");
  io.print(kOut, "    \"4\" for xyz LE, TE format + t/c column at end: ");
  io.print(kOut, "    \"5\" for additional format: ");
  io.print(kOut, "    \"6\" for Kestrow format overwriting chord & 1/4 chord");
  int ifmt = 0;
  io.read(kIn, ifmt);
  while (ifmt < 1 || ifmt > 6) {
    io.print(kOut, " Currently only formats 1 2 3 4 5 and 6 are supported ");
    io.read(kIn, ifmt);
  }

  int kbg = 0;
  bool tc_column = false;
  if (ifmt == 2) {
    io.print(kOut, " Are you providing a t/c column (y/n)?");
    const char k = first_answer_char(io);
    tc_column = k == 'y' || k == 'Y';
  } else {
    io.print(kOut, " Enter the technique for building the blade:");
    io.print(kOut, "   \"0\" sweep and anhedral in plane of rotation");
    io.print(kOut, "        (standard TORVA format) ");
    io.print(kOut, "   \"1\" sweep and anhedral in chordal plane");
    io.print(kOut, "        (standard KESTROW format) ");
    io.read(kIn, kbg);
    // The KBGEOM field of the file holds three columns.
    fieldfit::Check kbg_field;
    kbg_field("KBGEOM", kbg, fieldfit::I(3));
    if (kbg_field.first()) fieldfit::refuse_layout(io, *kbg_field.first(), "the file");
  }
  // Layout 6 is layout 1 whose chord is recomputed from the edges.
  const bool chord_from_edges = ifmt == 6;
  if (ifmt == 6) ifmt = 1;

  double xconv = 1.0, cconv = 1.0, tconv = 1.0, tw75 = 0.0;
  io.write(kOut, "(/,'Do you want to enter conversion factors (y for yes)? ',$)");
  const char kconv = first_answer_char(io);
  const bool convert = kconv == 'y' || kconv == 'Y';
  if (convert) {
    io.print(kOut, " ");
    io.print(kOut, " Enter conversion factor for radius (Def. = 1)");
    io.read(kIn, xconv);
    if (xconv == 0.0) xconv = 1.0;
    io.print(kOut, " ");
    io.print(kOut, " Enter conversion factor for chord (Def. = 1)");
    io.read(kIn, cconv);
    if (cconv == 0.0) cconv = 1.0;
    io.print(kOut, " ");
    io.print(kOut, " Enter conversion factor for twist (Def. = 1)");
    io.read(kIn, tconv);
    if (tconv == 0.0) {
      tconv = 1.0;
    } else if (tconv != 1.0) {
      io.print(kOut, " ");
      io.print(kOut, " Twist at 75% R (degs): ");
      io.read(kIn, tw75);
    }
  }

  // ---- counting and thinning: at most 51 stations, the last line always
  // among them.
  std::string cmnt;
  io.read_line(kTable, cmnt);
  long long nlines = 0;
  while (io.read_line_end(kTable, cmnt)) ++nlines;
  const long long nskip = nlines == 0 ? 0 : (nlines + kMaxStations - 1) / kMaxStations - 1;
  long long nfirst = 1;
  if (nskip > 0) {
    nfirst = nlines % (nskip + 1);
    if (nfirst == 0) nfirst = nskip + 1;
  }
  io.rewind(kTable);
  io.read_line(kTable, cmnt);

  // ---- first passes: the tip x of layout 4 and the tip radius of layout 5.
  bool xyz_tc = false;
  double xtip = 0.0, rlast = 0.0;
  if (ifmt == 4) {
    std::string first;
    int ncol = 0;
    if (io.read_line_end(kTable, first)) ncol = tio::columns(io, first, static_cast<int>(first.size()), false);
    if (ncol != 6 && ncol != 7)
      io.refuse("(' ERROR: the first data line holds ',I0,' values; an xyz LE, TE table needs 6 or 7')", ncol);
    xyz_tc = ncol == 7;
    io.backspace(kTable);
    double p[6] = {};
    while (io.read_end(kTable, std::span<double>(p))) xtip = 0.75 * p[0] + 0.25 * p[3];
    io.rewind(kTable);
    io.read_line(kTable, cmnt);
  } else if (ifmt == 5) {
    double v = 0.0;
    while (io.read_end(kTable, v)) rlast = v;
    io.rewind(kTable);
    io.read_line(kTable, cmnt);
  }

  // ---- the stations
  std::size_t ncols = 7;
  switch (ifmt) {
    case 2: ncols = tc_column ? 5 : 4; break;
    case 3: ncols = 8; break;
    case 4: ncols = xyz_tc ? 7 : 6; break;
    case 5: ncols = 9; break;
    default: break;
  }
  bool more = true;
  for (long long k = 1; k < nfirst && more; ++k) more = pass_over(io);
  io.write(kOut, "('       r           rbar        le          te      ','    chord     anhedral      twist     1/4chord     t/c')");
  std::vector<Station> st;
  double area = 0.0;
  std::vector<double> v(ncols, 0.0);
  while (more && io.read_end(kTable, std::span<double>(v))) {
    Station s;
    switch (ifmt) {
      case 1:
        s.r = v[0], s.rbar = v[1], s.le = v[2], s.te = v[3], s.chord = v[4], s.drop = v[5], s.twist = v[6];
        if (chord_from_edges) s.chord = s.te - s.le;
        s.qtr = 0.75 * s.le + 0.25 * s.te;
        s.tdc = 0.0;
        break;
      case 2:
        s.r = v[0], s.rbar = v[1], s.chord = v[2], s.twist = v[3];
        s.tdc = tc_column ? v[4] : 0.0;
        s.le = -0.25 * s.chord;
        s.te = 0.75 * s.chord;
        s.drop = 0.0;
        s.qtr = 0.0;
        break;
      case 3:
        s.r = v[0], s.rbar = v[1], s.le = v[2], s.te = v[3], s.chord = v[4], s.drop = v[5], s.twist = v[6];
        s.tdc = v[7];
        s.qtr = 0.75 * s.le + 0.25 * s.te;
        break;
      case 4: {
        const double xq = 0.75 * v[0] + 0.25 * v[3];
        const double yq = 0.75 * v[1] + 0.25 * v[4];
        const double zq = 0.75 * v[2] + 0.25 * v[5];
        s.r = xq;
        s.rbar = xq / xtip;
        s.qtr = yq;
        s.drop = zq;
        const double dy = v[4] - v[1];
        const double dz = v[5] - v[2];
        s.chord = std::sqrt(dy * dy + dz * dz);
        s.le = yq - 0.25 * s.chord;
        s.te = yq + 0.75 * s.chord;
        s.twist = dy == 0.0 ? 90.0 : std::atan(dz / dy) * kRtd;
        s.tdc = xyz_tc ? v[6] : 0.0;
        break;
      }
      case 5:
        s.rbar = v[1], s.chord = v[5], s.drop = v[6], s.twist = v[7], s.tdc = v[8];
        s.le = -v[2];
        s.te = -v[3];
        s.qtr = s.le + 0.25 * s.chord;
        s.r = s.rbar * rlast;
        break;
      default: break;
    }
    if (convert) {
      s.r = s.r * xconv;
      s.drop = s.drop * xconv;
      s.le = s.le * cconv;
      s.te = s.te * cconv;
      s.chord = s.chord * cconv;
      s.qtr = s.qtr * cconv;
      s.twist = tw75 + (s.twist - tw75) * tconv;
    }
    io.write(kOut, "(TR1,9F12.5)", s.r, s.rbar, s.le, s.te, s.chord, s.drop, s.twist, s.qtr, s.tdc);
    if (!st.empty()) area = area + 0.5 * (s.chord + st.back().chord) * (s.r - st.back().r);
    st.push_back(s);
    for (long long k = 0; k < nskip && more; ++k) more = pass_over(io);
  }
  const int nst = static_cast<int>(st.size());
  if (nst < 2) io.refuse("(' ERROR: a blade needs at least 2 stations; the table gives ',I0)", nst);
  const double span = st.back().r - st.front().r;
  if (span == 0.0)
    io.refuse("(' ERROR: the first and last stations lie at the same radius; the average chord is undefined')");
  io.write(kOut, "(/,' Average chord = ',F10.5)", area / span);

  // ---- checks; a failed one ends the run before anything is written. A
  // value that is not a number fails the check it meets.
  const Station& tip = st.back();
  if (!(std::fabs(tip.rbar - 1.0) <= kTolTip)) {
    io.print(kOut, " ");
    io.print(kOut, " ERROR: Last rbar value must be 1.0");
    io.print(kOut, "        instead of ", tip.rbar);
    io.stop(1);
  }
  for (int i = 1; i <= nst; ++i) {
    const Station& s = st[static_cast<std::size_t>(i - 1)];
    const double ratio = s.r / tip.r;
    if (!(std::fabs(s.rbar - ratio) <= kTolRatio)) {
      io.print(kOut, " ");
      io.print(kOut, " ERROR: r/rbar mismatch for entry", i);
      io.print(kOut, "        rbar entry is ", s.rbar);
      io.print(kOut, "    computed value is ", ratio);
      io.stop(1);
    }
  }
  for (int k = 1; k < nst; ++k) {
    if (!(st[static_cast<std::size_t>(k - 1)].rbar < st[static_cast<std::size_t>(k)].rbar)) {
      io.print(kOut, " ");
      io.print(kOut, " ERROR: rbar must increase monotonically ");
      io.print(kOut, "        Check entries", k, k + 1);
      io.stop(1);
    }
  }
  for (int i = 1; i <= nst; ++i) {
    const Station& s = st[static_cast<std::size_t>(i - 1)];
    const double q = s.le + 0.25 * s.chord;
    if (!(std::fabs(s.qtr - q) <= kTolQuarter)) {
      io.print(kOut, " ");
      io.print(kOut, " ERROR: chord,qtr,le mismatch for entry", i);
      io.print(kOut, "        chord = ", s.chord);
      io.print(kOut, "        le = ", s.le);
      io.print(kOut, "    1/4 chord = ", s.qtr);
      io.print(kOut, "     le + .25*chord = ", q);
      io.print(kOut, "     1/4 chord should equal le + .25*chord");
      io.stop(1);
    }
  }

  if (nskip >= 1)
    io.write(kOut,
             "(/,'?\?\? There are ',I3,' lines in your input file ?\?\?',/,"
             "'?\?\? Maximum segments in TORVA VERSION 6 is NSEG=50 ?\?\?',/,"
             "'?\?\? Therefore, bladeform has skipped every ',I2,' lines',' starting at line ',I2,' ?\?\?',/,"
             "'?\?\? This yields ',I2,' segments ?\?\?',/)",
             static_cast<int>(std::min<long long>(nlines, INT_MAX)), static_cast<int>(nskip),
             static_cast<int>(nfirst), nst - 1);

  // ---- half wing to full wing, and centring
  io.write(kOut, "(/,' Convert from 1/2-wing to full wing (y/n)? ',$)");
  bool centre = false;
  if (first_answer_char(io) == 'y') {
    const std::size_t n = st.size();
    if (n > 26)
      io.refuse("(/,' ERROR: a half wing of ',I0,' stations cannot be mirrored; the full wing would exceed 51 stations')",
                nst);
    const double rt = st[n - 1].r;
    std::vector<Station> full(2 * n - 1);
    for (std::size_t k = 0; k < n; ++k) {
      full[n - 1 + k] = st[k];
      full[n - 1 + k].r = st[k].r + rt;
    }
    for (std::size_t j = 0; j + 1 < n; ++j) {
      full[j] = full[2 * n - 2 - j];
      full[j].r = 2.0 * rt - full[2 * n - 2 - j].r;
    }
    for (Station& s : full) s.rbar = s.r / (2.0 * rt);
    st = std::move(full);
    io.write(kOut, "(/,' Do you want to center this blade/wing about',/,' the midspan 1/4 chord point (y for yes)? ',$)");
    centre = first_answer_char(io) == 'y';
  }

  // ---- segments, root point and spanwise divisions
  const std::size_t nstations = st.size();
  const int nseg = static_cast<int>(nstations) - 1;
  bladegeom::Blade<double> b;
  b.kbgeom = kbg;
  b.nseg = nseg;
  const Station& root = st.front();
  if (centre) {
    const Station& mid = st[(nstations + 1) / 2 - 1];
    b.cutout = {-(mid.r - root.r), -(mid.qtr - root.qtr), -(mid.drop - root.drop)};
  } else {
    b.cutout = {root.r, root.qtr, root.drop};
  }
  auto angle = [](double rise, double run) {
    const double a = std::atan2(rise, run) * kRtd;
    return std::fabs(a) < kTolAngle ? 0.0 : a;
  };
  for (std::size_t i = 0; i + 1 < nstations; ++i) {
    const Station& a = st[i];
    const Station& c = st[i + 1];
    const double sl = c.r - a.r;
    b.sl.push_back(sl);
    b.twstgd.push_back(c.twist - a.twist);
    b.sweepd.push_back(angle(c.qtr - a.qtr, sl));
    b.anhd.push_back(angle(c.drop - a.drop, sl));
  }
  for (const Station& s : st) {
    b.chord.push_back(s.chord);
    b.thiknd.push_back(s.tdc);
  }
  b.twrd = root.twist;
  // NSPAN: six per segment, more where a segment is short against the
  // span, at most 100; bounded before it becomes an integer.
  double nspan = 6.0 * nseg;
  for (double sl : b.sl)
    if (st.back().r / sl > nspan) nspan = st.back().r / sl;
  b.nspan = nspan >= 100.0 ? 100 : static_cast<int>(nspan);

  // Values beyond double precision would reach the file as infinities.
  bool ok = std::all_of(st.begin(), st.end(), station_finite);
  for (const auto* a : {&b.cutout, &b.sl, &b.twstgd, &b.sweepd, &b.anhd}) ok = ok && all_finite(*a);
  if (!ok) {
    io.print(kOut, " ");
    io.refuse_lines(" ERROR: the station values overflow; no file is written");
  }
  // The simulation reads the file: a value too wide for its field (a
  // twist step of 1e8 degrees) would be written as asterisks.
  if (const auto misfit = bladegeom::bladeform_misfit(b)) fieldfit::refuse_layout(io, *misfit, "the file", true);

  bladegeom::write_bladeform_title(io, kFile, out_name, in_name);
  bladegeom::write_bladeform_records(io, kFile, b);
  io.write(kOut, "(/,/,' Your Blade Geometry Input File resides in   ',A,/)",
           tio::pad(out_name, std::max(kName, out_name.size())));
  return 0;
}
