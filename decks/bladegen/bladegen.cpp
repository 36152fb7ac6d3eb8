// bladegen: a blade geometry input file from a handful of answers.
//
// The output file is opened as soon as its name is known, but nothing is
// written to it until every answer has been given and checked: a refused
// run leaves an earlier file of the same name as it was. All arithmetic is
// in single precision, in the order the values are defined below.
#include "bladegen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "bladegeom.h"
#include "fieldfit.h"
#include "lines.h"

namespace {

constexpr int kIn = 5;
constexpr int kOut = 6;
constexpr int kFile = 10;

// Degrees per radian and the propeller-twist constants, in single precision.
constexpr float kDegrees = 57.295776f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kTwoPiThreeQuarters = 4.712389f;  // 2 pi times 0.75

// The fields of the integer records hold three columns (I3). The first
// value that does not fit its field, if any.
std::optional<fieldfit::Misfit> three_column_misfit(const char* name, int v) {
  fieldfit::Check check;
  check(name, v, fieldfit::I(3));
  return check.first();
}

bool all_finite(const std::vector<float>& v) {
  for (float x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

}  // namespace

int bladegen(tio::Io& io) {
  io.print(kOut);
  io.print(kOut, " BLADEGEN VERSION 4.0 for TORVA VERSION 4.0");
  io.print(kOut, "            VERSION DATE 06-29-09");
  io.print(kOut);

  std::string prefix;
  if (io.arg_count() >= 1) {
    prefix = io.arg(1);
  } else {
    io.write(kOut, "('Enter output file name prefix (no bg.inp) ',$)");
    io.read_line(kIn, prefix);
  }
  // The prefix up to its last non-blank character, then "bg.inp".
  const std::string fname = prefix.substr(0, static_cast<std::size_t>(tio::lenstring(prefix))) + "bg.inp";
  io.open(kFile, fname);

  io.print(kOut);
  io.print(kOut, "------------------------------------------------");
  io.print(kOut, "------------------------------------------------");
  io.print(kOut);

  io.write(kOut, "(/,' There are now two options for building the blade:')");
  io.write(kOut,
           "(/,' The blade is constructed by applying twist -',' then sweep - then anhedral,',/,"
           "' so sweep and anhedral',' are displacements in - and perpendicular to - ',/,"
           "' the plane of rotation respectively (KBGEOM=0).')");
  io.write(kOut,
           "(/,' The blade is constructed by applying sweep -',' then anhedral - then twist,',/,"
           "' so sweep and anhedral',' are displacements parallel and perpendicular to',/,"
           "' the chordal plane (KBGEOM=1).')");
  io.print(kOut);

  int kbgeom = 0;
  io.write(kOut, "('Enter KBGEOM value (0 for prior TORVA default): ',$)");
  io.read(kIn, kbgeom);
  if (const auto misfit = three_column_misfit("KBGEOM", kbgeom)) fieldfit::refuse_layout(io, *misfit, "the file", true);

  int nseg = 0;
  io.print(kOut, "Enter number of blade segments");
  io.read(kIn, nseg);
  if (nseg < 1) io.refuse("(' NSEG = ',I0,': a blade has at least one segment')", nseg);
  if (const auto misfit = three_column_misfit("NSEG", nseg))
    io.refuse("(A,' (at most 999)')", fieldfit::message(*misfit, "the file"));

  float radius = 0.0f;
  io.print(kOut, "Enter blade radius");
  io.read(kIn, radius);
  if (radius == 0.0f) io.refuse("(' A blade radius of 0 leaves r/R undefined')");

  float cutout = 0.0f;
  io.print(kOut, "Enter blade cutout");
  io.read(kIn, cutout);
  if (cutout == radius) io.refuse("(' The cutout equals the radius: the blade has no length')");

  int kch = 0;
  int method = 0;
  float croot = 0.0f, ctip = 0.0f, cmean = 0.0f, taper = 0.0f, rbs = 0.0f, pwr = 0.0f;
  io.print(kOut, "Constant chord (0) or tapered chord (1)... ");
  io.read(kIn, kch);
  if (kch == 0) {
    io.print(kOut, "Enter blade chord");
    io.read(kIn, croot);
  } else {
    for (;;) {
      io.print(kOut, "Method 1: Enter root chord and tip chord");
      io.print(kOut, "Method 2: Enter mean chord and taper ratio");
      io.print(kOut, "Enter method: Method 1 (1) or Method 2 (2)");
      io.read(kIn, method);
      if (method == 1) {
        io.print(kOut, "Enter root chord and tip chord");
        io.read(kIn, croot, ctip);
        break;
      }
      if (method == 2) {
        io.print(kOut, "Enter mean chord and taper ratio");
        io.read(kIn, cmean, taper);
        if (cmean == 0.0f) io.refuse("(' A mean chord of 0 leaves the chord scaling undefined')");
        if (taper == -1.0f) io.refuse("(' A taper ratio of -1 leaves the root chord undefined')");
        croot = 2.0f * cmean / (taper + 1.0f);
        ctip = taper * croot;
        break;
      }
      io.print(kOut, "Try again");
    }
    io.print(kOut, "Taper begins at rbar = ");
    io.read(kIn, rbs);
    io.print(kOut, "Linear taper (1), Quadratic (2), Other (enter power)");
    io.read(kIn, pwr);
  }

  int ktw = 0;
  float ttot = 0.0f, pitch = 0.0f;
  io.print(kOut, "Rotor twist (0) or propeller twist (1)... ");
  io.read(kIn, ktw);
  if (ktw == 0) {
    io.print(kOut, "Enter total blade twist (- for washout)");
    io.read(kIn, ttot);
  } else {
    if (cutout == 0.0f) io.refuse_lines("You cannot have a zero cutout prop");
    io.print(kOut, "Enter pitch (p) for prop twist tan(theta)=p/2*pi*rbar");
    io.print(kOut, "  Note, that is rbar in the denominator, not r");
    io.print(kOut, "  If your p is in units of length, divide by radius");
    io.read(kIn, pitch);
  }

  float toc = 0.0f;
  io.print(kOut, "Enter blade thickness / chord");
  io.read(kIn, toc);
  int nspan = 0;
  io.print(kOut, "Enter number of spanwise divisions");
  io.read(kIn, nspan);
  if (const auto misfit = three_column_misfit("NSPAN", nspan)) fieldfit::refuse_layout(io, *misfit, "the file");

  // ---- the blade
  const auto stations = static_cast<std::size_t>(nseg) + 1;
  const float fnseg = static_cast<float>(nseg);
  const float sl = (radius - cutout) / fnseg;
  auto rbar_of = [&](int k) { return (cutout + static_cast<float>(k) * sl) / radius; };

  std::vector<float> chord(stations, croot);
  if (kch != 0 && rbs < 1.0f) {
    // Beyond r/R = RBS the chord falls from the root chord towards the tip
    // chord with the given power; a taper that starts at the tip or beyond
    // leaves the root chord everywhere.
    for (int k = 0; k <= nseg; ++k) {
      const float rbar = rbar_of(k);
      if (rbar > rbs)
        chord[static_cast<std::size_t>(k)] = croot - (croot - ctip) * std::pow((rbar - rbs) / (1.0f - rbs), pwr);
    }
  }
  // The trapezoid sum of the chords over the stations.
  auto trapezoid = [&] {
    float s = 0.5f * (chord.front() + chord.back());
    for (std::size_t k = 1; k + 1 < stations; ++k) s = s + chord[k];
    return s;
  };
  if (kch != 0 && method == 2) {
    const float cavg = trapezoid() * sl / (radius - cutout);
    const float scale = cmean / cavg;
    for (float& c : chord) c = c * scale;
  }
  const float cavg = trapezoid() / fnseg;

  float twrd = 0.0f;
  std::vector<float> dtwist(static_cast<std::size_t>(nseg));
  std::vector<float> twprop;
  if (ktw == 0) {
    twrd = cutout * (ttot / radius) - 0.75f * ttot;
    const float d = (ttot / radius) * (radius - cutout) / fnseg;
    for (float& t : dtwist) t = d;
  } else {
    // Propeller twist: tan(theta) = PITCH / (2 pi r/R), measured from its
    // value at r/R = 0.75.
    twprop.assign(stations, 0.0f);
    const float t75 = std::atan(pitch / kTwoPiThreeQuarters) * kDegrees;
    twprop[0] = std::atan(pitch / (cutout * kTwoPi / radius)) * kDegrees - t75;
    for (int k = 1; k <= nseg; ++k) {
      const auto i = static_cast<std::size_t>(k);
      twprop[i] = std::atan(pitch / (kTwoPi * (cutout + static_cast<float>(k) * sl) / radius)) * kDegrees - t75;
      dtwist[i - 1] = twprop[i] - twprop[i - 1];
    }
    twrd = twprop[0];
  }

  bladegeom::Blade<float> b;
  b.kbgeom = kbgeom;
  b.nseg = nseg;
  b.cutout = {cutout};
  b.sl.assign(static_cast<std::size_t>(nseg), sl);
  b.chord = chord;
  b.sweepd.assign(static_cast<std::size_t>(nseg), 0.0f);
  b.twrd = twrd;
  b.twstgd = dtwist;
  b.anhd.assign(static_cast<std::size_t>(nseg), 0.0f);
  b.thiknd.assign(stations, toc);
  b.nspan = nspan;

  // Extreme answers can overflow (a huge power, a chord scaling by a mean
  // of nearly zero); such a blade is refused rather than written.
  if (!std::isfinite(sl) || !std::isfinite(twrd) || !std::isfinite(toc) || !std::isfinite(cutout) ||
      !all_finite(chord) || !all_finite(dtwist))
    io.refuse("(' The answers give a blade value that is not a finite number: no file is written')");

  bladegeom::write_bladegen_title(io, kFile, fname);
  bladegeom::write_bladegen_records(io, kFile, b);

  if (nseg > 30) {
    io.print(kOut, "??? NSEG > 30 ???");
    io.print(kOut, "??? Increase values in FORMAT STATEMENT 1020 ???");
    io.print(kOut, "??? formats " + std::to_string(nseg) + "G12.4 ???");
    io.stop();
  }

  io.write(kOut, "(/,/,' Your Blade Geometry Input File resides in   ',A,/)",
           tio::pad(fname, std::max<std::size_t>(72, fname.size())));
  if (ktw == 1) {
    io.print(kOut, "Here is the propeller twist for plotting: ");
    io.print(kOut, "    r/R      pitch");
    for (int k = 0; k <= nseg; ++k) io.write(kOut, "(2F10.5)", rbar_of(k), twprop[static_cast<std::size_t>(k)]);
  }
  if (kch > 0) {
    io.print(kOut, "Here is the blade chord for plotting: ");
    io.print(kOut, "    r/R      chord");
    for (int k = 0; k <= nseg; ++k)
      io.write(kOut, "(2F10.5)", (static_cast<float>(k) * (radius - cutout) / fnseg + cutout) / radius,
               chord[static_cast<std::size_t>(k)]);
    io.write(kOut, "(/,' The average chord is: ',F10.5)", cavg);
  }
  return 0;
}
