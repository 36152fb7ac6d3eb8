// The FLX block: the values that deckport derives for the simulation's
// wake module, and their dump for the user to check.
#pragma once

#include <array>

namespace tio {
class Io;
}

namespace flx {

inline constexpr int kMaxRotors = 30;
inline constexpr int kMaxAircraft = 2;

using Vec3 = std::array<float, 3>;
using Mat3 = std::array<Vec3, 3>;  // [row][column]

// Every member starts at zero; NACSIM is 1 and the first aircraft's TIBSIM
// is the identity from the start, as deckport fills a single aircraft.
struct Flx {
  static constexpr std::array<Mat3, kMaxAircraft> first_identity() {
    std::array<Mat3, kMaxAircraft> t{};
    t[0][0][0] = t[0][1][1] = t[0][2][2] = 1.0f;
    return t;
  }

  int kblind = 0, kgmsim = 0, klssim = 0, ktrsim = 0, kupdgam = 0, kc2sim = 0, kc2lev = 0, nupsim = 0;
  int nrtsim = 0, ntsim = 0, nacsim = 1, noutsim = 0, kunitsim = 0, kshipsim = 0;

  std::array<int, kMaxRotors> kacrsim{}, kfwsim{}, krotsim{}, nblsim{};
  std::array<float, kMaxRotors> radsim{}, cutsim{}, chdavsim{}, th1sim{}, omg100{}, omgsim{}, ctsim{},
      psioffsim{};
  std::array<Vec3, kMaxRotors> xrotsim{};
  std::array<Mat3, kMaxRotors> thbsim{};

  Vec3 windsim{};
  std::array<float, kMaxAircraft> rhosim{}, sspsim{};
  std::array<Vec3, kMaxAircraft> cgsim{}, xacsim{}, vacsim{}, omrefsim{}, oracsim{};
  std::array<Mat3, kMaxAircraft> tibsim = first_identity();

  float timsim = 0.0f, dtsim = 0.0f, dtwsim = 0.0f, tairwake = 0.0f;
};

// The shaft orientation matrix of a rotor from its tilt angles (degrees)
// and rotation order ITILT; in frame mode 0 the first tilt is ignored and
// the second replaced by the angle of attack ALPHA.
Mat3 shaft_matrix(int isframe, float alpha, const Vec3& xtilt, int itilt);

// Writes the FLX value dump on `unit`: every member, NRTSIM rotors and
// NACSIM aircraft.
void torvadebug(tio::Io& io, int unit, const Flx& f);

}  // namespace flx
