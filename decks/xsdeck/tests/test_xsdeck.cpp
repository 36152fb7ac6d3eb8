// The XS deck's line rules: keyword columns, markers, the copy rule, counted
// lines, name lines and the values of lines passed on as text.
#include <gtest/gtest.h>

#include <sstream>

#include "testing/testing.h"
#include "tio.h"
#include "xsdeck.h"

namespace {

using Test = bool (*)(std::string_view);

struct KeywordCase {
  const char* what;
  Test test;
  const char* line;
  bool found;
};

const KeywordCase kKeywordCases[] = {
    {"NROTOR in column 1", xsdeck::is_nrotor, "NROTOR   IMKS", true},
    {"NROTOR after one blank", xsdeck::is_nrotor, " NROTOR", true},
    {"NROTOR after two blanks", xsdeck::is_nrotor, "  NROTOR", false},
    {"nrot lower case after a comment mark", xsdeck::is_nrotor, "cnrotor", true},
    {"mixed case", xsdeck::is_nrotor, "Nrotor", false},
    {"NROT cut short", xsdeck::is_nrotor, "NRO", false},
    {"QUI in column 1", xsdeck::is_qui, "QUIET", true},
    {"QUI one column right", xsdeck::is_qui, " QUI", false},
    {"PATH in column 1", xsdeck::is_path, "PATH NAME", true},
    {"PATH one column right", xsdeck::is_path, " PATH", false},
    {"SSPD", xsdeck::is_sspd, "SSPD  RHO", true},
    {"SFRAME", xsdeck::is_sframe, "SFRAME  CGFLAG", true},
    {"INFLOW", xsdeck::is_sframe, "INFLOW", true},
    {"SFRAM cut short", xsdeck::is_sframe, "SFRAM", false},
    {"CG in column 1", xsdeck::is_cg, "CG LOCATION", true},
    {"cg in column 4", xsdeck::is_cg, "   cg", true},
    {"CG in column 5", xsdeck::is_cg, "    CG", false},
    {"Aircraft in column 2", xsdeck::is_cg, " Aircraft c.g.", true},
    {"Aircraft in column 3", xsdeck::is_cg, "  Aircraft", false},
    {"a label that is no CG line", xsdeck::is_cg, "NPSI", false},
    {"IFV", xsdeck::is_ifv, "IFV", true},
    {"IFV one column right", xsdeck::is_ifv, " IFV", false},
    {"CAX in column 2", xsdeck::is_cax, " CAX  CAY  CAZ", true},
    {"CAX in column 3", xsdeck::is_cax, "  CAX", false},
    {"INPUT marker", xsdeck::is_input_marker, "INPUT ROTOR 1", true},
    {"INPUT marker one column right", xsdeck::is_input_marker, " INPUT", false},
    {"NRTOO in column 2", xsdeck::is_nrtoo, " NRTOO", true},
    {"NRTOO in column 3", xsdeck::is_nrtoo, "  NRTOO", false},
    {"ICOLL marker", xsdeck::is_icoll_marker, "ICOLL  THCOLL  CT", true},
    {"icoll lower case", xsdeck::is_icoll_marker, "icoll", false},
};

TEST(xsdeck_keywords, FixedTextInFixedColumns) {
  for (const auto& c : kKeywordCases) EXPECT_EQ(c.test(c.line), c.found) << c.what << ": '" << c.line << "'";
}

TEST(xsdeck_keywords, ColumnsPastTheLineEndAreBlank) {
  EXPECT_TRUE(xsdeck::word_at("AB", 3, "  "));
  EXPECT_FALSE(xsdeck::word_at("AB", 2, "BC"));
  EXPECT_TRUE(xsdeck::word_at("", 1, ""));
}

TEST(xsdeck_copy, IdynmDropsTwoLinesNhhiEndsTheCopy) {
  EXPECT_EQ(xsdeck::copy_rule("IDYNM  ITORS"), xsdeck::Copy::DropWithNext);
  EXPECT_EQ(xsdeck::copy_rule(" IDYNM"), xsdeck::Copy::Line);
  EXPECT_EQ(xsdeck::copy_rule("NHHI"), xsdeck::Copy::End);
  EXPECT_EQ(xsdeck::copy_rule("NHH"), xsdeck::Copy::Line);
  EXPECT_EQ(xsdeck::copy_rule("  1   2   4"), xsdeck::Copy::Line);
  EXPECT_EQ(xsdeck::copy_rule(""), xsdeck::Copy::Line);
}

// A value that the simulation would read as not a number or an infinity,
// on a value line that is copied; words on a label or comment line are no
// values.
TEST(xsdeck_copy, NonFiniteValuesOfValueLines) {
  const struct {
    const char* line;
    int position;  // 0: none found
    const char* text;
  } cases[] = {
      {"  1   0.05  0.10", 0, ""},
      {"  1   NaN  0.10", 2, "NaN"},
      {"  1,inf", 2, "inf"},
      {"\t-Infinity\t2", 1, "-Infinity"},
      {"+nan 1", 1, "+nan"},
      {"1 NaN(0x7fc00000)", 2, "NaN(0x7fc00000)"},
      {"1 2*0.5 INF NAN", 4, "INF"},
      {"1 2* Inf", 4, "Inf"},
      {"1,,Inf", 3, "Inf"},
      {",Inf", 2, "Inf"},
      {"1, Inf", 2, "Inf"},
      {"1 0.5 / NaN after the slash is not read", 0, ""},
      {"KTIPV  RCORE  INF", 0, ""},
      {"C  INF WAKE MODEL, NAN FREE", 0, ""},
      {"1 'NaN'", 0, ""},
      {"Infinite 1", 0, ""},
      {"nano 1", 0, ""},
      {"0*NaN", 0, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    const auto f = xsdeck::find_nonfinite(c.line);
    if (c.position == 0) {
      EXPECT_FALSE(f) << c.line;
      continue;
    }
    ASSERT_TRUE(f) << c.line;
    EXPECT_EQ(f->position, c.position) << c.line;
    EXPECT_EQ(f->text, c.text) << c.line;
  }
}

TEST(xsdeck_copy, LabelNamesAValueByItsPosition) {
  EXPECT_EQ(xsdeck::label_name("KTIPV  RCORE  RCORE2", 2), "RCORE");
  EXPECT_EQ(xsdeck::label_name("KTIPV,RCORE\tRCORE2   ", 3), "RCORE2");
  EXPECT_EQ(xsdeck::label_name("KTIPV  RCORE", 3), "");
  EXPECT_EQ(xsdeck::label_name("KTIPV  RCORE", 0), "");
  // The values run on from a value line: it names nothing.
  EXPECT_EQ(xsdeck::label_name("  1   0.05  2*0.1", 2), "");
  EXPECT_EQ(xsdeck::label_name("", 1), "");
}

TEST(xsdeck_trim, TwoFurtherLinesFromTrimFlagTwo) {
  EXPECT_FALSE(xsdeck::trim_has_two_lines(0));
  EXPECT_FALSE(xsdeck::trim_has_two_lines(1));
  EXPECT_TRUE(xsdeck::trim_has_two_lines(2));
  EXPECT_TRUE(xsdeck::trim_has_two_lines(5));
  EXPECT_FALSE(xsdeck::trim_has_two_lines(-1));
}

TEST(xsdeck_names, LeadingAndTrailingBlanksGoNothingIsCut) {
  EXPECT_EQ(xsdeck::name_of("   fwdrw.inp   "), "fwdrw.inp");
  EXPECT_EQ(xsdeck::name_of("a b.inp "), "a b.inp");
  EXPECT_EQ(xsdeck::name_of("      "), "");
  std::string longname(70, 'x');
  EXPECT_EQ(xsdeck::name_of(" " + longname), longname);
}

// Counting needs a run of the layer (a malformed repeat count is its
// diagnostic); a tiny program does the counting and writes the results.
int count_program(tio::Io& io) {
  const char* lines[] = {
      "2 1",                          // 2
      "2\t1",                         // TAB separates: 2
      "2,1,0",                        // 3
      "3*0.0",                        // a repeat counts its copies: 3
      "1,,2",                         // an empty value counts nothing: 2
      "   ",                          // 0
      "12 0.5 1 0 -1.0 0.5",          // 6
  };
  for (const char* l : lines) io.write(6, "(I0)", xsdeck::count_values(io, l));
  // Values past column 120 are not counted: the 1 stands in column 120,
  // the 2 in column 122.
  std::string far(118, ' ');
  far += "1 2";
  io.write(6, "(I0)", xsdeck::count_values(io, "7" + far));
  return 0;
}

TEST(xsdeck_counts, CountedLines) {
  suite_test::CaseDir dir;
  auto r = suite_test::run(count_program, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2\n2\n3\n3\n2\n0\n6\n2\n");
}

// peek_count leaves the line in place for the free-format read.
int peek_program(tio::Io& io) {
  io.open(10, "deck", tio::Status::Old);
  int n = xsdeck::peek_count(io, 10);
  int a = 0, b = 0;
  io.read(10, a, b);
  std::string next = xsdeck::read_line(io, 10);
  std::string rest;
  bool more = xsdeck::read_line_end(io, 10, rest);
  io.write(6, "(I0,TR1,I0,TR1,I0,TR1,A,TR1,I0)", n, a, b, next, more ? 1 : 0);
  return 0;
}

TEST(xsdeck_counts, PeekCountThenReadTheSameLine) {
  suite_test::CaseDir dir;
  dir.put("deck", "  2\t7\nNEXT LINE\n");
  auto r = suite_test::run(peek_program, "", {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2 2 7 NEXT LINE 0\n");
}

// find_line stops at the first keyword line; at the end of the file the run
// ends with the layer's diagnostic.
int find_program(tio::Io& io) {
  io.open(10, "deck", tio::Status::Old);
  std::string l = xsdeck::find_line(io, 10, xsdeck::is_ifv);
  io.write(6, "(A)", l);
  l = xsdeck::find_line(io, 10, xsdeck::is_ifv);
  io.write(6, "(A)", l);
  return 0;
}

TEST(xsdeck_search, FindLineAndEndOfFile) {
  suite_test::CaseDir dir;
  dir.put("deck", "title\n IFV\nIFV FIRST\n 1\n");
  auto r = suite_test::run(find_program, "", {}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "IFV FIRST\n");
  EXPECT_NE(r.err.find("deck"), std::string::npos) << r.err;
}

}  // namespace
