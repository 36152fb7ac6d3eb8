// The option scanner: which options are seen, the limits, the input file,
// the colour table, and the runs it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"
#include "testing/testing.h"

namespace {

using paneloptions::Options;
using suite_test::CaseDir;

// Holds the settings of the last scan, because a program body handed to suite_test::run returns
// only a status; OptionsSeen resets it before each case so that earlier values cannot pass for a
// new scan.
Options g_opt;

// The scan as each program runs it; the settings are kept for the test.
int scan_filamscene(tio::Io& io) {
  // Scans with -w taken as an option, the way filamscene scans: a -w sets wake and ends the scan
  // there.
  g_opt = paneloptions::scan(io, true);
  return 0;
}
int scan_pressmap(tio::Io& io) {
  // Scans the way pressmap does: -w is no option, so it ends the scan like any other argument, and
  // a "-c" after it is never seen.
  g_opt = paneloptions::scan(io, false);
  return 0;
}

// The settings a case expects from the scan.
struct Seen {
  bool colour, limits, wake;
  float cmin, cmax;
  std::string input;
};

struct Case {
  const char* name;
  bool filamscene;
  std::vector<std::string> args;
  Seen seen;
};

TEST(paneloptions_scan, OptionsSeen) {
  // Each row is one run with its expected settings. "-fname in" acts as -f and takes the next
  // argument as the name. " 0.25 ,x" gives 0.25, because the comma ends the free-format value, and
  // "1e1" gives 10. "-clamp" is -cl because its third character is "l".
  const Case cases[] = {
      {"input_only", true, {"-f", "in"}, {false, false, false, 0.0f, 0.0f, "in"}},
      {"wake_ends_the_scan", true, {"-f", "in", "-w", "-c"}, {false, false, true, 0.0f, 0.0f, "in"}},
      {"colour_and_wake", true, {"-c", "-f", "in", "-w"}, {true, false, true, 0.0f, 0.0f, "in"}},
      {"limits", true, {"-cl", "-1.5", "2", "-f", "in"}, {true, true, false, -1.5f, 2.0f, "in"}},
      {"limits_in_free_format", false, {"-cl", " 0.25 ,x", "1e1", "-f", "in"}, {true, true, false, 0.25f, 10.0f, "in"}},
      {"c_after_cl_keeps_the_limits", false, {"-cl", "0", "2", "-c", "-f", "in"}, {true, true, false, 0.0f, 2.0f, "in"}},
      {"leading_characters_count", true, {"-fname", "in", "-colour", "-wake"}, {true, false, true, 0.0f, 0.0f, "in"}},
      {"cl_by_its_third_character", false, {"-clamp", "1", "3", "-file", "in"}, {true, true, false, 1.0f, 3.0f, "in"}},
      {"later_f_replaces", false, {"-f", "first", "-f", "second"}, {false, false, false, 0.0f, 0.0f, "second"}},
      {"pressmap_w_ends_the_scan", false, {"-f", "in", "-w", "-c"}, {false, false, false, 0.0f, 0.0f, "in"}},
      {"other_argument_ends_the_scan", true, {"-f", "in", "x", "-c"}, {false, false, false, 0.0f, 0.0f, "in"}},
      {"blank_argument_ends_the_scan", true, {"-f", "in", " ", "-c"}, {false, false, false, 0.0f, 0.0f, "in"}},
      {"long_name_kept_whole", false, {"-f", std::string(100, 'n')}, {false, false, false, 0.0f, 0.0f, std::string(100, 'n')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh directory for each case, so no file is left over from the case before.
    CaseDir dir;
    dir.put(c.seen.input, "kept\n");
    g_opt = Options{};
    // Standard input is empty, and the scan reads none of it.
    auto r = suite_test::run(c.filamscene ? scan_filamscene : scan_pressmap, "", c.args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(g_opt.colour, c.seen.colour);
    EXPECT_EQ(g_opt.limits_given, c.seen.limits);
    EXPECT_EQ(g_opt.wake, c.seen.wake);
    EXPECT_EQ(g_opt.cmin, c.seen.cmin);
    EXPECT_EQ(g_opt.cmax, c.seen.cmax);
    // Every case here names an input with -f, so input_named is always set.
    EXPECT_TRUE(g_opt.input_named);
    EXPECT_EQ(g_opt.input, c.seen.input);
    // No case gives -r, so the colour table stays empty.
    EXPECT_TRUE(g_opt.colour_table.empty());
    EXPECT_EQ(dir.get(c.seen.input), "kept\n");
  }
}

// A missing input file is created empty by the scan; the program's first
// read then ends the run.
TEST(paneloptions_scan, MissingInputCreatedEmpty) {
  // The input file is created empty and the run still ends with status 0; the end-of-file
  // diagnostic is left for the program's first read.
  CaseDir dir;
  auto r = suite_test::run(scan_pressmap, "", {"-f", "new.cp"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dir.has("new.cp"));
  EXPECT_EQ(dir.get("new.cp"), "");
}

struct Refusal {
  const char* name;
  bool filamscene;
  std::vector<std::string> args;
  int status;
  std::string err;
};

// A refusal with the scanner's own message gives status 1. A -cl limit that is missing or
// unreadable gives status 2 and the text layer's diagnostic, which names the argument's position
// counted from 1.
TEST(paneloptions_scan, Refusals) {
  const std::string stdin_msg = "input from stdin is not supported\n";
  // In "-f in -cl -1.5" the missing upper limit would be argument 5 (-f 1, in 2, -cl 3, -1.5 4). A
  // blank argument reads as no value, so it ends with "end of file". In w_before_f the -w ends
  // filamscene's scan before the -f is reached.
  const Refusal cases[] = {
      {"no_arguments", true, {}, 1, stdin_msg},
      {"no_f", true, {"-c", "-cl", "0", "1"}, 1, stdin_msg},
      {"w_before_f", true, {"-w", "-f", "in"}, 1, stdin_msg},
      {"name_before_f", false, {"in", "-f", "in"}, 1, stdin_msg},
      {"pressmap_w_before_f", false, {"-c", "-w", "-f", "in"}, 1, stdin_msg},
      {"f_without_name", true, {"-c", "-f"}, 1, "option -f needs a file name\n"},
      {"f_with_blank_name", false, {"-f", "  ", "-c"}, 1, "option -f needs a file name\n"},
      {"r_without_name", false, {"-f", "in", "-r"}, 1, "option -r needs a file name\n"},
      {"cl_one_limit", true, {"-f", "in", "-cl", "-1.5"}, 2, "error: end of file, argument 5\n"},
      {"cl_blank_limit", true, {"-cl", " ", "2", "-f", "in"}, 2, "error: end of file, argument 2\n"},
      {"cl_unreadable_limit", false, {"-cl", "low", "2", "-f", "in"}, 2,
       "error: unreadable real, argument 2\n"},
      {"cl_unreadable_upper_limit", false, {"-cl", "0", "2x", "-f", "in"}, 2, "error: unreadable real, argument 3\n"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    auto r = suite_test::run(c.filamscene ? scan_filamscene : scan_pressmap, "", c.args, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    // Nothing was opened: the input file was not created.
    EXPECT_FALSE(dir.has("in"));
  }
}

struct Table {
  const char* name;
  std::string content;
  int rows;
  std::string err;
};

// Rows are counted only when all four values are read. A row may run over several lines, and the
// rest of the line after a row's fourth value is passed over.
TEST(paneloptions_colour_table, Rows) {
  std::string eleven;
  // Eleven complete rows, numbered 1 to 11, each "i 0.1 0.2 0.3".
  for (int i = 1; i <= 11; ++i) eleven += std::to_string(i) + " 0.1 0.2 0.3\n";
  const std::string twelve = eleven + "12 1 1 1\n";
  // The text up to the row that begins "11 ", which is the first ten rows.
  const std::string ten = eleven.substr(0, eleven.find("11 "));
  const std::string cut = "??? Colour table colours holds more than 10 rows: only the first 10 are used ???\n";
  // In one_row_and_three_values the second row has only three values before the end of the file,
  // so it is not counted. Eleven or more rows are cut at 10, with the warning.
  const Table cases[] = {
      {"empty", "", 0, ""},
      {"one_row_and_three_values", "0.0 0.0 0.0 1.0\n0.5 0.0 1.0\n", 1, ""},
      {"row_over_lines_words_after", "0.0\n0.0 0.0\n1.0 blue\n1.0,1.0,0.0,0.0\n", 2, ""},
      {"ten_rows", ten, 10, ""},
      {"ten_rows_and_a_part", ten + "11 0.5\n", 10, ""},
      {"eleven_rows_cut", eleven, 10, cut},
      {"twelve_rows_cut", twelve, 10, cut},
  };
  for (const Table& c : cases) {
    SCOPED_TRACE(c.name);
    CaseDir dir;
    dir.put("in", "");
    dir.put("colours", c.content);
    // The -r comes before -f and the -c comes after it; the table is read while the scan runs and
    // does not stop it.
    auto r = suite_test::run(scan_filamscene, "", {"-r", "colours", "-f", "in", "-c"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.err);
    ASSERT_EQ(static_cast<int>(g_opt.colour_table.size()), c.rows);
    EXPECT_TRUE(g_opt.colour);
    EXPECT_EQ(g_opt.colour_file, "colours");
    // Reading the table leaves its file unchanged.
    EXPECT_EQ(dir.get("colours"), c.content);
  }
  // The rows as read, the row over several lines included.
  CaseDir dir;
  dir.put("in", "");
  dir.put("colours", "0.0\n0.0 0.0\n1.0 blue\n-1.5,1.0,0.5,0.25\n");
  // Here pressmap scans, and -r follows -f.
  auto r = suite_test::run(scan_pressmap, "", {"-f", "in", "-r", "colours"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(g_opt.colour_table.size(), 2u);
  // "0.0 / 0.0 0.0 / 1.0 blue" forms one row, so its fourth value, 1.0, is the blue component;
  // "blue" is passed over.
  EXPECT_EQ(g_opt.colour_table[0].blue, 1.0f);
  EXPECT_EQ(g_opt.colour_table[1].value, -1.5f);
  EXPECT_EQ(g_opt.colour_table[1].red, 1.0f);
  EXPECT_EQ(g_opt.colour_table[1].green, 0.5f);
  EXPECT_EQ(g_opt.colour_table[1].blue, 0.25f);
}

// A missing colour-table file is created empty, gives an empty table, and the run goes on.
TEST(paneloptions_colour_table, MissingFileCreatedEmpty) {
  CaseDir dir;
  dir.put("in", "");
  auto r = suite_test::run(scan_pressmap, "", {"-r", "none", "-f", "in"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(g_opt.colour_table.empty());
  EXPECT_TRUE(dir.has("none"));
  EXPECT_EQ(dir.get("none"), "");
}

// A second -r reads its file from row 1, leaving b's single row instead of a's three; colour_file
// keeps the later name.
TEST(paneloptions_colour_table, LaterTableFromRowOne) {
  CaseDir dir;
  dir.put("in", "");
  dir.put("a", "1 0 0 1\n2 0 1 1\n3 0 1 0\n");
  dir.put("b", "9 1 0 0\n");
  auto r = suite_test::run(scan_pressmap, "", {"-r", "a", "-f", "in", "-r", "b"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(g_opt.colour_table.size(), 1u);
  EXPECT_EQ(g_opt.colour_table[0].value, 9.0f);
  EXPECT_EQ(g_opt.colour_file, "b");
}

// The layer's diagnostic names unit 11 and the table file. Since -r comes before -f, the run ends
// before the input file is opened, so "in" does not exist.
TEST(paneloptions_colour_table, UnreadableValue) {
  CaseDir dir;
  dir.put("colours", "0 0 0 1\n0.5 red 0 0\n");
  auto r = suite_test::run(scan_filamscene, "", {"-r", "colours", "-f", "in"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "error: unreadable real, unit 11, file colours\n");
  EXPECT_FALSE(dir.has("in"));
}

}  // namespace
