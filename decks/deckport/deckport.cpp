// deckport: the XS input decks of a case into the rotor-module decks.
//
// The run asks for the RC input file, then reads the whole deck in three
// passes: the RC input file for the case's values (with the NPSI question
// on the way), the RC input file again for the rotor blocks and each
// rotor's RW input file, and each rotor's blade geometry input file. Only
// when everything has been read and checked are the module
// run-characteristics input file, the rotor module input files and the FLX
// value dump written, so that a refused run leaves earlier outputs as they
// were.
#include "deckport.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bladegeom.h"
#include "fieldfit.h"
#include "flx.h"
#include "lines.h"
#include "xsdeck.h"

namespace {

using flx::Flx;
using flx::Vec3;

// Units.
constexpr int kTerminal = 6;
constexpr int kAnswers = 5;
constexpr int kRc = 99;         // RC input file
constexpr int kModule = 98;     // module run-characteristics input file
constexpr int kDump = 97;       // FLX value dump
constexpr int kRw = 96;         // the current rotor's RW input file
constexpr int kRotorFile = 95;  // the current rotor module input file
constexpr int kBlade = 94;      // the current blade geometry input file

// Limits of the simulation's tables.
constexpr int kMaxList = 20;    // values in the IRTOO list
constexpr int kMaxSegments = 98;

constexpr float kDegToRad = 0.017453292f;

// NPSI's field in the module file and in every rotor module input file.
constexpr fieldfit::Edit kNpsiField = fieldfit::I(3);

// What one rotor's section of the module file and its rotor module input
// file need, as read in pass 2.
struct Rotor {
  std::string rw_opened;  // the RW input file name as opened
  std::string bgfile;     // names with the path prefix, as written
  std::string bdfile;
  std::string affile;
  std::string bg_opened;  // the blade geometry input file name as opened
  int nrtoo = -1;
  bool list_given = false;
  std::array<int, kMaxList> irtoo{};
  int nowake = 0, icnvct = 0, npwake = 0, ifar = 0, mbcve = 0;
  int ncut = 0, iskew = 0, iuns = 0;
  float aovlap = 0.0f, rmvwakei = -1.0f, rmvwakeo = -1.0f;
  std::vector<std::string> rest;  // the copied rest of the RW input file
  std::string rmname;             // rotor module input file: own name
  std::string rmfile;             // with the path prefix
  std::string created;            // as created
};

// The state of one run. Values read in free format keep their previous
// value where a line gives an empty value, so everything that the deck
// fills lives here from the start of the run, and the per-rotor values of
// the RW input files carry over from one rotor to the next.
struct Run {
  std::string xsfile, base, rcfile, flxfile;
  std::string pathname;

  std::vector<std::string> qui;  // QUI lines and their successors
  int imks = 0, npsi = 0, ifv = 0;
  int mxhlev = 0, ncpu = 0;
  float fmdg = 0.0f;
  int irohfp = 0, nupdate = 0, irealt = 0;
  int ifvfw = 0, ifvbl = 0, ifvsu = 0, ifvsc = 0, ifvls = 0;
  int isframe = 0;
  float cgflag = 0.0f, alpha = 0.0f;
  Vec3 velocity{};

  // Carried over from rotor to rotor.
  Vec3 xtilt{};
  int itilt = 0, itrim = 0;
  std::array<int, kMaxList> irtoo{};
  int nowake = 0, icnvct = 0, npwake = 0, ifar = 0, mbcve = 0;
  int ncut = 0, iskew = 0, iuns = 0;
  float aovlap = 0.0f;
  int nseg = 0;
  std::array<float, kMaxSegments + 1> sl{}, chord{}, twstgd{};

  Flx flx;
  std::vector<Rotor> rotors;
};

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The name under which a file named in the deck is opened here: the path
// prefix applies where the simulation runs, which for a prefix beginning
// "../" is this directory's subdirectory.
std::string opened_name(const std::string& pathname, const std::string& name) {
  if (starts_with(pathname, "../")) return pathname.substr(3) + name;
  return pathname + name;
}

// A line copied as it stands into `target`, from `source`: a value on it
// that the simulation would read there as not a number or an infinity is
// refused, named by the label line `before` where it has a name there.
void check_copied(tio::Io& io, std::string_view line, std::string_view before, const std::string& source,
                  const std::string& target) {
  const auto v = xsdeck::find_nonfinite(line);
  if (!v) return;
  const std::string name = xsdeck::label_name(before, v->position);
  if (!name.empty())
    io.refuse("(' ',A,' = ',A,' in ',A,' is not a finite number and cannot be copied into ',A)", name, v->text,
              source, target);
  io.refuse("(' ',A,', value ',I0,' of its line in ',A,', is not a finite number and cannot be copied into ',A)",
            v->text, v->position, source, target);
}

// ----------------------------------------------------------- dialogue

void dialogue(tio::Io& io, Run& run) {
  io.write(kTerminal, "(' Enter the name of your XS code RC input file: ',$)");
  std::string x;
  io.read_line(kAnswers, x);
  const int l = tio::lenstr(x);
  x.resize(static_cast<std::size_t>(l));
  if (l == 0) io.refuse("(' The XS code RC input file name is blank and cannot be completed')");
  if (l < 5 || x.substr(x.size() - 4) != ".inp") x += ".inp";
  run.xsfile = x;
  run.base = x.substr(0, x.size() - 4);
  run.rcfile = run.base + "RM" + ".inp";
  run.flxfile = run.base + "FLX" + ".inp";
  io.write(kTerminal,
           "(' Creating Module Run Characteristics Input File: ',A,/,"
           "' Information to pass through FLX.INC can be found in: ',A)",
           run.rcfile, run.flxfile);
  io.open(kRc, run.xsfile, tio::Status::Old);
  io.open(kModule, run.rcfile, tio::Status::Unknown);
  io.open(kDump, run.flxfile, tio::Status::Unknown);
  // The FLX value dump is read by people: a value wider than its field (a
  // CUTSIM of 100000.0 under F8.3) shows as asterisks there.
  io.listing(kDump);
}

// ------------------------------------------------- pass 1: RC input file

void pass1(tio::Io& io, Run& run) {
  Flx& f = run.flx;
  Flx& ac = f;  // aircraft 1 is index 0 of the per-aircraft members
  std::string line = xsdeck::read_line(io, kRc);  // title

  for (;;) {
    if (!xsdeck::read_line_end(io, kRc, line))
      io.refuse_lines(" ", "Never found an input line beginning with NROTOR", " ");
    if (xsdeck::is_qui(line)) {
      run.qui.push_back(line);
      run.qui.push_back(xsdeck::read_line(io, kRc));
      check_copied(io, run.qui.back(), line, run.xsfile, run.rcfile);
      continue;
    }
    if (xsdeck::is_nrotor(line)) break;
  }

  int n = xsdeck::peek_count(io, kRc);
  if (n == 1) io.read(kRc, f.nrtsim);
  else if (n == 2) io.read(kRc, f.nrtsim, run.imks);
  if (f.nrtsim < 0) io.refuse("(' NROTOR = ',I0,' is negative: the number of rotors cannot be below 0')", f.nrtsim);
  if (f.nrtsim > flx::kMaxRotors)
    io.refuse("(' NROTOR = ',I0,' is more than the limit of 30 rotors')", f.nrtsim);

  xsdeck::read_line(io, kRc);  // PATH keyword line
  run.pathname = xsdeck::read_name(io, kRc);

  for (;;) {
    line = xsdeck::read_line(io, kRc);
    if (xsdeck::is_sframe(line)) break;
    if (xsdeck::is_sspd(line)) io.read(kRc, ac.sspsim[0], ac.rhosim[0]);
  }

  n = xsdeck::peek_count(io, kRc);
  run.cgflag = 0.0f;
  f.windsim = Vec3{};
  if (n == 1) io.read(kRc, run.isframe);
  else if (n == 2) io.read(kRc, run.isframe, run.cgflag);

  xsdeck::read_line(io, kRc);  // label line
  if (run.isframe == 0) {
    float unused = 0.0f;
    io.read(kRc, unused, run.alpha);
  } else if (run.isframe == 1) {
    io.read(kRc, std::span<float>(run.velocity), std::span<float>(ac.omrefsim[0]));
    ac.vacsim[0] = run.velocity;
  } else if (run.isframe == 2) {
    io.read(kRc, std::span<float>(f.windsim));
    for (int k = 0; k < 3; ++k) ac.vacsim[0][k] = -f.windsim[k];
  }

  line = xsdeck::read_line(io, kRc);
  if (xsdeck::is_cg(line)) io.read(kRc, std::span<float>(ac.cgsim[0]));
  else io.backspace(kRc);

  xsdeck::read_line(io, kRc);  // label line
  io.read(kRc, run.npsi);
  io.write(kTerminal, "('Would you like to change NPSI from ',I3,'?',/,'  Enter 0 for no, Enter new NPSI for yes: ',$)",
           run.npsi);
  int answer = 0;
  io.read(kAnswers, answer);
  if (answer != 0) run.npsi = answer;
  fieldfit::Check npsi;
  npsi("NPSI", run.npsi, kNpsiField, {}, answer == 0 ? " in " + run.xsfile : "");
  if (npsi.first()) fieldfit::refuse_layout(io, *npsi.first(), run.rcfile);

  xsdeck::find_line(io, kRc, xsdeck::is_ifv);
  io.read(kRc, run.ifv);
  if (run.ifv == 1 || run.ifv == -1) {
    xsdeck::read_line(io, kRc);
    io.read(kRc, run.mxhlev, run.fmdg, run.ncpu);
  }
  if (run.ifv < 0) {
    xsdeck::read_line(io, kRc);
    int unused = 0;
    io.read(kRc, unused, run.irohfp, run.nupdate, run.irealt);
  }
  if (run.ifv != 0) {
    xsdeck::read_line(io, kRc);
    io.read(kRc, run.ifvfw, run.ifvbl, run.ifvsu, run.ifvsc, run.ifvls);
  }

  if (run.isframe == 2) {
    xsdeck::find_line(io, kRc, xsdeck::is_cax);
    io.read(kRc, std::span<float>(ac.xacsim[0]));
    xsdeck::read_line(io, kRc);
    io.read(kRc, ac.oracsim[0][2], ac.oracsim[0][1], ac.oracsim[0][0]);
    xsdeck::read_line(io, kRc);
    io.read(kRc, std::span<float>(ac.vacsim[0]));
    xsdeck::read_line(io, kRc);
    io.read(kRc, std::span<float>(ac.omrefsim[0]));
    if (run.cgflag != 0.0f) {
      for (int k = 0; k < 7; ++k) xsdeck::read_line(io, kRc);
      io.read(kRc, std::span<float>(ac.cgsim[0]));
    }
  }
}

// ------------------------------- pass 2: rotor blocks and RW input files

// One rotor's RW input file up to its NCUT line, and the rest to copy.
void read_rw(tio::Io& io, Run& run, int ir, Rotor& r) {
  Flx& f = run.flx;
  const std::size_t i = static_cast<std::size_t>(ir - 1);
  io.close(kRw);
  io.open(kRw, r.rw_opened, tio::Status::Old);

  xsdeck::read_line(io, kRw);  // title
  r.nrtoo = -1;
  r.list_given = false;
  std::string line = xsdeck::read_line(io, kRw);
  if (xsdeck::is_nrtoo(line)) {
    const int n = xsdeck::peek_count(io, kRw);
    if (n == 1) {
      io.read(kRw, r.nrtoo);
    } else {
      io.read(kRw, r.nrtoo);
      io.backspace(kRw);
      if (r.nrtoo < 0)
        io.refuse("(' NRTOO = ',I0,' in ',A,' is negative: the IRTOO list cannot have fewer than 0 values')",
               r.nrtoo, r.rw_opened);
      if (r.nrtoo > kMaxList)
        io.refuse("(' NRTOO = ',I0,' in ',A,' is more than the limit of 20 values in the IRTOO list')", r.nrtoo,
               r.rw_opened);
      io.read(kRw, r.nrtoo, std::span<int>(run.irtoo.data(), static_cast<std::size_t>(r.nrtoo)));
      r.list_given = true;
    }
    xsdeck::read_line(io, kRw);  // label line
  }
  r.irtoo = run.irtoo;

  io.read(kRw, f.nblsim[i], f.omg100[i]);
  f.omgsim[i] = f.omg100[i];

  xsdeck::read_line(io, kRw);
  io.read(kRw, f.krotsim[i], std::span<float>(f.xrotsim[i]), std::span<float>(run.xtilt), run.itilt);
  f.thbsim[i] = flx::shaft_matrix(run.isframe, run.alpha, run.xtilt, run.itilt);
  f.psioffsim[i] = run.xtilt[2] * kDegToRad;

  xsdeck::read_line(io, kRw);  // the ICOLL line
  float unused = 0.0f;
  io.read(kRw, run.itrim, unused, f.ctsim[i]);
  if (run.itrim >= 2) {
    xsdeck::read_line(io, kRw);
    xsdeck::read_line(io, kRw);
  }

  int iunused = 0;
  float runused[4] = {};
  xsdeck::read_line(io, kRw);
  io.read(kRw, iunused, std::span<float>(runused));
  xsdeck::read_line(io, kRw);
  io.read(kRw, run.nowake, run.icnvct, iunused, run.npwake, run.ifar, run.mbcve);
  int two[2] = {};
  xsdeck::read_line(io, kRw);
  io.read(kRw, std::span<int>(two));
  const std::string ncut_label = xsdeck::read_line(io, kRw);

  const std::string ncut_line = xsdeck::read_line(io, kRw);
  const int n = xsdeck::count_values(io, ncut_line);
  io.backspace(kRw);
  r.rmvwakei = r.rmvwakeo = -1.0f;
  if (n == 4) io.read(kRw, run.ncut, run.aovlap, run.iskew, run.iuns);
  else if (n == 5) io.read(kRw, run.ncut, run.aovlap, run.iskew, run.iuns, r.rmvwakei);
  else if (n == 6) io.read(kRw, run.ncut, run.aovlap, run.iskew, run.iuns, r.rmvwakei, r.rmvwakeo);
  r.nowake = run.nowake;
  r.icnvct = run.icnvct;
  r.npwake = run.npwake;
  r.ifar = run.ifar;
  r.mbcve = run.mbcve;
  r.ncut = run.ncut;
  r.aovlap = run.aovlap;
  r.iskew = run.iskew;
  r.iuns = run.iuns;

  // The rest of the file goes into the module file. Each copied line's
  // values are named by the line before it in the file: the first one's by
  // the NCUT line, or by its label when the NCUT line is copied itself.
  std::string before = n >= 4 && n <= 6 ? ncut_line : ncut_label;
  while (xsdeck::read_line_end(io, kRw, line)) {
    xsdeck::Copy c = xsdeck::copy_rule(line);
    if (c == xsdeck::Copy::End) break;
    if (c == xsdeck::Copy::DropWithNext) {
      if (!xsdeck::read_line_end(io, kRw, line)) break;
      before = line;
      continue;
    }
    check_copied(io, line, before, r.rw_opened, run.rcfile);
    r.rest.push_back(line);
    before = line;
  }
  io.close(kRw);
}

void pass2(tio::Io& io, Run& run) {
  io.rewind(kRc);
  xsdeck::read_line(io, kRc);  // the title is never the PATH line
  xsdeck::find_line(io, kRc, xsdeck::is_path);
  xsdeck::read_line(io, kRc);  // the path line, read in pass 1

  const std::string& p = run.pathname;
  for (int ir = 1; ir <= run.flx.nrtsim; ++ir) {
    Rotor& r = run.rotors.emplace_back();
    xsdeck::read_line(io, kRc);  // the block's first line
    r.rw_opened = opened_name(p, xsdeck::read_name(io, kRc));
    const std::string bg = xsdeck::read_name(io, kRc);
    r.bgfile = p + bg;
    r.bg_opened = opened_name(p, bg);
    r.bdfile = p + xsdeck::read_name(io, kRc);
    r.affile = p + xsdeck::read_name(io, kRc);
    xsdeck::read_line(io, kRc);  // the block's sixth line
    read_rw(io, run, ir, r);

    std::string digits = ir < 10 ? io.write_text(1, "(I1)", ir) : io.write_text(2, "(I2)", ir);
    r.rmname = run.base + "RMfile" + digits + ".inp";
    r.rmfile = p + r.rmname;
    r.created = starts_with(r.rmfile, "../") ? r.rmfile.substr(3) : r.rmfile;
  }
  run.flx.noutsim = 6;
  run.flx.dtsim = 0.001f;
  run.flx.timsim = 0.0f;
  run.flx.tairwake = 0.0f;
}

// ------------------------------------ pass 3: blade geometry input files

void pass3(tio::Io& io, Run& run) {
  Flx& f = run.flx;
  for (int ir = 1; ir <= f.nrtsim; ++ir) {
    const std::size_t i = static_cast<std::size_t>(ir - 1);
    const Rotor& r = run.rotors[i];
    f.kfwsim[i] = f.omgsim[i] == 0.0f ? 1 : 0;
    f.kacrsim[i] = 1;

    io.open(kBlade, r.bg_opened, tio::Status::Old);
    bladegeom::read_label(io, kBlade);  // title
    bladegeom::find_nseg_label(io, kBlade);
    int& nseg = run.nseg;
    io.read(kBlade, nseg);
    if (nseg < 1) io.refuse("(' NSEG = ',I0,' in ',A,' is below 1: a blade has at least one segment')", nseg, r.bg_opened);
    if (nseg > kMaxSegments)
      io.refuse("(' NSEG = ',I0,' in ',A,' is more than the limit of 98 segments')", nseg, r.bg_opened);
    const auto segs = static_cast<std::size_t>(nseg);

    bladegeom::read_label(io, kBlade);  // CUTOUT: its first value only
    io.read(kBlade, f.cutsim[i]);
    bladegeom::read_label(io, kBlade);
    bladegeom::read_values(io, kBlade, std::span<float>(run.sl.data(), segs));
    bladegeom::read_label(io, kBlade);
    bladegeom::read_values(io, kBlade, std::span<float>(run.chord.data(), segs + 1));
    bladegeom::step_over(io, kBlade, {bladegeom::Record::Elofsg, bladegeom::Count::Stations}, nseg);
    bladegeom::step_over(io, kBlade, {bladegeom::Record::Sweepd, bladegeom::Count::Segments}, nseg);
    bladegeom::read_label(io, kBlade);
    float twrd = 0.0f;
    io.read(kBlade, twrd);
    bladegeom::read_label(io, kBlade);
    bladegeom::read_values(io, kBlade, std::span<float>(run.twstgd.data(), segs));
    io.close(kBlade);

    float s_l = 0.0f, s_c = 0.0f, s_t = 0.0f;
    for (std::size_t k = 0; k < segs; ++k) {
      s_l = s_l + run.sl[k];
      s_c = s_c + run.sl[k] * 0.5f * (run.chord[k] + run.chord[k + 1]);
      s_t = s_t + run.twstgd[k];
    }
    // The mean chord and the twist divide by the blade's length: a blade
    // whose segments add up to no length has neither.
    if (s_l == 0.0f)
      io.refuse("(' The segment lengths in ',A,' add up to zero: the blade has no mean chord and no twist')",
             r.bg_opened);
    f.chdavsim[i] = s_c / s_l;
    f.radsim[i] = f.cutsim[i] + s_l;
    f.th1sim[i] = f.radsim[i] * s_t / s_l;
    if (!std::isfinite(f.chdavsim[i]) || !std::isfinite(f.radsim[i]) || !std::isfinite(f.th1sim[i]))
      io.refuse("(' The blade in ',A,' is too large: its mean chord, radius or twist is not a finite number')",
             r.bg_opened);
  }
  f.kblind = 1;
  f.kgmsim = 1;
  f.klssim = 2;
  f.ktrsim = 0;
  f.kupdgam = 1;
  f.kc2sim = 0;
  f.kc2lev = 0;
  f.nupsim = 0;
  f.kshipsim = 0;
}

// Two rotors' module files can only meet if their names do; a guard, so
// that no rotor's file is ever silently written over by another's.
void check_rotor_files(tio::Io& io, const Run& run) {
  for (std::size_t a = 0; a < run.rotors.size(); ++a)
    for (std::size_t b = a + 1; b < run.rotors.size(); ++b)
      if (run.rotors[a].created == run.rotors[b].created)
        io.refuse("(' Rotors ',I0,' and ',I0,' would both write their rotor module input file ',A)",
               static_cast<int>(a + 1), static_cast<int>(b + 1), run.rotors[a].created);
}

// The simulation reads the module files: a value too wide for its field
// would be written there as asterisks. Every value of the value lines of
// write_outputs and write_rotor, in their order, with their edits, is
// checked before the first line is written; NPSI when it is answered.
void check_fields(tio::Io& io, const Run& run) {
  using fieldfit::F;
  using fieldfit::I;
  const std::string rc = " in " + run.xsfile;
  fieldfit::Check module;
  module("IMKS", run.imks, I(2), {}, rc);
  module("IFV", run.ifv, I(2), {}, rc);
  if (run.ifv == 1 || run.ifv == -1) {
    module("MXHLEV", run.mxhlev, I(4), {}, rc);
    module("FMDG", run.fmdg, F(12, 4), {}, rc);
    module("NCPU", run.ncpu, I(4), {}, rc);
  }
  if (run.ifv < 0) {
    module("IROHFP", run.irohfp, I(8), {}, rc);
    module("NUPDATE", run.nupdate, I(8), {}, rc);
    module("IREALT", run.irealt, I(8), {}, rc);
  }
  if (run.ifv != 0) {
    module("IFVFW", run.ifvfw, I(3), {}, rc);
    module("IFVBL", run.ifvbl, I(7), {}, rc);
    module("IFVSU", run.ifvsu, I(7), {}, rc);
    module("IFVSC", run.ifvsc, I(7), {}, rc);
    module("IFVLS", run.ifvls, I(7), {}, rc);
  }
  if (module.first()) fieldfit::refuse_layout(io, *module.first(), run.rcfile);

  for (const Rotor& r : run.rotors) {
    const std::string rw = " in " + r.rw_opened;
    fieldfit::Check section;
    section("NOWAKE", r.nowake, I(1), {}, rw);
    section("ICNVCT", r.icnvct, I(9), {}, rw);
    section("NPWAKE", r.npwake, I(9), {}, rw);
    section("IFAR", r.ifar, I(8), {}, rw);
    section("MBCVE", r.mbcve, I(8), {}, rw);
    section("AOVLAP", r.aovlap, F(10, 2), {}, rw);
    if (section.first()) fieldfit::refuse_layout(io, *section.first(), run.rcfile);

    fieldfit::Check rotor;
    if (r.nrtoo != -1) {
      rotor("NRTOO", r.nrtoo, I(3), {}, rw);
      for (int k = 0; r.list_given && k < r.nrtoo; ++k)
        rotor("IRTOO(" + std::to_string(k + 1) + ")", r.irtoo[static_cast<std::size_t>(k)], I(4), "IRTOO", rw);
    }
    rotor("NCUT", r.ncut, I(6), {}, rw);
    rotor("ISKEW", r.iskew, I(6), {}, rw);
    rotor("IUNS", r.iuns, I(6), {}, rw);
    if (r.rmvwakei != -1.0f) {
      rotor("RMVWAKEI", r.rmvwakei, F(10, 3), {}, rw);
      if (r.rmvwakeo != -1.0f) rotor("RMVWAKEO", r.rmvwakeo, F(10, 3), {}, rw);
    }
    if (rotor.first()) fieldfit::refuse_layout(io, *rotor.first(), r.created);
  }
}

// ------------------------------------------------------------ writing

// The deck's file names are 40-character texts, and a text written under A
// goes out whole, trailing blanks included: a shorter name fills its 40
// columns with blanks, a longer one is written whole, never cut.
std::string name_field(const std::string& name) {
  constexpr std::size_t kNameWidth = 40;
  return name.size() < kNameWidth ? tio::pad(name, kNameWidth) : name;
}

void write_rotor(tio::Io& io, const Run& run, int ir, const Rotor& r) {
  io.write(kModule, "('--- ROTOR MODULE INPUT FILE NAME: Rotor',I3,' ---')", ir);
  io.write(kModule, "(A)", r.rmfile);
  io.write(kModule, "('NOWAKE   ICNVCT   NPWAKE   IFAR   MBCVE   AOVLAP',/,TR2,I1,2I9,2I8,F10.2)", r.nowake,
           r.icnvct, r.npwake, r.ifar, r.mbcve, r.aovlap);
  for (const std::string& l : r.rest) io.write(kModule, "(A)", tio::trim_right(l));

  io.open(kRotorFile, r.created, tio::Status::Unknown);
  io.write(kTerminal, "('  Rotor Module Input File for Component ',I3,': ',A)", ir, r.created);
  const int u = kRotorFile;
  io.write(u, "(A,': Rotor Module Input File for Rotor',I3)", r.rmname, ir);
  if (r.nrtoo != -1) {
    const std::span<const int> list(r.irtoo.data(), static_cast<std::size_t>(r.list_given ? r.nrtoo : 0));
    if (!r.list_given) io.write(u, "('NRTOO',/,I3)", r.nrtoo);
    else if (r.nrtoo <= 12) io.write(u, "('NRTOO  IETOO',/,I3,TR5,12I4)", r.nrtoo, list);
    // A longer list goes on over further lines under the first value,
    // without repeating the label, so that the file stays readable.
    else io.write(u, "('NRTOO  IETOO',/,I3,TR5,12I4,/,(TR8,12I4))", r.nrtoo, list);
  }
  if (r.rmvwakei == -1.0f)
    io.write(u, "('NPSI  NCUT  ISKEW  IUNS  IFAST',/,I3,4I6)", run.npsi, r.ncut, r.iskew, r.iuns, 2);
  else if (r.rmvwakeo == -1.0f)
    io.write(u, "('NPSI  NCUT  ISKEW  IUNS  IFAST  RMVWAKEI',/,I3,4I6,F10.3)", run.npsi, r.ncut, r.iskew, r.iuns, 2,
             r.rmvwakei);
  else
    io.write(u, "('NPSI  NCUT  ISKEW  IUNS  IFAST  RMVWAKEI  RMVWAKEO',/,I3,4I6,2F10.3)", run.npsi, r.ncut,
             r.iskew, r.iuns, 2, r.rmvwakei, r.rmvwakeo);
  io.write(u, "('NOBINFL  NOBOBLD  NOBOWKE',/,'  0         0        0')");
  io.write(u, "('BLADE GEOMETRY INPUT FILE',/,A)", name_field(r.bgfile));
  io.write(u, "('BLADE DYNAMICS INPUT FILE',/,A)", name_field(r.bdfile));
  io.write(u, "('2D AIRFOIL SECTION DATA FILE',/,A)", name_field(r.affile));
  io.close(kRotorFile);
}

void write_outputs(tio::Io& io, const Run& run) {
  const int u = kModule;
  io.write(u, "(A,': TORVA Rotor Module Input File built from',' TORVA XS file: ',A)", run.rcfile, run.xsfile);
  for (std::string l : run.qui) {
    const int n = tio::lenstr(l);
    io.write(u, "(A)", std::string_view(l).substr(0, static_cast<std::size_t>(n)));
  }
  io.write(u, "('KAERO   KROTORMOD',/,' 4         1')");
  io.write(u, "('NPSI  IMKS',/,I3,TR4,I2)", run.npsi, run.imks);
  io.write(u, "('IBLPLT   MPLOT   NFRAMES',/,' -1        1       100')");
  io.write(u, "('IFV',/,I2)", run.ifv);
  if (run.ifv == 1 || run.ifv == -1)
    io.write(u, "('MXHLEV   FMDG   NCPU',/,I4,F12.4,I4)", run.mxhlev, run.fmdg, run.ncpu);
  if (run.ifv < 0)
    io.write(u, "('IROHFV  IROHFP  NUPDATE  IREALT',/,4I8)", 0, run.irohfp, run.nupdate, run.irealt);
  if (run.ifv != 0)
    io.write(u, "('IFVFW  IFVBL  IFVSU  IFVSC  IFVLS',/,I3,4I7)", run.ifvfw, run.ifvbl, run.ifvsu, run.ifvsc,
             run.ifvls);
  io.write(u, "('ISURF',/,'  0')");
  for (std::size_t i = 0; i < run.rotors.size(); ++i) write_rotor(io, run, static_cast<int>(i + 1), run.rotors[i]);
  flx::torvadebug(io, kDump, run.flx);
}

}  // namespace

int deckport(tio::Io& io) {
  Run run;
  dialogue(io, run);
  pass1(io, run);
  pass2(io, run);
  pass3(io, run);
  check_rotor_files(io, run);
  check_fields(io, run);
  write_outputs(io, run);
  io.stop();
}
