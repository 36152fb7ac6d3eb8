// modegen: asks how the blade is attached and what it is like, computes the
// shapes of its simple analytical modes at 51 stations and, when no
// cross-section input file is supplied, its flap inertia, generalized
// masses and frequencies; writes the blade dynamics input file and its
// information file.
//
// Answers outside the values offered, and values that would leave a
// formula without a result (a hinge offset of 1, a radius of 0), are asked
// again. The blade dynamics input file is opened before the first question
// but written only when every answer is in and every value is known to be
// finite and to fit its field, so that a refused run leaves an earlier file
// as it was.
#include "modegen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bdfile.h"
#include "fieldfit.h"
#include "tio.h"

namespace {

constexpr int kAnswers = 5;
constexpr int kTerminal = 6;
constexpr int kDeck = 10;  // <base>bd.inp
constexpr int kInfo = 11;  // <base>bd.info

constexpr float kDegToRad = 0.017453292f;
// Names are shown in a field of this width (wider when longer).
constexpr std::size_t kNameField = 72;

using bdfile::kStations;

// ------------------------------------------------------------ answers

int ask_int(tio::Io& io, tio::Layout prompt, int low, int high, const char* message) {
  for (;;) {
    io.write(kTerminal, prompt);
    int v = 0;
    io.read(kAnswers, v);
    if (v >= low && v <= high) return v;
    io.print(kTerminal, message);
  }
}

float ask_real(tio::Io& io, tio::Layout prompt) {
  io.write(kTerminal, prompt);
  float v = 0.0f;
  io.read(kAnswers, v);
  return v;
}

float ask_positive(tio::Io& io, tio::Layout prompt) {
  for (;;) {
    const float v = ask_real(io, prompt);
    if (v > 0.0f) return v;
    io.print(kTerminal, " ??? The value must be greater than 0 ???");
  }
}

float ask_hinge(tio::Io& io, tio::Layout prompt) {
  for (;;) {
    const float v = ask_real(io, prompt);
    if (v >= 0.0f && v < 1.0f) return v;
    io.print(kTerminal, " ??? The offset must be 0 or more and below 1 ???");
  }
}

constexpr tio::Layout kOmegaPrompt = "(' Enter the rotor rotation rate OMEGA (rad/sec): ',$)";

struct Answers {
  int istrm = 0;
  int iart = 0;
  float hinge = 0.0f;
  float kbeta = 0.0f;  // per radian
  float omega = 0.0f;
  bool omega_asked = false;
  float precone = 0.0f;
  float r = 0.0f;
  int irigid = 0;
  int ishape = 1;
  int nmdlag = 0;
  int nmdtor = 0;
  int ittype = 0;
  float tfreq = 0.0f, tgmass = 0.0f;
  float delta3 = 0.0f;
  float c = 0.0f, rho = 0.0f, lockno = 0.0f, tlockno = 0.0f;
  float gj = 0.0f;
};

// ------------------------------------------------------------- shapes

// The modes and their shapes at the 51 stations.
void make_shapes(const Answers& a, bdfile::Deck& d) {
  const float efac = 1.0f / (1.0f - a.hinge);
  const float tpre = std::tan(a.precone * kDegToRad);
  const float delta = a.delta3 * kDegToRad;
  const float td3 = delta == 0.0f ? 0.0f : -std::tan(delta);

  std::array<float, kStations> eta{};
  for (int i = 0; i < kStations; ++i) {
    const float r = static_cast<float>(i) / 50.0f;
    d.rbars[static_cast<std::size_t>(i)] = r;
    eta[static_cast<std::size_t>(i)] = (r - a.hinge) * efac;
  }

  bdfile::Mode flap;
  flap.kind = bdfile::ModeKind::RigidFlap;
  for (std::size_t i = 0; i < kStations; ++i) {
    const float e = eta[i];
    flap.shape[2][i] = e >= 0.0f ? a.r * e : 0.0f;
    flap.shape[4][i] = e >= 0.0f ? efac : 0.0f;
    flap.shape[3][i] = td3;
  }
  d.modes.push_back(flap);

  if (d.nmdflp == 2) {
    bdfile::Mode bend;
    bend.kind = bdfile::ModeKind::ElasticFlap;
    for (std::size_t i = 0; i < kStations; ++i) {
      const float e = eta[i];
      float w = 0.0f, slope = 0.0f;
      if (e >= 0.0f) {
        if (a.ishape == 1) {
          w = (4.0f * e - 3.0f) * e * a.r;
          slope = (8.0f * e - 3.0f) * efac;
        } else {
          w = (e - 1.0471976f * std::sin(3.1415927f * e)) * a.r;
          slope = (1.0f - 3.2898684f * std::cos(3.1415927f * e)) * efac;
        }
      }
      bend.shape[2][i] = w;
      bend.shape[4][i] = slope;
      bend.shape[0][i] = -(tpre * w);
    }
    d.modes.push_back(bend);
  }

  if (a.nmdlag != 0) {
    bdfile::Mode lag;
    lag.kind = bdfile::ModeKind::RigidLag;
    for (std::size_t i = 0; i < kStations; ++i) {
      lag.shape[1][i] = a.r * eta[i];
      lag.shape[5][i] = eta[i] != 0.0f ? efac : 0.0f;
    }
    d.modes.push_back(lag);
  }

  if (a.nmdtor != 0) {
    bdfile::Mode tor;
    tor.kind = a.ittype == 0   ? bdfile::ModeKind::RigidTorsion
               : a.ittype == 1 ? bdfile::ModeKind::LinearTorsion
                               : bdfile::ModeKind::SinTorsion;
    for (std::size_t i = 0; i < kStations; ++i) {
      const float e = eta[i];
      float v = 0.0f;
      if (e > 0.0f) v = a.ittype == 0 ? 1.0f : a.ittype == 1 ? e : std::sin(1.5707964f * e);
      tor.shape[3][i] = v;
    }
    d.modes.push_back(tor);
  }
}

bool finite(float x) { return std::isfinite(x); }

// Every value that goes into a file is finite: the shapes only when the
// deck carries them (not with a cross-section file).
bool all_finite(const bdfile::Deck& d, const bdfile::Info& info) {
  if (d.istrm == 0)
    for (const auto& m : d.modes)
      for (const auto& c : m.shape)
        if (!std::all_of(c.begin(), c.end(), finite)) return false;
  for (const auto& b : info.modes)
    if (!finite(b.freq) || !finite(b.gmass)) return false;
  for (float x : {info.radius, info.chord, info.density, info.hinge, info.precone, info.delta3, info.kbeta,
                  info.omega, info.lockno, info.tlockno, info.ibeta})
    if (!finite(x)) return false;
  return true;
}

}  // namespace

int modegen(tio::Io& io) {
  // The base name: the first argument; without one (a blank one counts as
  // none), "temp".
  std::string base(tio::trim_right(io.arg(1)));
  if (base.empty()) {
    io.print(kTerminal, "usage: modegen outfile  creates outfilebd.inp");
    io.print(kTerminal, "       outfile is being set to temp");
    base = "temp";
  }
  bdfile::Deck d;
  d.name = base + "bd.inp";
  io.open(kDeck, d.name);

  Answers a;
  io.write(kTerminal,
           "(/,' Modegen for TORVA VERSION 6.2 (6-20-2017): ',/,/,'Are you supplying a Blade Cross Section Input',"
           "' File (1 for yes)? ',$)");
  int supplied = 0;
  io.read(kAnswers, supplied);
  a.istrm = supplied == 1 ? 2 : 0;

  a.iart = ask_int(io,
                   "(' Is this a cantilevered (fixed root) rotor (0) ',/,'     or an articulated (hinged) rotor (1) ',/,"
                   "'     or a gimballed rotor (2) ',/,'     or a teetering rotor (3)? ',$)",
                   0, 3, " ??? Enter 0, 1, 2 or 3 ???");
  if (a.istrm == 0 && a.iart > 1)
    io.refuse_lines(" ??? You can only use modegen for gimballed ???", " ??? or teetering rotor if you are providing   ???",
                    " ??? blade cross section input file information ??");

  float stiffness = 0.0f;
  if (a.iart == 0) {
    a.hinge = ask_hinge(io, "(' Enter effective HINGE/R for frequency calc. of ','hingeless rotor: ',$)");
    stiffness = ask_real(io, "(' Enter effective flap spring stiffness,',' K-beta (ft-lb/deg or N-m/deg): ',$)");
  } else if (a.iart == 1) {
    a.hinge = ask_hinge(io, "(' Enter the hinge offset (normalized by RADIUS): ',$)");
    stiffness = ask_real(io, "(' Enter the flap hinge spring stiffness,',' K-beta (ft-lb/deg or N-m/deg): ',$)");
  } else {
    stiffness = ask_real(io, "(' Enter hub spring moment stiffness,',' K-beta (ft-lb/deg or N-m/deg): ',$)");
  }
  a.kbeta = stiffness / kDegToRad;

  if (a.iart >= 2 || a.kbeta != 0.0f) {
    a.omega = ask_positive(io, kOmegaPrompt);
    a.omega_asked = true;
    if (a.iart == 2) {
      int blades = 0;
      io.write(kTerminal, "(' Enter the number of blades: ',$)");
      io.read(kAnswers, blades);
    }
  }

  a.precone = ask_real(io, "(' Enter precone angle (degs): ',$)");
  a.r = ask_positive(io, "(TR1,'Enter the radius (ft or m): ',$)");
  a.irigid = ask_int(io, "(TR1,'Rigid blade (0=no, 1=yes): ',$)", 0, 1, " ??? Enter 0 or 1 ???");

  if (a.irigid == 0) {
    a.ishape = ask_int(io,
                       "(TR1,'Choose your 2nd flap modeshape: ',/,'  Enter 1 for 4r^2 - 3r',/,"
                       "'  Enter 2 for r - (PI/3)sin(PI*r): ',/,'The second choice satisfies no moments at root and tip: ',$)",
                       1, 2, " ??? Enter 1 or 2 ???");
    if (a.ishape == 2) {
      io.print(kTerminal, " Warning - GMASS for modeshape 2 is still being ");
      io.print(kTerminal, "           calculated based on 4r^2 - 3r        ");
    }
  }

  if (a.iart == 3)
    io.write(kTerminal, "(TR1,'No lag mode for teetering rotors')");
  else
    a.nmdlag = ask_int(io, "(TR1,'Add a lag mode? (0=no, 1=yes): ',$)", 0, 1, " ??? Enter 0 or 1 ???");

  if (a.irigid == 0) {
    a.nmdtor = ask_int(io, "(TR1,'Add a torsion mode? (0=no, 1=yes): ',$)", 0, 1, " ??? Enter 0 or 1 ???");
    if (a.nmdtor != 0) {
      io.print(kTerminal, " This is VERY KLUGEY 7/23/97 ");
      a.ittype = ask_int(io,
                         "(TR1,'Enter (0) for a rigid torsion mode ',/,TR1,'  and (1) for a linear torsion mode: ',/,"
                         "TR1,'  and (2) for a sine(r/R) torsion mode: ',$)",
                         0, 2, " ??? Enter 0, 1 or 2 ???");
      io.write(kTerminal, "(' Enter torsion mode frequency and gmass (-1,-1)',' for defaults: ',$)");
      io.read(kAnswers, a.tfreq, a.tgmass);
    }
  }

  a.delta3 = ask_real(io, "(TR1,'Enter DELTA 3 value (degs)',/,TR1,' (15 for XV-15, 29.5 for XV-15 in tunnel): ',$)");

  d.istrm = a.istrm;
  d.iart = a.iart == 3 ? 2 : a.iart;
  d.hinge = a.hinge;
  d.precone = a.precone;
  d.rigid = a.irigid == 1;
  d.nmdflp = d.rigid ? 1 : 2;
  d.nmdlag = a.nmdlag;
  d.nmdtor = a.nmdtor;
  make_shapes(a, d);
  const int nmode = static_cast<int>(d.modes.size());

  float ibeta = 0.0f;
  std::vector<bdfile::Block> blocks(static_cast<std::size_t>(nmode));  // zero with a cross-section file
  if (a.istrm == 0) {
    a.c = ask_positive(io, "(' Enter the average blade chord (ft or m): ',$)");
    a.rho = ask_positive(io, "(' Enter the air density (slug/ft^3 or kg/m^3): ',$)");
    if (a.iart == 0)
      a.lockno = ask_positive(io,
                              "(' Enter the Lock number based on TWOPI lift curve slope',/,"
                              "'  (typically between 5 and 7 for hingeless): ',$)");
    else
      a.lockno = ask_positive(io,
                              "(' Enter the Lock number based on TWOPI lift curve slope',/,"
                              "'  (typically between 8 and 10 for hinged rotors): ',$)");
    // The torsion Lock number sizes the torsion mass of a default torsion
    // mode of any type, as well as the linear and sine modes.
    const bool default_torsion = a.nmdtor == 1 && a.tfreq == -1.0f;
    if (a.ittype == 1 || a.ittype == 2 || default_torsion)
      a.tlockno = ask_positive(io,
                               "(' Enter the torsion Lock number: RHO*A*C^3*R^2/(4*ITHETA)',/,"
                               "' (10.0 for HART model rotor): ',$)");

    // Flap inertia, generalized masses and frequencies.
    const float r = a.r;
    ibeta = 6.2831855f * (r * r);
    ibeta = ibeta * (r * r);
    ibeta = ibeta * a.rho;
    ibeta = ibeta * a.c;
    ibeta = ibeta / a.lockno;
    const float delta = a.delta3 * kDegToRad;
    float gmass1 = ibeta;
    if (delta > 0.0f) {
      const float t = std::tan(delta) * a.c / r;
      gmass1 = ibeta * (0.4375f * t * t + 1.0f);
    }
    const float gmass2 = 3.0f * gmass1 / 5.0f;
    const float e = a.hinge;
    float freq1 = 0.0f;
    if (a.kbeta == 0.0f) {
      freq1 = std::sqrt(1.0f + 1.5f * e / (1.0f - e));
    } else {
      const float x = a.kbeta / (ibeta * (1.0f - e) * a.omega * a.omega);
      const float square = (1.0f + 1.5f * e / (1.0f - e)) + x;
      // A negative stiffness can outweigh the centrifugal stiffening.
      if (square < 0.0f)
        io.refuse_lines(" ??? The spring stiffness leaves the flap frequency without a value ???",
                        " ??? Nothing has been written ???");
      freq1 = std::sqrt(square);
    }
    const float freq2 = 2.6f * freq1;

    std::size_t n = 0;
    blocks[n++] = {freq1, gmass1};
    if (d.nmdflp == 2) blocks[n++] = {freq2, gmass2};
    if (a.nmdlag == 1) blocks[n++] = {std::sqrt(1.5f * e / (1.0f - e)), gmass1};
    if (a.nmdtor == 1) {
      if (default_torsion) {
        const float itheta = 1.5707964f * r * r * a.rho * a.c * a.c * a.c / a.tlockno;
        a.tgmass = 0.5f * itheta;
        for (;;) {
          a.gj = ask_real(io, "(' Enter GJ in lbf-ft^2 (-1 if you do not know it): ',$)");
          if (a.gj >= 0.0f || a.gj == -1.0f) break;
          io.print(kTerminal, " ??? GJ must be 0 or more, or -1 ???");
        }
        if (a.gj == -1.0f) {
          a.tfreq = ask_real(io, "(' Enter the torsion mode frequency/OMEGA: ',$)");
        } else {
          if (!a.omega_asked) {
            a.omega = ask_positive(io, kOmegaPrompt);
            a.omega_asked = true;
          }
          a.tfreq = 1.5707964f * std::sqrt(a.gj / (r * itheta)) / a.omega;
        }
      }
      blocks[n++] = {a.tfreq, a.tgmass};
    }
    d.blocks = blocks;
  }

  bdfile::Info info;
  info.name = base + "bd.info";
  info.radius = a.r;
  info.chord = a.c;
  info.density = a.rho;
  info.hinge = a.hinge;
  info.precone = a.precone;
  info.delta3 = a.delta3 * kDegToRad / kDegToRad;
  info.kbeta = a.kbeta * kDegToRad;
  info.with_rate = a.iart >= 2 || a.kbeta != 0.0f;
  info.omega = a.omega;
  info.lockno = a.lockno;
  info.tlockno = a.tlockno;
  info.ibeta = ibeta;
  info.modes = blocks;

  if (!all_finite(d, info))
    io.refuse_lines(" ??? These answers make values too large for single precision ???",
                    " ??? Nothing has been written ???");

  // The simulation reads the deck: a value too wide for its field (the
  // shapes of a blade whose radius is 999999999) would be written as
  // asterisks. The information file is a listing for the user (below).
  if (const auto misfit = bdfile::deck_misfit(d)) fieldfit::refuse_layout(io, *misfit, d.name, true);

  bdfile::write_deck(io, kDeck, d);
  io.write(kTerminal,
           "(/,/,' Your Blade Dynamics Input File resides in   ',A,/,'   Check the modeshapes for format errors.',/)",
           tio::pad(d.name, std::max(kNameField, d.name.size())));
  io.close(kDeck);
  io.write(kTerminal, "(' Information about supplied inputs resides in  ',A,/)",
           tio::pad(info.name, std::max(kNameField, info.name.size())));
  io.open(kInfo, info.name);
  // The information file is read by people: a value wider than its field
  // (the I-beta of a large rotor in MKS units) shows as asterisks there.
  io.listing(kInfo);
  bdfile::write_info(io, kInfo, info);
  io.close(kInfo);
  return 0;
}
