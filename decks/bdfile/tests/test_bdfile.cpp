// The blade dynamics input file: with a cross-section file it ends after
// the IFXMDE lines; the mode names; the check of its fields.
#include <gtest/gtest.h>

#include <string>

#include "bdfile.h"
#include "testing/testing.h"
#include "tio.h"

namespace {

// Builds a rigid, gimballed deck with two default rigid-flap modes, whose shapes stay unwritten
// because `istrm` is 2. It returns 0 as the run's exit status.
int write_rigid(tio::Io& io) {
  bdfile::Deck d;
  d.name = "rbd.inp";
  d.istrm = 2;
  d.iart = 2;
  d.precone = 2.5f;
  d.rigid = true;
  d.nmdflp = 1;
  d.nmdlag = 1;
  d.modes.resize(2);
  io.open(10, d.name);
  bdfile::write_deck(io, 10, d);
  return 0;
}

// In the expected text, the hinge default of 0 becomes "0.000", NMODE 2 comes from `modes.size()`,
// and nothing follows the IRIGID row.
TEST(bdfile_writer, CrossSectionFileEndsAtIfxmde) {
  suite_test::CaseDir dir;
  auto r = suite_test::run(write_rigid, "", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("rbd.inp"),
            "rbd.inp\n ISTRM\n   2\nISTRIP  IFPC  IAERO\n  -1     0      1  \nICOMP  IRVFLO  ISTFLO\n"
            "  1      0       1   \n IART  HINGE  PRECONE\n  2   0.000   2.500\n NMODE\n   2\n"
            " NMDFLP  NMDTOR  NMDLAG  NMDELG\n   1       0       1       0\n IFXMDE   IRIGID\n   0        1 \n");
}

// The check of the deck's fields, in the order written: nothing for a
// deck that fits; the first value too wide for its field; with a
// cross-section file only the lines up to IFXMDE, which are all it writes.
TEST(bdfile_writer, FieldsThatDoNotFit) {
  // Every value fits: rbars i/50 runs from 0.000 to 1.000 and the two blocks fit F7.3 and G12.4.
  auto deck = [](int istrm) {
    bdfile::Deck d;
    d.istrm = istrm;
    d.iart = 1;
    d.hinge = 0.05f;
    d.precone = 2.5f;
    d.nmdflp = 2;
    d.modes.resize(2);
    d.modes[1].kind = bdfile::ModeKind::ElasticFlap;
    d.blocks = {{1.04f, 12.45f}, {2.7f, 7.47f}};
    for (int i = 0; i < bdfile::kStations; ++i) d.rbars[static_cast<std::size_t>(i)] = static_cast<float>(i) / 50.0f;
    return d;
  };
  EXPECT_FALSE(bdfile::deck_misfit(deck(0)));
  // Worked widths: 1000 needs four of I3's three columns; 10000.000 needs nine of eight; -100.000
  // needs eight of seven; -1000.000 needs nine of eight. PRECONE with `istrm` 2 is still reported,
  // since it comes before the cutoff.
  const struct {
    const char* what;
    int istrm;
    void (*spoil)(bdfile::Deck&);
    const char* message;  // nullptr: nothing
  } cases[] = {
      {"IART", 0, [](bdfile::Deck& d) { d.iart = 1000; }, " IART = 1000 does not fit the three-column IART field of f"},
      {"PRECONE", 2, [](bdfile::Deck& d) { d.precone = 1.0e4f; },
       " PRECONE = 10000.00 does not fit the eight-column PRECONE field of f"},
      {"FREQMD", 0, [](bdfile::Deck& d) { d.blocks[1].freq = -100.0f; },
       " FREQMD(2) = -100.0000 does not fit the seven-column FREQMD field of f"},
      {"GMASS takes any finite value", 0, [](bdfile::Deck& d) { d.blocks[0].gmass = 3.0e38f; }, nullptr},
      {"a shape value", 0, [](bdfile::Deck& d) { d.modes[1].shape[5][50] = -1000.0f; },
       " Component 6 of the First elastic bending mode at station 51 = -1000.000 does not fit the eight-column"
       " SHAPES field of f"},
      {"the first of two", 0, [](bdfile::Deck& d) { d.modes[0].shape[2][7] = 1.0e5f, d.blocks[0].freq = 1.0e5f; },
       " FREQMD(1) = 100000.0 does not fit the seven-column FREQMD field of f"},
      {"shapes not written", 2, [](bdfile::Deck& d) { d.modes[0].shape[2][7] = 1.0e5f; }, nullptr},
  };
  for (const auto& c : cases) {
    // Each case spoils a fresh deck, so the cases do not affect one another.
    bdfile::Deck d = deck(c.istrm);
    c.spoil(d);
    const auto m = bdfile::deck_misfit(d);
    // A null message means no misfit is expected.
    if (!c.message) {
      EXPECT_FALSE(m) << c.what;
      continue;
    }
    // ASSERT ends the test before `*m` is read when no misfit came back.
    ASSERT_TRUE(m) << c.what;
    // "f" is the file name the message ends with.
    EXPECT_EQ(fieldfit::message(*m, "f"), c.message) << c.what;
  }
}

// Each of the six enumerators, against the exact heading text the deck writes.
TEST(bdfile_names, ModeNames) {
  using bdfile::ModeKind;
  EXPECT_EQ(bdfile::mode_name(ModeKind::RigidFlap), "Rigid flap mode");
  EXPECT_EQ(bdfile::mode_name(ModeKind::ElasticFlap), "First elastic bending mode");
  EXPECT_EQ(bdfile::mode_name(ModeKind::RigidLag), "Rigid lag mode");
  EXPECT_EQ(bdfile::mode_name(ModeKind::RigidTorsion), "Rigid torsion mode");
  EXPECT_EQ(bdfile::mode_name(ModeKind::LinearTorsion), "Linear torsion mode");
  EXPECT_EQ(bdfile::mode_name(ModeKind::SinTorsion), "Sin(pi/2) torsion mode");
}

}  // namespace
