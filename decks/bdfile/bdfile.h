// The blade dynamics input file: how a rotor blade is attached to the hub,
// how many modes of which kind it has and, when the simulation is given no
// cross-section input file, each mode's frequency, generalized mass and
// shape at 51 radial stations. Beside it, the blade-dynamics information
// file lists the inputs and the computed frequencies and masses for the
// user. Nothing in the suite reads either file back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fieldfit.h"

namespace tio {
class Io;
}

namespace bdfile {

// Radial stations r/R = (i - 1)/50, i = 1 ... 51.
constexpr int kStations = 51;
// Shape components: 1 spanwise, 2 lag, 3 flap displacement, 4 torsion,
// 5 flap slope, 6 lag slope.
constexpr int kComponents = 6;

enum class ModeKind { RigidFlap, ElasticFlap, RigidLag, RigidTorsion, LinearTorsion, SinTorsion };

// The mode's name line as it stands in the file, without its leading blank.
std::string_view mode_name(ModeKind kind);

using Component = std::array<float, kStations>;

struct Mode {
  ModeKind kind = ModeKind::RigidFlap;
  std::array<Component, kComponents> shape{};  // shape[k - 1][station - 1]
};

// One frequency block: frequency per revolution and generalized mass.
struct Block {
  float freq = 0.0f;
  float gmass = 0.0f;
};

struct Deck {
  std::string name;  // the file's own name
  int istrm = 0;     // 2: a cross-section input file is given
  int iart = 0;      // 0 cantilevered, 1 articulated, 2 gimballed or teetering
  float hinge = 0.0f;
  float precone = 0.0f;  // degrees
  int nmdflp = 2, nmdtor = 0, nmdlag = 0;
  bool rigid = false;
  std::vector<Block> blocks;  // written only when istrm is 0
  Component rbars{};
  std::vector<Mode> modes;  // nmdflp + nmdlag + nmdtor of them
};

// Writes the whole file; with istrm 2 it ends after the IFXMDE lines.
void write_deck(tio::Io& io, int unit, const Deck& d);
// The first value, in the order written, that the file's layouts would
// write as asterisks; nothing when every value fits. A shape value is named
// by its component, mode and station. Checked before the first line is
// written.
std::optional<fieldfit::Misfit> deck_misfit(const Deck& d);

struct Info {
  std::string name;  // the information file's own name
  float radius = 0.0f, chord = 0.0f, density = 0.0f;
  float hinge = 0.0f, precone = 0.0f, delta3 = 0.0f;  // delta3 in degrees
  float kbeta = 0.0f;                                 // per degree
  bool with_rate = false;                             // lists the rotation rate
  float omega = 0.0f;
  float lockno = 0.0f, tlockno = 0.0f, ibeta = 0.0f;
  std::vector<Block> modes;  // frequency and mass of modes 1 ... NMODE
};

void write_info(tio::Io& io, int unit, const Info& info);

}  // namespace bdfile
