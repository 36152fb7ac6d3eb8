/*
 * Builds a rotor's shaft orientation matrix from its tilt angles, and writes every Flx value as a
 * labelled text dump. The dump's order is fixed: scalars first, then per-rotor arrays cut to
 * NRTSIM members, one THBSIM block per rotor, then per-aircraft arrays cut to NACSIM members, and
 * the time values last. The helpers flatten vectors and matrix rows into one float list, so a
 * single formatted write can take all the members of a line.
 */
#include "flx.h"

#include <cmath>
#include <span>
#include <vector>

#include "tio.h"

namespace flx {

namespace {
// Degrees-to-radians factor in float. The shaft tests build their expected matrices with the same
// literal, so the results compare exactly.
constexpr float kDegToRad = 0.017453292f;

// The first `n` members of a per-rotor or per-aircraft array.
template <class T, std::size_t N>
std::span<const T> first(const std::array<T, N>& a, int n) {
  // Needs 0 <= n <= N. The span views the array's storage rather than copying it.
  return std::span<const T>(a.data(), static_cast<std::size_t>(n));
}

// Triples of the first `n` rotors or aircraft, one after another.
template <std::size_t N>
std::vector<float> triples(const std::array<Vec3, N>& a, int n) {
  std::vector<float> v;
  // Appends three floats per member. For n = 2 this gives x0, y0, z0, x1, y1, z1.
  for (int k = 0; k < n; ++k) v.insert(v.end(), a[k].begin(), a[k].end());
  return v;
}

// Row `r` of each of the first `n` matrices, one after another.
template <std::size_t N>
std::vector<float> rows(const std::array<Mat3, N>& a, int r, int n) {
  std::vector<float> v;
  // For r = 0 and n = 2 this gives m0[0][0..2] followed by m1[0][0..2].
  for (int k = 0; k < n; ++k) v.insert(v.end(), a[k][r].begin(), a[k][r].end());
  return v;
}
}  // namespace

Mat3 shaft_matrix(int isframe, float alpha, const Vec3& xtilt, int itilt) {
  float t1 = xtilt[0] * kDegToRad;
  float t2 = xtilt[1] * kDegToRad;
  // In frame mode 0 the tilts are not used at all: the shaft turns only by ALPHA, about the second
  // axis.
  if (isframe == 0) {
    t1 = 0.0f;
    t2 = alpha * kDegToRad;
  }
  const float s1 = std::sin(t1), c1 = std::cos(t1);
  const float s2 = std::sin(t2), c2 = std::cos(t2);
  // ITILT 0 and 1 share one rotation order, and every other value takes the second form. When t1
  // is 0, both forms reduce to {c2,0,-s2},{0,1,0},{s2,0,c2}.
  if (itilt == 0 || itilt == 1)
    return Mat3{{{c2, s1 * s2, -c1 * s2}, {0.0f, c1, s1}, {s2, -s1 * c2, c1 * c2}}};
  return Mat3{{{c2, 0.0f, -s2}, {s1 * s2, c1, s1 * c2}, {c1 * s2, -s1, c1 * c2}}};
}

void torvadebug(tio::Io& io, int u, const Flx& f) {
  const int n = f.nrtsim;
  const int a = f.nacsim;
  io.write(u, "('-------------------------------',/,'   FLX.INC CONTENTS (BEGIN):   ',/,"
              "'-------------------------------',/)");
  io.write(u,
           "('KBLIND =',I6,/,'KGMSIM =',I6,/,'KLSSIM =',I6,/,'KTRSIM =',I6,/,'KUPDGAM =',I5,/,"
           "'KC2SIM =',I6,/,'KC2LEV =',I6,/,'NUPSIM =',I6,/,'NRTSIM = ',I5,/,'NTSIM = ',I6,/,"
           "'NACSIM = ',I5,/,'NOUTSIM = ',I4,/,'KUNITSIM = ',I3,/,'KSHIPSIM = ',I3)",
           f.kblind, f.kgmsim, f.klssim, f.ktrsim, f.kupdgam, f.kc2sim, f.kc2lev, f.nupsim, f.nrtsim, f.ntsim,
           f.nacsim, f.noutsim, f.kunitsim, f.kshipsim);
  io.write(u, "('KACRSIM = ',30I4)", first(f.kacrsim, n));
  // The first rotor's value takes five columns and the rest take four.
  io.write(u, "('KFWSIM = ',I5,30I4)", first(f.kfwsim, n));
  io.write(u, "('KROTSIM = ',30I4)", first(f.krotsim, n));
  io.write(u, "('NBLSIM = ',I5,30I4)", first(f.nblsim, n));
  // Each line holds 20 values. The TR edit indents the continuation lines under the first value,
  // so more than 20 rotors go on over a second line.
  io.write(u, "(/,'RADSIM = ',20F8.3,/,4(TR9,20F8.3,/))", first(f.radsim, n));
  io.write(u, "('CUTSIM = ',20F8.3,/,4(TR9,20F8.3,/))", first(f.cutsim, n));
  io.write(u, "('CHDAVSIM = ',20F8.3,/,4(TR11,20F8.3,/))", first(f.chdavsim, n));
  io.write(u, "('TH1SIM = ',20F8.3,/,4(TR11,20F8.3,/))", first(f.th1sim, n));
  io.write(u, "('OMG100 = ',20F8.3,/,4(TR9,20F8.3,/))", first(f.omg100, n));
  io.write(u, "('OMGSIM = ',20F8.3,/,4(TR9,20F8.3,/))", first(f.omgsim, n));
  io.write(u, "('CTSIM = ',20F8.3,/,4(TR8,20F8.3,/))", first(f.ctsim, n));
  io.write(u, "('PSIOFFSIM = ',20F8.3,/,4(TR11,20F8.3,/))", first(f.psioffsim, n));
  io.write(u, "('XROTSIM = ',20(3F8.3,TR3))", triples(f.xrotsim, n));
  // One labelled block per rotor, numbered from 1, holding the rows of its 3x3 matrix.
  for (int ir = 1; ir <= n; ++ir) {
    const Mat3& m = f.thbsim[static_cast<std::size_t>(ir - 1)];
    io.write(u, "('THBSIM for Rotor ',I3,/,20(3F9.4,TR3,/))", ir, m[0][0], m[0][1], m[0][2], m[1][0], m[1][1],
             m[1][2], m[2][0], m[2][1], m[2][2]);
  }
  io.write(u, "(/,'WINDSIM = ',3F8.3)", f.windsim[0], f.windsim[1], f.windsim[2]);
  io.write(u, "('RHOSIM = ',4F8.5)", first(f.rhosim, a));
  io.write(u, "('SSPSIM = ',4F8.3)", first(f.sspsim, a));
  io.write(u, "('CGSIM = ',4(F8.2,TR3))", triples(f.cgsim, a));
  io.write(u, "('XACSIM = ',4(F8.2,TR3))", triples(f.xacsim, a));
  io.write(u, "('VACSIM = ',4(F8.2,TR3))", triples(f.vacsim, a));
  io.write(u, "('OMREFSIM = ',4(F8.3,TR3))", triples(f.omrefsim, a));
  io.write(u, "('ORACSIM = ',4(F8.3,TR3))", triples(f.oracsim, a));
  // Row r of each aircraft's matrix in turn, one write per row.
  io.write(u, "('TIBSIM(1,:,iac) = ',4(3F9.4,TR3))", rows(f.tibsim, 0, a));
  io.write(u, "('TIBSIM(2,:,iac) = ',4(3F9.4,TR3))", rows(f.tibsim, 1, a));
  io.write(u, "('TIBSIM(3,:,iac) = ',4(3F9.4,TR3))", rows(f.tibsim, 2, a));
  io.write(u, "('TIMSIM = ',F10.5,/,'DTSIM = ',F10.5,/,'DTWSIM = ',F10.5,/,'TAIRWAKE = ',F10.5,/)", f.timsim,
           f.dtsim, f.dtwsim, f.tairwake);
  io.write(u, "(/,'-------------------------------',/,'    FLX.INC CONTENTS (END):    ',/,"
              "'-------------------------------',/)");
}

}  // namespace flx
