// sectgen: reads a whole cross-section input file, then on request gives it
// a linear twist through zero at 0.75 r/R, scales it from its blade to one
// of other radius, chord and thickness, and converts its units; writes the
// result as <base>cs.inp and the plot table <base>cs.inp.dat.
//
// The output is opened before the first question, but nothing is written
// to it until the input has been read whole and every check has passed, so
// the input may be the output file itself (rescaling in place) and a run
// that fails leaves an earlier output as it was.
#include "sectgen.h"

#include <cmath>
#include <string>

#include "csfile.h"
#include "tio.h"

namespace {

constexpr int kAnswers = 5;
constexpr int kTerminal = 6;
constexpr int kOutput = 10;  // <base>cs.inp
constexpr int kInput = 11;   // the file to read
constexpr int kPlot = 12;    // <base>cs.inp.dat

// English to MKS factors: mass per length, stiffnesses, torsional inertia.
constexpr float kMassFactor = 47.88f;
constexpr float kStiffnessFactor = 0.4132f;
constexpr float kInertiaFactor = 4.4482512f;

using csfile::Sections;

// A real answer greater than 0; others are asked again.
float ask_positive(tio::Io& io, tio::Layout prompt) {
  for (;;) {
    io.write(kTerminal, prompt);
    float x = 0.0f;
    io.read(kAnswers, x);
    if (x > 0.0f) return x;
    io.print(kTerminal, " ??? The value must be greater than 0 ???");
  }
}

struct Scaling {
  float rratio = 1.0f, cratio = 1.0f, tratio = 1.0f, r2 = 1.0f;
};

void scale(tio::Io& io, Sections& s, const Scaling& f) {
  const float t = f.tratio * f.cratio;
  const float a = f.cratio * t;
  const float b = f.cratio / f.rratio;
  for (std::size_t i = 0; i < static_cast<std::size_t>(s.n); ++i) {
    s[csfile::kMass][i] *= a;
    s[csfile::kXi][i] *= b;
    s[csfile::kXc][i] *= b;
    s[csfile::kEizz][i] *= (t * t) * a;
    s[csfile::kEixx][i] *= (f.cratio * a) * f.cratio;
    s[csfile::kItheta][i] *= a * a;
    s[csfile::kGj][i] *= a * a;
    // KP2 = ITHETA / (MASS R2^2) has no value where the mass is 0: the
    // station keeps the KP2 it had.
    if (s[csfile::kMass][i] == 0.0f) {
      io.write(kTerminal, "(' ??? MASS is 0 at station ',I3,': its KP2 is kept ??\?')", static_cast<int>(i) + 1);
      continue;
    }
    s[csfile::kKp2][i] = s[csfile::kItheta][i] / s[csfile::kMass][i] / f.r2 / f.r2;
  }
}

void convert(Sections& s, int iconvert) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(s.n); ++i) {
    if (iconvert == 1) {
      s[csfile::kMass][i] *= kMassFactor;
      s[csfile::kEizz][i] *= kStiffnessFactor;
      s[csfile::kEixx][i] *= kStiffnessFactor;
      s[csfile::kGj][i] *= kStiffnessFactor;
      s[csfile::kItheta][i] *= kInertiaFactor;
    } else if (iconvert == 2) {
      s[csfile::kMass][i] /= kMassFactor;
      s[csfile::kEizz][i] /= kStiffnessFactor;
      s[csfile::kEixx][i] /= kStiffnessFactor;
      s[csfile::kGj][i] /= kStiffnessFactor;
      s[csfile::kItheta][i] /= kInertiaFactor;
    }
  }
}

bool all_finite(const Sections& s) {
  for (const auto& a : s.v)
    for (float x : a)
      if (!std::isfinite(x)) return false;
  return true;
}

}  // namespace

int sectgen(tio::Io& io) {
  // The base name: the first argument; without one (a blank one counts as
  // none), "temp".
  std::string base(tio::trim_right(io.arg(1)));
  if (base.empty()) {
    io.print(kTerminal, "usage: sectgen outfile  creates outfilecs.inp");
    io.print(kTerminal, "       outfile is being set to temp");
    base = "temp";
  }
  const std::string out_name = base + "cs.inp";
  const std::string plot_name = out_name + ".dat";
  io.open(kOutput, out_name);

  int yes = 0;
  for (;;) {
    io.write(kTerminal, "(/,' Would you like to read in an existing CS file',' (1 for yes)? ',$)");
    io.read(kAnswers, yes);
    if (yes == 1) break;
    io.print(kTerminal, " Yes is the only current option. ");
  }

  io.write(kTerminal, "(' Enter the name of the file to read: ',$)");
  std::string answer;
  io.read_line(kAnswers, answer);
  // The name is the whole answer line; a blank one names no file.
  const std::string in_name(tio::trim_right(answer));
  if (in_name.empty() || !io.open_checked(kInput, in_name)) {
    io.print(kTerminal, "Input file not found");
    io.stop(1);
  }
  Sections s;
  if (!csfile::read_file(io, kInput, s)) csfile::refuse_count(io, s.n);
  io.close(kInput);

  int twist = 0;
  float washout = 0.0f;
  io.write(kTerminal, "(' Would you like to change the twist',' distribution (1 for yes): ',$)");
  io.read(kAnswers, twist);
  if (twist == 1) {
    io.write(kTerminal, "(' Enter washout (degs).  Code will assign',' zero twist at .75R: ',$)");
    io.read(kAnswers, washout);
  }

  int scaling = 0;
  Scaling f;
  io.write(kTerminal, "('Would you like to apply scaling factors (1 for yes): ',$)");
  io.read(kAnswers, scaling);
  if (scaling == 1) {
    f.rratio = ask_positive(io, "(' Enter the radial scale factor (R2/R1): ',$)");
    f.cratio = ask_positive(io, "(' Enter the chord scale factor (C2/C1): ',$)");
    f.tratio = ask_positive(io, "(' Enter the t/c scale factor ({t/c}1/{t/c}2): ',$)");
    f.r2 = ask_positive(io, "(' Enter the radius of the new blade (R2): ',$)");
  }

  int iconvert = 0;
  for (;;) {
    io.write(kTerminal,
             "('Keep in current units (Enter 0)',/,'Convert English to MKS (Enter 1)',/,"
             "'Convert MKS to English (Enter 2): ',$)");
    io.read(kAnswers, iconvert);
    if (iconvert >= 0 && iconvert <= 2) break;
    io.print(kTerminal, "Illegal value of iconvert - try again: ");
  }

  if (twist == 1)
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.n); ++i)
      s[csfile::kTwisti][i] = (s[csfile::kRi][i] - 0.75f) * washout;
  if (scaling == 1) scale(io, s, f);
  convert(s, iconvert);
  if (!all_finite(s))
    io.refuse_lines(" ??? The scaled or converted values are too large for single precision ???",
                    " ??? Nothing has been written ???");

  csfile::write_sectgen(io, kOutput, s);
  io.close(kOutput);
  io.open(kPlot, plot_name);
  csfile::write_plot_table(io, kPlot, s);
  io.close(kPlot);

  io.print(kTerminal, "Output file ", out_name, " has been created.");
  io.print(kTerminal, " See file ", plot_name, " for plotting.");
  return 0;
}
