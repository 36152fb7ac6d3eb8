/*
 * Checks the exact text of the contour point file for each form by writing a header and points
 * through tio::Io into a temporary folder and reading the file back. The expectations trace the G
 * editing of the point records, the header columns of each form, and how seven values break over
 * two lines.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "contourfile.h"
#include "testing/testing.h"
#include "tio.h"

namespace {

using contourfile::Form;

// Writes one header and the given points into a file and returns the file.
std::string write_file(Form form, int i, int j, int k, const std::vector<std::vector<float>>& points) {
  suite_test::CaseDir dir;
  {
    std::istringstream in;
    std::ostringstream out, err;
    // Console streams are empty string streams; only the file on unit 20 is inspected.
    tio::Io io(in, out, err, {}, dir.path());
    io.open(20, "tek.dat");
    contourfile::write_header(io, 20, form, i, j, k);
    for (const auto& p : points) contourfile::write_point(io, 20, form, p);
    // Closing the unit ends the file before it is read back below.
    io.close(20);
  }
  return dir.get("tek.dat");
}

// Under G12.4, 12345.0 rounds to four significant digits and needs the E form, 0.1235E+05, and
// 0.05 falls below the F range, 0.5000E-01; 99.995 rounds up to 100.0 and -0.0 prints as 0.000.
TEST(contourfile_Writer, NoisepostFourValuesSpanTwoLinesPerPoint) {
  const std::string got = write_file(Form::NoisepostFour, 2, 3, 1,
                                     {{1.5f, -2.25f, 0.0f, 85.23f, 90.0f, 12345.0f, 0.05f},
                                      {-0.0f, 1000.0f, 2.0f, -0.00001f, 99.995f, 0.1f, 7.0f}});
  // The seventh value of each point sits alone on its own line, and values in F form keep the four
  // trailing blanks G editing leaves.
  EXPECT_EQ(got,
            "VARIABLES = \"X\",\"Y\",\"Z\",\"Thickness\",\"Loading\",\"Broadband\",        \"Overall\"\n"
            "ZONE T=\"0.0\"\n"
            "  I=     2  J=     3  K=    1  F=POINT\n"
            "   1.500      -2.250       0.000       85.23       90.00      0.1235E+05\n"
            "  0.5000E-01\n"
            "   0.000       1000.       2.000     -0.1000E-04   100.0      0.1000    \n"
            "   7.000    \n");
}

TEST(contourfile_Writer, NoisepostThreeValues) {
  const std::string got = write_file(Form::NoisepostThree, 12, 1, 3, {{0.25f, 0.5f, 0.75f, 60.0f, 70.5f, 71.25f}});
  EXPECT_EQ(got,
            "VARIABLES = \"X\",\"Y\",\"Z\",\"Thickness\",\"Loading\",\"Overall\"\n"
            "ZONE T=\"0.0\"\n"
            "  I=    12  J=     1  K=    3  F=POINT\n"
            "  0.2500      0.5000      0.7500       60.00       70.50       71.25    \n");
}

// Values in F form still carry the four trailing blanks of G editing.
TEST(contourfile_Writer, HarmbandHeaderInFreeFormat) {
  // Texts and integers alternate: each integer in 12 columns, each text
  // after a number preceded by one blank.
  const std::string got = write_file(Form::Harmband, 7, 11, 2, {{-1.0f, 0.0f, 0.125f, 0.0f, 45.5f, 102.3f}});
  // Each count in 12 columns, the text after it starting with a blank.
  EXPECT_EQ(got,
            " VARIABLES = \"X\",\"Y\",\"Z\",\"Thickness\",\"Loading\",\"Overall\"\n"
            " ZONE T=\"0.0\"\n"
            " I=           7   J=          11   K=           2   F=POINT\n"
            "  -1.000       0.000      0.1250       0.000       45.50       102.3    \n");
}

// K is given as 0 to show the Diskcontour header never uses it.
TEST(contourfile_Writer, DiskcontourColumns) {
  const std::string got = write_file(Form::Diskcontour, 5, 25, 0, {{0.5f, 0.0f, 0.0f, 1.25e-3f}});
  EXPECT_EQ(got,
            " VARIABLES = \"X\",\"Y\",\"Z\",\"VAL\"\n"
            " ZONE T=\"Rotor Data\"\n"
            " I=      5  J=     25  F=POINT\n"
            "  0.5000000       0.000000       0.000000      0.1250000E-02\n");
  // 5 in columns 5 to 10, 25 in 16 to 21, F=POINT in 24 to 30.
  const std::string dim = " I=      5  J=     25  F=POINT";
  // Zero-based offsets: column 5 is index 4, so each count ends at the sixth column of its I6
  // field.
  EXPECT_EQ(dim.substr(4, 6), "     5");
  EXPECT_EQ(dim.substr(15, 6), "    25");
  EXPECT_EQ(dim.substr(23, 7), "F=POINT");
}

// Harmband shares the six-value record of NoisepostThree.
TEST(contourfile_Writer, ValuesPerPoint) {
  EXPECT_EQ(contourfile::values_per_point(Form::NoisepostThree), 6);
  EXPECT_EQ(contourfile::values_per_point(Form::NoisepostFour), 7);
  EXPECT_EQ(contourfile::values_per_point(Form::Harmband), 6);
  EXPECT_EQ(contourfile::values_per_point(Form::Diskcontour), 4);
}

}  // namespace
