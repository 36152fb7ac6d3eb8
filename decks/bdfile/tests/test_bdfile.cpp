// The blade dynamics input file: with a cross-section file it ends after
// the IFXMDE lines; the mode names.
#include <gtest/gtest.h>

#include <string>

#include "bdfile.h"
#include "testing/testing.h"
#include "tio.h"

namespace {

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

TEST(bdfile_writer, CrossSectionFileEndsAtIfxmde) {
  suite_test::CaseDir dir;
  auto r = suite_test::run(write_rigid, "", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("rbd.inp"),
            "rbd.inp\n ISTRM\n   2\nISTRIP  IFPC  IAERO\n  -1     0      1  \nICOMP  IRVFLO  ISTFLO\n"
            "  1      0       1   \n IART  HINGE  PRECONE\n  2   0.000   2.500\n NMODE\n   2\n"
            " NMDFLP  NMDTOR  NMDLAG  NMDELG\n   1       0       1       0\n IFXMDE   IRIGID\n   0        1 \n");
}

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
