// The blade geometry input file: both writers' layouts compared whole with
// files written by an independent Fortran program, the readers on both
// writers' files and on the PLENO order, and stepping over records by value
// count.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bladegeom.h"
#include "testing/testing.h"
#include "tio.h"

namespace {

using suite_test::lines_of;

using bladegeom::Blade;

std::filesystem::path fixture_path(const char* name) {
  return suite_test::fixture(SUITE_TEST_DIR, std::string("tests/") + name);
}
std::string fixture(const char* name) { return suite_test::read_file(fixture_path(name)); }

// A blade of seven segments with KBGEOM 1 and a three-value CUTOUT (the root point), so
// bladeform's layout and the reader's three-value CUTOUT both get exercised; SL, SWEEPD, TWSTGD
// and ANHD hold NSEG values, CHORD and THIKND NSEG+1, and every value fits bladeform's fields.
Blade<double> rotor_blade() {
  Blade<double> b;
  b.kbgeom = 1;
  b.nseg = 7;
  b.cutout = {1.25, 0.0, -0.05};
  b.sl = {1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 0.75};
  b.chord = {1.2, 1.15, 1.1, 1.05, 1.0, 0.95, 0.9, 0.6};
  b.sweepd = {0, 0, 0, 0, 0, 0, 20};
  b.twrd = 6.0;
  b.twstgd = {-1.2, -1.2, -1.2, -1.2, -1.2, -1.2, -0.6};
  b.anhd = {0, 0, 0, 0, 0, 0, -5};
  b.thiknd = {0.15, 0.14, 0.13, 0.12, 0.12, 0.12, 0.1, 0.09};
  b.nspan = 42;
  return b;
}

// CHORD's four given stations are cut or extended by resize to nseg+1: for nseg 3 they stand as
// given, for nseg 31 the stations after the fourth repeat 0.4.
Blade<float> tail_blade(int nseg) {
  Blade<float> b;
  b.kbgeom = 0;
  b.nseg = nseg;
  b.cutout = {0.8f};
  b.sl.assign(nseg, 1.4f);
  b.chord = {0.55f, 0.5f, 0.45f, 0.4f};
  b.chord.resize(nseg + 1, 0.4f);
  b.sweepd.assign(nseg, 0.0f);
  b.twrd = 5.2f;
  b.twstgd.assign(nseg, -1.68f);
  b.anhd.assign(nseg, 0.0f);
  b.thiknd.assign(nseg + 1, 0.12f);
  b.nspan = 20;
  return b;
}

// The names carry trailing blanks, yet the title read back from this file reads "rotorbg.inp:
// ...", so the output name reaches the title without them.
int write_bladeform(tio::Io& io) {
  io.open(10, "rotorbg.inp");
  bladegeom::write_bladeform_title(io, 10, "rotorbg.inp   ", "rotor.tab  ");
  bladegeom::write_bladeform_records(io, 10, rotor_blade());
  return 0;
}

int write_bladegen(tio::Io& io) {
  io.open(10, "tailbg.inp");
  bladegeom::write_bladegen_title(io, 10, "tailbg.inp");
  bladegeom::write_bladegen_records(io, 10, tail_blade(3));
  return 0;
}

// 31 segments is one more than bladegen's 30 segment values a line, and its 32 stations one more
// than the 31 station values, so SL and CHORD each run onto a second line.
int write_bladegen_31(tio::Io& io) {
  io.open(10, "longbg.inp");
  bladegeom::write_bladegen_title(io, 10, "longbg.inp");
  bladegeom::write_bladegen_records(io, 10, tail_blade(31));
  return 0;
}

// The fixture is compared byte for byte, blanks that pad the fields included.
TEST(bladegeom_writers, BladeformLayoutWholeFile) {
  suite_test::CaseDir dir;
  auto r = suite_test::run(write_bladeform, "", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("rotorbg.inp"), fixture("bladeform_nseg7.inp"));
}

// The check of bladeform's fields: nothing for a blade that fits; else the
// first value, in the order written, that its layout would write as
// asterisks, named by its record and index.
TEST(bladegeom_writers, BladeformFieldsThatDoNotFit) {
  // Every value of the unspoiled rotor blade fits its field, so no misfit is reported.
  EXPECT_FALSE(bladegeom::bladeform_misfit(rotor_blade()));
  // KBGEOM 1000 and NSEG -100 each need four columns where I3 holds 999 down to -99; the ANHD and
  // CHORD cases spoil two values and expect the one written first, ANHD ahead of THIKND and
  // CHORD(4) ahead of CHORD(6).
  const struct {
    const char* what;
    void (*spoil)(Blade<double>&);
    const char* message;
  } cases[] = {
      {"KBGEOM", [](Blade<double>& b) { b.kbgeom = 1000; },
       " KBGEOM = 1000 does not fit the three-column KBGEOM field of f"},
      {"NSEG", [](Blade<double>& b) { b.nseg = -100; }, " NSEG = -100 does not fit the three-column NSEG field of f"},
      {"CUTOUT", [](Blade<double>& b) { b.cutout[2] = -1.0e6; },
       " CUTOUT(3) = -1000000.00000000 does not fit the 14-column CUTOUT field of f"},
      {"SWEEPD", [](Blade<double>& b) { b.sweepd[6] = 1.0e7; },
       " SWEEPD(7) = 10000000.0000000 does not fit the 14-column SWEEPD field of f"},
      {"ANHD before THIKND", [](Blade<double>& b) { b.anhd[0] = 1.0e7, b.thiknd[0] = 1.0e7; },
       " ANHD(1) = 10000000.0000000 does not fit the 14-column ANHD field of f"},
      {"the first of two", [](Blade<double>& b) { b.chord[3] = 1.0e9, b.chord[5] = 2.0e9; },
       " CHORD(4) = 1000000000.00000 does not fit the 14-column CHORD field of f"},
      {"NSPAN", [](Blade<double>& b) { b.nspan = 1000; },
       " NSPAN = 1000 does not fit the three-column NSPAN field of f"},
  };
  for (const auto& c : cases) {
    // A fresh blade for each case, so one case's spoiled values never reach the next.
    Blade<double> b = rotor_blade();
    c.spoil(b);
    const auto m = bladegeom::bladeform_misfit(b);
    ASSERT_TRUE(m) << c.what;
    EXPECT_EQ(fieldfit::message(*m, "f"), c.message) << c.what;
  }
}

TEST(bladegeom_writers, BladegenLayoutWholeFile) {
  suite_test::CaseDir dir;
  auto r = suite_test::run(write_bladegen, "", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("tailbg.inp"), fixture("bladegen_nseg3.inp"));
}

// Blade read back by the full reader (TORVA or PLENO order), values written
// to the terminal so that the test can see them.
const char* g_read_name = "";
// read_back and walk take only the Io, so each test sets the file name and the order here before
// its run.
bladegeom::Order g_order = bladegeom::Order::Torva;

int read_back(tio::Io& io) {
  io.open(10, g_read_name, tio::Status::Old);
  Blade<float> b;
  // A limit of 199 segments; a refused NSEG is written out and the run still ends with status 0,
  // so a test sees the refusal in the output.
  if (!bladegeom::read_blade(io, 10, g_order, b, 199)) {
    io.write(6, "('NSEG refused: ',I0)", b.nseg);
    return 0;
  }
  io.write(6, "(A)", b.title);
  io.write(6, "('KBGEOM ',I0,' NSEG ',I0)", b.kbgeom, b.nseg);
  // Three F8.3 fields, of which a one-value CUTOUT fills only the first ("   0.800").
  io.write(6, "('CUTOUT',3F8.3)", b.cutout);
  io.write(6, "('SL',(40F6.2))", b.sl);
  io.write(6, "('CHORD',(40F6.2))", b.chord);
  io.write(6, "('SWEEPD',(40F6.1))", b.sweepd);
  io.write(6, "('TWRD',F6.2)", b.twrd);
  io.write(6, "('TWSTGD',(40F6.2))", b.twstgd);
  io.write(6, "('ANHD',(40F6.1))", b.anhd);
  io.write(6, "('THIKND',(40F6.2))", b.thiknd);
  return 0;
}

TEST(bladegeom_writers, BladegenLongArraysGoOnOverFurtherLines) {
  suite_test::CaseDir dir;
  auto r = suite_test::run(write_bladegen_31, "", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = lines_of(dir.get("longbg.inp"));
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[7], "SL(ISEG)");
  EXPECT_EQ(lines[8].size(), 360u);  // 30 values of 12 columns
  // The 31st SL value alone, in its 12-column general field.
  EXPECT_EQ(lines[9], "   1.400    ");
  EXPECT_EQ(lines[10], "CHORD(ISEG)");
  EXPECT_EQ(lines[11].size(), 372u);  // 31 station values
  // The 32nd station value alone; the ELOFSG label follows at once, so CHORD took exactly two
  // lines.
  EXPECT_EQ(lines[12], "  0.4000    ");
  EXPECT_EQ(lines[13], "ELOFSG(ISEG) - (elastic axis offset)");

  // Every value is found again by a free-format reader.
  g_read_name = "longbg.inp";
  g_order = bladegeom::Order::Torva;
  r = suite_test::run(read_back, "", {}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  auto out = lines_of(r.out);
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out[1], "KBGEOM 0 NSEG 31");
  // All 31 SL values come back as 1.40 on one line of F6.2 fields.
  EXPECT_EQ(out[3], "SL" + [] { std::string s; for (int k = 0; k < 31; ++k) s += "  1.40"; return s; }());
}

// The PLENO fixture holds THIKND with NSEG values, so its THIKND line shows three values where the
// TORVA files show four.
TEST(bladegeom_readers, BothWritersFilesAndThePlenoOrder) {
  struct Case {
    const char* file;
    bladegeom::Order order;
    const char* expected;
  };
  const Case cases[] = {
      {"bladeform_nseg7.inp", bladegeom::Order::Torva,
       "rotorbg.inp: TORVA Blade Geometry Input File made from rotor.tab\n"
       "KBGEOM 1 NSEG 7\n"
       "CUTOUT   1.250   0.000  -0.050\n"
       "SL  1.50  1.50  1.50  1.50  1.50  1.50  0.75\n"
       "CHORD  1.20  1.15  1.10  1.05  1.00  0.95  0.90  0.60\n"
       "SWEEPD   0.0   0.0   0.0   0.0   0.0   0.0  20.0\n"
       "TWRD  6.00\n"
       "TWSTGD -1.20 -1.20 -1.20 -1.20 -1.20 -1.20 -0.60\n"
       "ANHD   0.0   0.0   0.0   0.0   0.0   0.0  -5.0\n"
       "THIKND  0.15  0.14  0.13  0.12  0.12  0.12  0.10  0.09\n"},
      {"bladegen_nseg3.inp", bladegeom::Order::Torva,
       "tailbg.inp\n"
       "KBGEOM 0 NSEG 3\n"
       "CUTOUT   0.800\n"
       "SL  1.40  1.40  1.40\n"
       "CHORD  0.55  0.50  0.45  0.40\n"
       "SWEEPD   0.0   0.0   0.0\n"
       "TWRD  5.20\n"
       "TWSTGD -1.68 -1.68 -1.68\n"
       "ANHD   0.0   0.0   0.0\n"
       "THIKND  0.12  0.12  0.12  0.12\n"},
      {"pleno_nseg3.inp", bladegeom::Order::Pleno,
       "TAIL ROTOR, OLDER PLENO LAYOUT\n"
       "KBGEOM 0 NSEG 3\n"
       "CUTOUT   0.800\n"
       "SL  1.40  1.40  1.40\n"
       "CHORD  0.55  0.50  0.45  0.40\n"
       "SWEEPD   0.0   0.0  10.0\n"
       "TWRD  5.20\n"
       "TWSTGD -1.68 -1.68 -1.68\n"
       "ANHD   0.0   0.0  -2.5\n"
       "THIKND  0.12  0.12  0.12\n"},
  };
  for (const Case& c : cases) {
    suite_test::CaseDir dir;
    // Each fixture is copied under one name into a fresh directory, so read_back always opens
    // blade.inp.
    dir.copy_in(fixture_path(c.file), "blade.inp");
    g_read_name = "blade.inp";
    g_order = c.order;
    auto r = suite_test::run(read_back, "", {}, dir.path());
    EXPECT_EQ(r.status, 0) << c.file << ": " << r.err;
    EXPECT_EQ(r.out, c.expected) << c.file;
  }
}

// Walks a file as deckport does: the NSEG label found by search, CUTOUT's
// first value only, and ELOFSG and SWEEPD stepped over by their value
// counts, whatever lines the values take.
int walk(tio::Io& io) {
  io.open(10, g_read_name, tio::Status::Old);
  bladegeom::read_label(io, 10);
  // The search starts after the title, so it passes over a KBGEOM record whether the file has one
  // or not.
  bladegeom::find_nseg_label(io, 10);
  int nseg = 0;
  io.read(10, nseg);
  float cutout = 0.0f;
  bladegeom::read_label(io, 10);
  // One read takes CUTOUT's first value; the rest of its line, the other two values of the
  // bladeform file, goes unread.
  io.read(10, cutout);
  std::vector<float> sl(nseg), chord(nseg + 1);
  bladegeom::read_label(io, 10);
  bladegeom::read_values(io, 10, sl);
  bladegeom::read_label(io, 10);
  bladegeom::read_values(io, 10, chord);
  // ELOFSG's eight stations take two lines (five and three) in the bladeform file and one line in
  // the bladegen file, so only stepping by value count lands on the TWRD label in both.
  bladegeom::step_over(io, 10, {bladegeom::Record::Elofsg, bladegeom::Count::Stations}, nseg);
  bladegeom::step_over(io, 10, {bladegeom::Record::Sweepd, bladegeom::Count::Segments}, nseg);
  float twrd = 0.0f;
  bladegeom::read_label(io, 10);
  io.read(10, twrd);
  io.write(6, "(I0,2F8.3)", nseg, cutout, twrd);
  return 0;
}

// A TWRD of 6.000 or 5.200 shows that stepping over ELOFSG and SWEEPD ended just before the TWRD
// label.
TEST(bladegeom_readers, StepOverByValueCount) {
  const struct {
    const char* file;
    const char* expected;
  } cases[] = {
      {"bladeform_nseg7.inp", "7   1.250   6.000\n"},
      {"bladegen_nseg3.inp", "3   0.800   5.200\n"},
  };
  for (const auto& c : cases) {
    suite_test::CaseDir dir;
    dir.copy_in(fixture_path(c.file), "blade.inp");
    g_read_name = "blade.inp";
    auto r = suite_test::run(walk, "", {}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.expected) << c.file;
  }
}

TEST(bladegeom_readers, NsegOutsideTheLimitIsReportedAfterItsRead) {
  suite_test::CaseDir dir;
  // The second line is the NSEG label, not KBGEOM, so the optional record is taken as absent; NSEG
  // 0 is refused before SL's missing record would be read.
  dir.put("blade.inp", "title\nNSEG\n0\nCUTOUT\n0.5\n");
  g_read_name = "blade.inp";
  g_order = bladegeom::Order::Torva;
  auto r = suite_test::run(read_back, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "NSEG refused: 0\n");
}

TEST(bladegeom_records, LabelsAndCounts) {
  auto torva = bladegeom::torva_order();
  ASSERT_EQ(torva.size(), 18u);
  EXPECT_EQ(bladegeom::label(torva[6].record), "ELOFSG(ISEG) - (elastic axis offset)");
  EXPECT_EQ(bladegeom::label(torva[17].record), "NCHORD  NSPAN  ICOS");
  // Twelve segments give THIKND 13 values in the TORVA order.
  EXPECT_EQ(bladegeom::value_count(torva[11].count, 12), 13);  // THIKND: one per station
  auto pleno = bladegeom::pleno_order();
  ASSERT_EQ(pleno.size(), 13u);
  EXPECT_EQ(pleno[6].record, bladegeom::Record::Thiknd);
  // In the PLENO order THIKND has one value per segment: 12.
  EXPECT_EQ(bladegeom::value_count(pleno[6].count, 12), 12);  // THIKND: one per segment
  EXPECT_EQ(pleno.back().record, bladegeom::Record::Anhd);
  EXPECT_TRUE(bladegeom::is_nseg_label(" nseg"));
  // "NSEG" at columns 3-6 lies in neither accepted position, and mixed case "Nseg" is neither
  // accepted spelling.
  EXPECT_FALSE(bladegeom::is_nseg_label("  NSEG"));
  EXPECT_FALSE(bladegeom::is_nseg_label("Nseg"));
}

}  // namespace
