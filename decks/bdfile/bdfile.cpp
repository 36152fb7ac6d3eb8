/*
 * Writes the blade dynamics deck and its information file through `tio::Io`, and checks a deck's
 * values against the deck's layouts. `write_deck` and `deck_misfit` walk the same values in the
 * same order, with the same field widths. Both stop after the IFXMDE lines when `istrm` is
 * nonzero, so a misfit reported by `deck_misfit` is the earliest value `write_deck` would spoil.
 * `mode_name` supplies the mode heading lines and the names used in misfit messages.
 */
#include "bdfile.h"

#include <span>

#include "tio.h"

namespace bdfile {

namespace {

// Each value of a rbars or shape line: eight columns with three decimals, ten to a record.
constexpr tio::Layout kValues = "(10F8.3)";

// The eleven values in `write_info`'s order. TR9 moves nine columns right before the Lock number
// label. The last record is the heading for the mode lines written after it.
constexpr tio::Layout kInfoWithRate =
    "('               Radius = ',F10.4,' feet or meters',/,'                Chord = ',F10.4,' feet or meters',/,"
    "'              Density = ',G12.4,' slug/ft^3 or kg/m^3',/,'         Hinge offset = ',F10.4,"
    "' normalized by radius',/,'        Precone angle = ',F10.4,' degrees',/,'        Delta 3 angle = ',F10.4,"
    "' degrees',/,'Flap spring stiffness = ',F10.4,' ft-lb/deg or N-m/deg',/,'  Rotor rotation rate = ',F10.4,"
    "' rad/sec',/,TR9,' Lock number = ',F10.4,' based on 2pi lift curve slope',/,'  Torsion Lock number = ',"
    "F10.4,/,'               I-beta = ',F10.4,/,' Calculated frequencies and generalized masses equal:')";

// The same listing without the rotation rate line, ten values, and the flap stiffness labelled
// ft-lb/deg only.
constexpr tio::Layout kInfoWithoutRate =
    "('               Radius = ',F10.4,' feet or meters',/,'                Chord = ',F10.4,' feet or meters',/,"
    "'              Density = ',G12.4,' slug/ft^3 or kg/m^3',/,'         Hinge offset = ',F10.4,"
    "' normalized by radius',/,'        Precone angle = ',F10.4,' degrees',/,'        Delta 3 angle = ',F10.4,"
    "' degrees',/,'Flap spring stiffness = ',F10.4,' ft-lb/deg',/,TR9,' Lock number = ',F10.4,"
    "' based on 2pi lift curve slope',/,'  Torsion Lock number = ',F10.4,/,'               I-beta = ',F10.4,/,"
    "' Calculated frequencies and generalized masses equal:')";

}  // namespace

std::string_view mode_name(ModeKind kind) {
  switch (kind) {
    case ModeKind::RigidFlap: return "Rigid flap mode";
    case ModeKind::ElasticFlap: return "First elastic bending mode";
    case ModeKind::RigidLag: return "Rigid lag mode";
    case ModeKind::RigidTorsion: return "Rigid torsion mode";
    case ModeKind::LinearTorsion: return "Linear torsion mode";
    case ModeKind::SinTorsion: return "Sin(pi/2) torsion mode";
  }
  // Reached only for a value outside the six enumerators.
  return "";
}

void write_deck(tio::Io& io, int unit, const Deck& d) {
  io.write(unit, "(A)", tio::trim_right(d.name));
  // Only `istrm` is a value here; the ISTRIP and ICOMP rows are written as fixed text.
  io.write(unit,
           "(' ISTRM',/,I4,/,'ISTRIP  IFPC  IAERO',/,'  -1     0      1  ',/,'ICOMP  IRVFLO  ISTFLO',/,"
           "'  1      0       1   ')",
           d.istrm);
  io.write(unit, "(' IART  HINGE  PRECONE')");
  io.write(unit, "(I3,2F8.3)", d.iart, d.hinge, d.precone);
  io.write(unit, "(' NMODE',/,I4)", static_cast<int>(d.modes.size()));
  // NMDELG is always written as 0.
  io.write(unit, "(' NMDFLP  NMDTOR  NMDLAG  NMDELG',/,I4,3I8)", d.nmdflp, d.nmdtor, d.nmdlag, 0);
  // A rigid deck adds the IRIGID column with the value 1.
  if (d.rigid)
    io.write(unit, "(' IFXMDE   IRIGID',/,'   0        1 ')");
  else
    io.write(unit, "(' IFXMDE',/,'   0')");
  // With a nonzero `istrm`, no frequency blocks, stations or shapes are written.
  if (d.istrm != 0) return;

  int number = 0;
  for (const Block& b : d.blocks) {
    io.write(unit, "(' FREQMD   GMASS     for Mode',I2)", ++number);
    io.write(unit, "(F7.3,G12.4)", b.freq, b.gmass);
  }
  // NRBARS is always 51, because `rbars` is a fixed `Component`.
  io.write(unit, "(' NRBARS',/,I5)", kStations);
  io.write(unit, "(' RBARS(IR), IR=1,NRBARS')");
  io.write(unit, kValues, std::span<const float>(d.rbars));
  // Each mode is written as its name line and then its six components. Modes are taken in vector
  // order, with no check against the NMD counts.
  for (const Mode& m : d.modes) {
    io.print(unit, mode_name(m.kind));
    for (const Component& c : m.shape) io.write(unit, kValues, std::span<const float>(c));
  }
}

// `Check` keeps the earliest misfit: later calls do not replace it, as the FREQMD-before-shape
// test shows.
std::optional<fieldfit::Misfit> deck_misfit(const Deck& d) {
  // The edits of write_deck's value lines, in its order.
  using fieldfit::F;
  using fieldfit::G;
  using fieldfit::I;
  constexpr fieldfit::Edit kValue = F(8, 3);  // kValues
  fieldfit::Check check;
  check("ISTRM", d.istrm, I(4));
  check("IART", d.iart, I(3));
  check("HINGE", d.hinge, F(8, 3));
  check("PRECONE", d.precone, F(8, 3));
  check("NMODE", static_cast<int>(d.modes.size()), I(4));
  check("NMDFLP", d.nmdflp, I(4));
  check("NMDTOR", d.nmdtor, I(8));
  check("NMDLAG", d.nmdlag, I(8));
  // The same early end as `write_deck`, so unwritten values are never reported.
  if (d.istrm != 0) return check.first();

  int number = 0;
  for (const Block& b : d.blocks) {
    // A 1-based block index, e.g. "FREQMD(2)" for the second block. The last argument names the
    // field in the message.
    const std::string n = "(" + std::to_string(++number) + ")";
    check("FREQMD" + n, b.freq, F(7, 3), "FREQMD");
    check("GMASS" + n, b.gmass, G(12, 4), "GMASS");
  }
  for (std::size_t i = 0; i < d.rbars.size(); ++i)
    check("RBARS(" + std::to_string(i + 1) + ")", d.rbars[i], kValue, "RBARS");
  for (const Mode& m : d.modes)
    for (std::size_t k = 0; k < m.shape.size(); ++k)
      for (std::size_t i = 0; i < m.shape[k].size() && !check.first(); ++i)
        check("Component " + std::to_string(k + 1) + " of the " + std::string(mode_name(m.kind)) + " at station " +
                  std::to_string(i + 1),
              m.shape[k][i], kValue, "SHAPES");
  return check.first();
}

void write_info(tio::Io& io, int unit, const Info& info) {
  io.write(unit, "(TR1,A,': Information related to bd.inp creation')", tio::trim_right(info.name));
  if (info.with_rate)
    io.write(unit, kInfoWithRate, info.radius, info.chord, info.density, info.hinge, info.precone, info.delta3,
             info.kbeta, info.omega, info.lockno, info.tlockno, info.ibeta);
  else
    io.write(unit, kInfoWithoutRate, info.radius, info.chord, info.density, info.hinge, info.precone,
             info.delta3, info.kbeta, info.lockno, info.tlockno, info.ibeta);
  // Mode numbers start at 1. Each line holds the frequency and generalized mass in G12.4.
  int number = 0;
  for (const Block& b : info.modes) io.write(unit, "('   Mode ',I2,': ',2G12.4)", ++number, b.freq, b.gmass);
}

}  // namespace bdfile
