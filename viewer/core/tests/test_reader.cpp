// The model reader: statements, data lines, faults with their log lines,
// standard output and totals, frames, companion files.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model_reader.h"
#include "model_syntax.h"
#include "support.h"

using namespace trelvix;
using vtest::dump;
using vtest::read_text;

namespace {

const std::string kStart = "\nReading model file ...\n";

std::string totals(const std::string& items) { return "\nModel file read. Totals: " + items + "\n"; }

std::string entry(int line, const std::string& message) {
  return "Error on line " + std::to_string(line) + " in model file:\n" + message + ".\n";
}

}  // namespace

// Faults: the log's exact content, and whether reading went on (the totals
// line is printed only when the file was read to its end).
TEST(viewer_core_reader, FaultTable) {
  struct Case {
    std::string file;
    std::string log;
    bool ends;
  };
  const std::vector<Case> cases = {
      {"OBJECT\nFOO\nOBJECT\n", entry(2, "Invalid statement"), true},
      {"OBJ\n", entry(1, "Invalid statement"), true},
      {"OBJECTS\n", entry(1, "Invalid statement"), true},
      {"VORTEX\t5\n", entry(1, "Invalid statement"), true},
      {"VORTEX\n", entry(1, "VORTEX specified with no node count"), true},
      {"VORTEX ,5\n", entry(1, "VORTEX specified with no node count"), true},
      {"VORTEX x\n", entry(1, "VORTEX has missing or invalid node count"), true},
      {"VORTEX 2147483648\n", entry(1, "VORTEX has missing or invalid node count"), true},
      {"VORTEX 1\n", entry(2, "Invalid vortex node"), true},
      {"VORTEX 2\n1 2 3\n1 2\n", entry(3, "Invalid vortex node"), true},
      {"VORTEX 1\n1 2 3e39\n", entry(2, "Invalid vortex node"), true},
      {"VORTEX 1\n\n", entry(2, "Invalid vortex node"), true},
      {"LINE\n", entry(1, "LINE specified with no vertex count"), true},
      {"LINE three\n", entry(1, "LINE has missing or invalid vertex count"), true},
      {"LINE 1\n1,2,3\n", entry(2, "Invalid line vertex"), true},
      {"LINE 2\n1 2 3\n", entry(3, "Invalid line vertex"), true},
      {"POLYGON\n", entry(1, "POLYGON specified with no vertex count"), true},
      {"POLY3D -x\n", entry(1, "POLYGON has missing or invalid vertex count"), true},
      {"POLY3DN 99999999999\n", entry(1, "POLYGON has missing or invalid vertex count"), true},
      {"POLY3D 1\n", entry(2, "Invalid polygon vertex"), true},
      {"POLY3D 1\n\n", entry(2, "Invalid polygon vertex"), true},
      {"POLY3D 1\n/* note\n", entry(2, "Invalid polygon vertex X value"), true},
      {"POLY3D 1\nx 2 3\n", entry(2, "Invalid polygon vertex X value"), true},
      {"POLY3D 1\n1e39 2 3\n", entry(2, "Invalid polygon vertex X value"), true},
      {"POLY3D 1\n1\n", entry(2, "Missing polygon vertex Y value"), true},
      {"POLY3D 1\n1,,2 3\n", entry(2, "Missing polygon vertex Y value"), true},
      {"POLY3D 1\n1 y 3\n", entry(2, "Invalid polygon vertex Y value"), true},
      {"POLY3D 1\n1 2\n", entry(2, "Missing polygon vertex Z value"), true},
      {"POLY3D 1\n1 2 z\n", entry(2, "Invalid polygon vertex Z value"), true},
      {"POLY3D 1\n1 2 3 a\n", entry(2, "Invalid polygon vertex normal X value"), true},
      {"POLY3D 1\n1 2 3 0\n", entry(2, "Invalid polygon vertex normal Y value"), true},
      {"POLY3D 1\n1 2 3 0 b 0\n", entry(2, "Invalid polygon vertex normal Y value"), true},
      {"POLY3D 1\n1 2 3 0 0\n", entry(2, "Invalid polygon vertex normal Z value"), true},
      {"POLY3D 1\n1 2 3 0 0 c\n", entry(2, "Invalid polygon vertex normal Z value"), true},
      // Faults that are logged while reading goes on.
      {"POLY3D 1\n1 2 3\nOBJECT\n", entry(2, "Polygon has illegal number of points"), false},
      {"POLY3D 2\n1 2 3\n4 5 6\n", entry(3, "Polygon has illegal number of points"), false},
      {"COLOR 255,0,0\n", entry(1, "COLOR specified with invalid arguments"), false},
      {"COLOR 1.0 0.5 0\n", entry(1, "COLOR specified with invalid arguments"), false},
      {"COLOR\n", entry(1, "COLOR specified with invalid arguments"), false},
      {"NUM_FRAMES\n", entry(1, "NUM_FRAMES/NUM_TIMES without value"), false},
      {"NUM_TIMES x\n", entry(1, "Invalid frame/time value"), false},
      {"NUM_TIMES 2.5\n", "", false},
      {"FRAME\n", entry(1, "FRAME/TIME without value"), false},
      {"TIME ,3\n", entry(1, "FRAME/TIME without value"), false},
      {"TIME x\n", entry(1, "Invalid frame/time value"), false},
      {"FRAME 7\n", "", false},
      // Good statements for contrast.
      {"POLY3D 1\n1 2 3 0 0 1\n", "", false},
      {"POLY3D 1\n1 2 3 0 0 1 junk\n", "", false},
      {"LINE 1\n1 2 3 more\n", "", false},
      {"VORTEX 1\n1 2 3\n", "", false},
  };
  for (const Case& c : cases) {
    vtest::Read r = read_text(c.file);
    EXPECT_EQ(r.log, c.log) << c.file;
    EXPECT_EQ(r.out.find("Totals") == std::string::npos, c.ends) << c.file << r.out;
    EXPECT_EQ(r.out.substr(0, kStart.size()), kStart) << c.file;
  }
}

// Line numbers count blank and comment lines; a fault in a data line names
// the data line.
TEST(viewer_core_reader, LineNumbersCountEveryLine) {
  const std::string file =
      "/* a polygon with a bad third corner\n"
      "\n"
      "object\n"
      "   \n"
      "/*\n"
      "\n"
      "color 255 0 0\n"
      "\n"
      "/* comment\n"
      "poly3dn 4\n"
      "0 0 0\n"
      "1 0 0\n"
      "1 1 q\n"
      "0 1 0\n";
  vtest::Read r = read_text(file);
  EXPECT_EQ(r.log, entry(13, "Invalid polygon vertex Z value"));
  EXPECT_EQ(r.out, kStart);
  // The polygon already started keeps its first two corners.
  EXPECT_EQ(dump(*r.scene),
            "base frame 0\n"
            " object\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 0 c 1 0 0\n"
            "   v 1 0 0 n 0 0 0 c 1 0 0\n");
}

TEST(viewer_core_reader, KeywordsAndObjects) {
  vtest::Read r = read_text(
      "object\n"
      "   OBJECT\n"
      "Object extra words\n"
      "OBJECT,x\n"
      "'object'\n"
      "end_object \n"
      "End_Object\n");
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(r.out, kStart + totals("5 objects. "));
  EXPECT_EQ(r.scene->base_frame().objects.size, 5u);
}

// The current colour: white at every object start, COLOR within an object,
// not clamped, white after a faulty COLOR.
TEST(viewer_core_reader, ColoursOfVertices) {
  vtest::Read r = read_text(
      "color 255 0 0\n"
      "poly3d 3\n0 0 0\n1 0 0\n0 1 0\n"
      "object\n"
      "color 255 0 0\n"
      "poly3d 3\n0 0 0\n1 0 0\n0 1 0\n"
      "COLOR 510 0 -255\n"
      "LINE 1\n1 2 3\n"
      "COLOR 0 51,0 0\n"
      "LINE 1\n1 2 3\n");
  EXPECT_EQ(r.log, entry(15, "COLOR specified with invalid arguments"));
  EXPECT_EQ(dump(*r.scene),
            "base frame 0\n"
            " object\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 1 c 1 1 1\n"
            "   v 1 0 0 n 0 0 1 c 1 1 1\n"
            "   v 0 1 0 n 0 0 1 c 1 1 1\n"
            " object\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 1 c 1 0 0\n"
            "   v 1 0 0 n 0 0 1 c 1 0 0\n"
            "   v 0 1 0 n 0 0 1 c 1 0 0\n"
            "  line\n"
            "   v 1 2 3 n 0 0 0 c 2 0 -1\n"
            "  line\n"
            "   v 1 2 3 n 0 0 0 c 1 1 1\n");
  EXPECT_EQ(r.out, kStart + totals("1 objects. 2 polygons. 2 lines. "));
}

TEST(viewer_core_reader, PolygonNormals) {
  vtest::Read r = read_text(
      // face normal of the first three corners, counter-clockwise seen from +z
      "poly3dn 3\n0 0 0\n1 0 0\n0 1 0\n"
      // the statement's normal serves every corner; no face normal
      "polygon 4 0 0 1\n0 0 0\n0 1 0\n1 1 0\n1 0 0\n"
      // a corner's own normal is kept; the others take the face normal
      "poly3d 3\n0 0 0\n0 1 0\n1 0 0 0.6 0.8 0\n"
      // a statement normal with only two components is not one
      "polygon 3 5 5\n0 0 0\n1 0 0\n0 0 1\n"
      // collinear first three corners: the normal through all corners
      "poly3d 4\n0 0 0\n1 0 0\n2 0 0\n2 2 0\n"
      // all on one line: no normal at all, never NaN
      "poly3d 3\n0 0 0\n1 1 1\n2 2 2\n"
      // corners so far apart that single precision overflows
      "poly3d 3\n-3e38 0 0\n3e38 0 0\n0 3e38 0\n"
      // an empty polygon; and a negative count reads no data line
      "poly3d 0\npolygon -2\n");
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(dump(*r.scene),
            "base frame 0\n"
            " object\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 1 c 1 1 1\n"
            "   v 1 0 0 n 0 0 1 c 1 1 1\n"
            "   v 0 1 0 n 0 0 1 c 1 1 1\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 1 c 1 1 1\n"
            "   v 0 1 0 n 0 0 1 c 1 1 1\n"
            "   v 1 1 0 n 0 0 1 c 1 1 1\n"
            "   v 1 0 0 n 0 0 1 c 1 1 1\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 -1 c 1 1 1\n"
            "   v 0 1 0 n 0 0 -1 c 1 1 1\n"
            "   v 1 0 0 n 0.6 0.8 0 c 1 1 1\n"
            "  polygon\n"
            "   v 0 0 0 n 0 -1 0 c 1 1 1\n"
            "   v 1 0 0 n 0 -1 0 c 1 1 1\n"
            "   v 0 0 1 n 0 -1 0 c 1 1 1\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 1 c 1 1 1\n"
            "   v 1 0 0 n 0 0 1 c 1 1 1\n"
            "   v 2 0 0 n 0 0 1 c 1 1 1\n"
            "   v 2 2 0 n 0 0 1 c 1 1 1\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 0 c 1 1 1\n"
            "   v 1 1 1 n 0 0 0 c 1 1 1\n"
            "   v 2 2 2 n 0 0 0 c 1 1 1\n"
            "  polygon\n"
            "   v -3e+38 0 0 n 0 0 1 c 1 1 1\n"
            "   v 3e+38 0 0 n 0 0 1 c 1 1 1\n"
            "   v 0 3e+38 0 n 0 0 1 c 1 1 1\n"
            "  polygon\n"
            "  polygon\n");
  EXPECT_EQ(r.out, kStart + totals("9 polygons. "));
}

TEST(viewer_core_reader, ShortPolygonsKeepZeroNormals) {
  vtest::Read r = read_text("poly3d 2\n0 0 0\n1 0 0\npoly3d 1\n5 5 5\npoly3d 2\n0 0 0 0 0 1\n1 1 1\nLINE 0\n");
  EXPECT_EQ(r.log, entry(3, "Polygon has illegal number of points") + entry(5, "Polygon has illegal number of points") +
                       entry(8, "Polygon has illegal number of points"));
  EXPECT_EQ(dump(*r.scene),
            "base frame 0\n"
            " object\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 0 c 1 1 1\n"
            "   v 1 0 0 n 0 0 0 c 1 1 1\n"
            "  polygon\n"
            "   v 5 5 5 n 0 0 0 c 1 1 1\n"
            "  polygon\n"
            "   v 0 0 0 n 0 0 1 c 1 1 1\n"
            "   v 1 1 1 n 0 0 0 c 1 1 1\n"
            "  line\n");
  EXPECT_EQ(r.out, kStart + totals("3 polygons. 1 lines. "));
}

// Node lines: fields by scan, the missing ones carried from the previous
// node line of the same file, starting at 0 0 0 0.
TEST(viewer_core_reader, NodeFieldsAreCarried) {
  vtest::Read r = read_text(
      "vortex 2\n"
      "1 2 3\n"
      "0 0 0 4 7 2 0.5\n"
      "VORTEX 3\n"
      "1\t2\t3\n"
      "4 5 6 8 9\n"
      "7 8 9 1.5 3 3 3\n"
      "vortex 0\n"
      "VORTEX -4\n"
      "vortex 1\n"
      " 0.5 .5 -.5e1 11 12 13 14 extra\n");
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(dump(*r.scene),
            "base frame 0\n"
            " filament 2\n"
            "  node 1 2 3 c 0 0 1 value 0 ids 0 0 0\n"
            "  node 0 0 0 c 0 0 1 value 0.5 ids 4 7 2\n"
            " filament 3\n"
            "  node 1 2 3 c 0 0 1 value 0.5 ids 4 7 2\n"
            "  node 4 5 6 c 0 0 1 value 0.5 ids 8 9 2\n"
            "  node 7 8 9 c 0 0 1 value 0.5 ids 1 9 2\n"
            " filament 0\n"
            " filament -4\n"
            " filament 1\n"
            "  node 0.5 0.5 -5 c 0 0 1 value 14 ids 11 12 13\n");
  EXPECT_EQ(r.out, kStart + totals("5 vortices. "));
}

// Frames: the operand does not number them; messages belong to the frame
// that is current; a later text of the same kind replaces the earlier one.
TEST(viewer_core_reader, FramesAndTexts) {
  std::string long_text(300, 'm');
  vtest::Read r = read_text(
      "MESSAGE base text\n"
      "vortex 1\n0 0 0\n"
      "FRAME 7\n"
      "message   first  message  \n"
      "MESSAGE2\n"
      "SCALELABEL \tCp\n"
      "vortex 1\n1 1 1\n"
      "object\n"
      "TIME 3\n"
      "MESSAGE one\n"
      "MESSAGE two\n"
      "LINE 1\n2 2 2\n"
      "FRAME\n"
      "MESSAGE " + long_text + "\n");
  EXPECT_EQ(r.log, entry(16, "FRAME/TIME without value"));
  EXPECT_EQ(dump(*r.scene),
            "base frame 0\n"
            " texts \"base text\" none none\n"
            " filament 1\n"
            "  node 0 0 0 c 0 0 1 value 0 ids 0 0 0\n"
            "frame 0\n"
            " texts \"first  message  \" \"\" \"Cp\"\n"
            " object\n"
            " filament 1\n"
            "  node 1 1 1 c 0 0 1 value 0 ids 0 0 0\n"
            "frame 1\n"
            " texts \"two\" none none\n"
            " object\n"
            "  line\n"
            "   v 2 2 2 n 0 0 0 c 1 1 1\n"
            "frame 2\n"
            " texts \"" + std::string(255 - 8, 'm') + "\" none none\n");
  EXPECT_EQ(r.out, kStart + "Loaded frame #1.\nLoaded frame #2.\nLoaded frame #3.\n" +
                       totals("3 frames. 1 objects. 1 lines. 2 vortices. "));
  EXPECT_EQ(r.scene->counters, (SceneCounters{3, 1, 0, 1, 2}));
  EXPECT_EQ(r.scene->last_reported_frame, 3);
  // The ring: base, 0, 1, 2, base; and back.
  const ModelFrame& base = r.scene->base_frame();
  EXPECT_EQ(base.next->next->next->next, &base);
  EXPECT_EQ(base.prev->number, 2);
  EXPECT_EQ(base.prev->prev->prev->prev, &base);
}

TEST(viewer_core_reader, FileWithoutFramesHasOnlyTheBaseFrame) {
  vtest::Read r = read_text("object\nvortex 1\n1 2 3\n");
  EXPECT_EQ(r.scene->first_animation_frame(), nullptr);
  EXPECT_EQ(r.scene->counters.frames, 0);
  EXPECT_EQ(r.scene->display_frame, nullptr);
}

TEST(viewer_core_reader, EmptyAndBlankFiles) {
  for (std::string file : {std::string(), std::string("\n\n  \n"), std::string("/* only a comment"), std::string("\0\0", 2)}) {
    vtest::Read r = read_text(file);
    EXPECT_EQ(r.out, kStart + totals("")) << file;
    EXPECT_EQ(r.log, "");
    EXPECT_EQ(dump(*r.scene), "base frame 0\n");
  }
}

// The last line without a line end: a statement there is carried out, a
// data line there is missing.
TEST(viewer_core_reader, LastLineWithoutLineEnd) {
  vtest::Read a = read_text("object\nLINE 0");
  EXPECT_EQ(a.out, kStart + totals("1 objects. 1 lines. "));
  vtest::Read b = read_text("poly3d 2\n0 0 0\n1 2 3");
  EXPECT_EQ(b.log, entry(3, "Invalid polygon vertex"));
  EXPECT_EQ(b.out, kStart);
  vtest::Read c = read_text("vortex 1\n1 2 3");
  EXPECT_EQ(c.log, entry(2, "Invalid vortex node"));
  vtest::Read d = read_text("LINE 1\n1 2 3");
  EXPECT_EQ(d.log, entry(2, "Invalid line vertex"));
}

// Only a line's first 255 characters count: a number that runs across the
// 255th ends there, in memory and in a file, in the middle of the file and
// on a last line without line end.
TEST(viewer_core_reader, NumbersEndWhereALineIsCut) {
  auto cut_line = [](const std::string& head, std::size_t at, const std::string& number) {
    return head + std::string(at - head.size(), ' ') + number;  // the number starts after `at` characters
  };
  const std::string file = "vortex 2\n" + cut_line("1 2", 251, "3456789") + "\n" +
                           cut_line("4 5 6 7 8", 251, "-123456") + "\nLINE 1\n" + cut_line("1 1", 251, "0.0625e2") +
                           "\n" + cut_line("COLOR 0 0", 252, "25599");
  const std::string want =
      "base frame 0\n"
      " object\n"
      "  line\n"
      "   v 1 1 0.06 n 0 0 0 c 1 1 1\n"
      " filament 2\n"
      "  node 1 2 3456 c 0 0 1 value 0 ids 0 0 0\n"
      "  node 4 5 6 c 0 0 1 value 0 ids 7 8 -123\n";
  vtest::Read r = read_text(file);
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(dump(*r.scene), want);

  suite_test::CaseDir dir;
  dir.put("cut.wvg", file);
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, (dir / "log.txt").string());
  ASSERT_TRUE(reader.read_model_path(scene, (dir / "cut.wvg").string()));
  EXPECT_FALSE(dir.has("log.txt"));
  EXPECT_EQ(dump(scene), want);
  EXPECT_EQ(reader.current_colour(), (Colour{0.0f, 0.0f, 1.0f}));  // 255 of the last line's 25599
}

// Node lines of many shapes (signs, points, exponents, long digit runs,
// blanks and TABs, stray characters, numbers run together) read as the
// public scanners read the same text on its own: the reader's scanning of a
// line up to its line end agrees with scanning a text of known length.
TEST(viewer_core_reader, NodeLinesReadAsTheScannersReadThem) {
  std::mt19937 rng(2024);
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  auto digits = [&](int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += char('0' + pick(10));
    return d;
  };
  auto number = [&](bool real) {
    std::string t;
    if (pick(3) == 0) t += pick(2) ? '-' : '+';
    t += digits(pick(4) == 0 ? 1 + pick(14) : 1 + pick(3));
    if (real && pick(4) != 0) t += "." + digits(pick(5) == 0 ? pick(14) : pick(8));
    if (real && pick(4) == 0) {
      t += pick(2) ? 'e' : 'E';
      if (pick(2)) t += pick(2) ? '-' : '+';
      t += digits(1 + pick(3));
    }
    return t;
  };
  auto gap = [&]() {
    std::string g;
    for (int n = pick(6) == 0 ? 0 : 1 + pick(9); n > 0; --n) g += pick(5) == 0 ? '\t' : ' ';
    return g;
  };
  auto coordinate = [&]() {  // a number within single precision's range
    for (;;) {
      std::string t = number(true);
      float v;
      if (scan_real(t.data(), t.data() + t.size(), v)) return t;
    }
  };
  const std::string strays[] = {"x", ",", ".", "e", "-", "1.5", "e5", "+-1", "..5", "7e", "12.", ".5"};
  std::string file;
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) {
    // x, y and z are always numbers, so that every line is read; what
    // follows varies (a blank first, so that it does not lengthen z).
    std::string line = gap() + coordinate() + " " + coordinate() + gap() + "\t" + coordinate() + " ";
    for (int k = pick(6); k > 0; --k) line += gap() + (pick(8) == 0 ? strays[pick(12)] : number(pick(2) != 0));
    if (pick(10) == 0) line += gap();
    line = line.substr(0, kLineMax);
    lines.push_back(line);
    file += "vortex 1\n" + line + "\n";
  }
  vtest::Read r = read_text(file);
  ASSERT_EQ(r.log, "");

  // The same fields by the public scanners, with the node fields carried.
  int node = 0, filament = 0, zone = 0;
  float value = 0.0f;
  std::size_t i = 0;
  for (const Filament& f : r.scene->base_frame().filaments) {
    ASSERT_LT(i, lines.size());
    const std::string& line = lines[i++];
    const char* p = line.data();
    const char* e = p + line.size();
    Vec3 v;
    ASSERT_TRUE(scan_next_real(p, e, v.x) && scan_next_real(p, e, v.y) && scan_next_real(p, e, v.z)) << line;
    if (scan_next_int(p, e, node) && scan_next_int(p, e, filament) && scan_next_int(p, e, zone))
      scan_next_real(p, e, value);
    ASSERT_EQ(f.nodes.size, 1u);
    const FilamentNode& n = *f.nodes.first;
    auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
    EXPECT_EQ(bits(n.position.x), bits(v.x)) << line;
    EXPECT_EQ(bits(n.position.y), bits(v.y)) << line;
    EXPECT_EQ(bits(n.position.z), bits(v.z)) << line;
    EXPECT_EQ(bits(n.value), bits(value)) << line;
    EXPECT_EQ(n.node_number, node) << line;
    EXPECT_EQ(n.filament_number, filament) << line;
    EXPECT_EQ(n.zone, zone) << line;
  }
  EXPECT_EQ(i, lines.size());
}

// CR LF, CR and NUL line ends read exactly as LF, data lines included.
TEST(viewer_core_reader, LineEndsReadAlike) {
  const std::string lf =
      "object\ncolor 0 255 0\npoly3dn 3\n0 0 0\n1 0 0\n0 1 0\nFRAME 1\nvortex 2\n1 2 3 4 5 6 7\n"
      "2 3 4\nMESSAGE hi there \nLINE 1\n1 1 1\nbad\n";
  vtest::Read want = read_text(lf);
  EXPECT_EQ(want.log, entry(14, "Invalid statement"));
  for (std::string end : {std::string("\r\n"), std::string("\r"), std::string(1, '\0')}) {
    std::string other;
    for (char ch : lf) other += ch == '\n' ? end : std::string(1, ch);
    vtest::Read got = read_text(other);
    EXPECT_EQ(dump(*got.scene), dump(*want.scene));
    EXPECT_EQ(got.out, want.out);
    EXPECT_EQ(got.log, want.log);
  }
}

TEST(viewer_core_reader, FaultInThe1000thStatementKeepsTheFirst999) {
  std::string file;
  for (int i = 0; i < 999; ++i) file += "OBJECT\n";
  file += "OBJECTX\nOBJECT\n";
  vtest::Read r = read_text(file);
  EXPECT_EQ(r.log, entry(1000, "Invalid statement"));
  EXPECT_EQ(r.out, kStart);
  EXPECT_EQ(r.scene->counters.objects, 999);
  EXPECT_EQ(r.scene->base_frame().objects.size, 999u);
}

// A fault that ends reading keeps the record that its statement started.
TEST(viewer_core_reader, StartedRecordsStay) {
  vtest::Read r = read_text("vortex 3\n1 1 1\n2 2 2\nfoo\n");
  EXPECT_EQ(r.log, entry(4, "Invalid vortex node"));
  EXPECT_EQ(dump(*r.scene),
            "base frame 0\n"
            " filament 3\n"
            "  node 1 1 1 c 0 0 1 value 0 ids 0 0 0\n"
            "  node 2 2 2 c 0 0 1 value 0 ids 0 0 0\n");
  EXPECT_EQ(r.scene->counters.filaments, 0);
  vtest::Read v = read_text("VORTEX\n");
  EXPECT_EQ(dump(*v.scene), "base frame 0\n filament 0\n");
  vtest::Read l = read_text("LINE x\n");
  EXPECT_EQ(dump(*l.scene), "base frame 0\n object\n  line\n");
  EXPECT_EQ(l.scene->counters, SceneCounters{});
}

// --- files, companion files and the load ------------------------------------

TEST(viewer_core_reader, LoadReadsTheCompanionFileIntoTheSameScene) {
  suite_test::CaseDir dir;
  const std::string log = (dir / "errors.txt").string();
  dir.put("wing.wvg",
          "object\npoly3dn 4\n0 0 0\n1 0 0\n1 2 0\n0 2 0\nend_object \n"
          "FRAME 1\nvortex 1\n0 0 0\nFRAME 2\nFRAME 3\nvortex 1\n1 1 1\n");
  dir.put("wing.wvg.graphics",
          "vortex 1\n0.5 1 2 3 12 3 12\nvortex 2\n0.5 1 2\n0.5 1 3\n"
          "frame 1\nvortex 1\n-1 -1 -1 1 1 1 -1\nframe 2\nframe 3\nbad\n");
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, log);
  reader.load(scene, (dir / "wing.wvg").string());
  EXPECT_EQ(out.str(), kStart + "Loaded frame #1.\nLoaded frame #2.\nLoaded frame #3.\n" +
                           totals("3 frames. 1 objects. 1 polygons. 2 vortices. ") + kStart);
  EXPECT_EQ(dir.get("errors.txt"), entry(11, "Invalid statement"));
  EXPECT_EQ(dump(scene),
            "base frame 0\n"
            " object\n"
            "  polygon\n"
            "   v 0 0 0 n 0 -0 1 c 1 1 1\n"
            "   v 1 0 0 n 0 -0 1 c 1 1 1\n"
            "   v 1 2 0 n 0 -0 1 c 1 1 1\n"
            "   v 0 2 0 n 0 -0 1 c 1 1 1\n"
            " filament 1\n"
            "  node 0.5 1 2 c 1 0 0 value 12 ids 3 12 3\n"
            " filament 2\n"
            "  node 0.5 1 2 c 1 0 0 value 12 ids 3 12 3\n"
            "  node 0.5 1 3 c 1 0 0 value 12 ids 3 12 3\n"
            "frame 0\n"
            " filament 1\n"
            "  node 0 0 0 c 0 0.307692 1 value 0 ids 0 0 0\n"
            " filament 1\n"
            "  node -1 -1 -1 c 0 0 1 value -1 ids 1 1 1\n"
            "frame 1\n"
            "frame 2\n"
            " filament 1\n"
            "  node 1 1 1 c 0 0.307692 1 value 0 ids 0 0 0\n");
  EXPECT_EQ(scene.counters, (SceneCounters{3, 1, 1, 0, 5}));
  EXPECT_EQ(scene.bounds, (Bounds{-1, 1, -1, 2, -1, 3}));
  EXPECT_EQ(scene.scale, 5.0f);
  EXPECT_EQ(scene.value_min, -1.0f);
  EXPECT_EQ(scene.value_max, 12.0f);
}

TEST(viewer_core_reader, LoadReportsFilesThatCannotBeOpened) {
  suite_test::CaseDir dir;
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, (dir / "errors.txt").string());
  const std::string missing = (dir / "none.wvg").string();
  reader.load(scene, missing);
  dir.put("only.graphics", "object\n");
  std::filesystem::create_directory(dir / "folder");
  reader.load(scene, (dir / "only").string());
  reader.load(scene, (dir / "folder").string());
  EXPECT_EQ(out.str(), "Error: Could not open input model file '" + missing + "'.\n" +
                           "Error: Could not open input model file '" + missing + ".graphics'.\n" +
                           "Error: Could not open input model file '" + (dir / "only").string() + "'.\n" +
                           kStart + totals("1 objects. ") +
                           "Error: Could not open input model file '" + (dir / "folder").string() + "'.\n" +
                           "Error: Could not open input model file '" + (dir / "folder").string() + ".graphics'.\n");
  EXPECT_FALSE(dir.has("errors.txt"));
  EXPECT_EQ(scene.bounds, Bounds{});
  EXPECT_EQ(scene.scale, 1.0f);
}

// A second file read into one scene: its frame statements join the frames
// that are there; no frame is announced twice; its node fields start again.
TEST(viewer_core_reader, SecondFileJoinsTheFrames) {
  suite_test::CaseDir dir;
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, (dir / "errors.txt").string());
  reader.read_model_text(scene, "vortex 1\n1 1 1 5 5 5 5\nFRAME 0\nFRAME 1\n");
  reader.read_model_text(scene, "vortex 1\n2 2 2\nFRAME 0\nobject\nFRAME 1\nFRAME 2\n");
  EXPECT_EQ(out.str(), kStart + "Loaded frame #1.\nLoaded frame #2.\n" + totals("2 frames. 1 vortices. ") + kStart +
                           "Loaded frame #3.\n" + totals("3 frames. 1 objects. 2 vortices. "));
  EXPECT_EQ(dump(scene),
            "base frame 0\n"
            " filament 1\n"
            "  node 1 1 1 c 0 0 1 value 5 ids 5 5 5\n"
            " filament 1\n"
            "  node 2 2 2 c 0 0 1 value 0 ids 0 0 0\n"
            "frame 0\n"
            " object\n"
            "frame 1\n"
            "frame 2\n");
}

// The current colour is kept between files (though every file's first
// primitive starts an object, which makes it white).
TEST(viewer_core_reader, CurrentColourIsKeptBetweenFiles) {
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, "/nonexistent-folder/log");
  EXPECT_EQ(reader.current_colour(), kWhite);
  reader.read_model_text(scene, "object\nCOLOR 0 0 255\n");
  EXPECT_EQ(reader.current_colour(), (Colour{0, 0, 1}));
  reader.read_model_text(scene, "COLOR 255 0 0\nfoo\n");  // a fault ends the file: the colour stays
  EXPECT_EQ(reader.current_colour(), (Colour{1, 0, 0}));
  reader.read_model_text(scene, "bad\n");
  EXPECT_EQ(reader.current_colour(), (Colour{1, 0, 0}));
}

TEST(viewer_core_reader, ReadsAnOpenFileAndClosesIt) {
  suite_test::CaseDir dir;
  dir.put("m", "object\r\nLINE 2\r\n1 2 3\r\n4 5 6\r\n");
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, (dir / "errors.txt").string());
  reader.read_model_file(scene, std::fopen((dir / "m").c_str(), "rb"));
  EXPECT_EQ(out.str(), kStart + totals("1 objects. 1 lines. "));
}

// A file that cannot be read (here a folder, whose reads fail) ends with
// the read fault logged on the line being read, and no totals line.
TEST(viewer_core_reader, ReadErrorEndsTheFile) {
  suite_test::CaseDir dir;
  std::filesystem::create_directory(dir / "folder");
  for (bool ahead : {false, true}) {
    std::ostringstream out;
    ModelScene scene;
    ModelReader reader(out, (dir / "errors.txt").string());
    ReadingSettings s;
    s.read_ahead = ahead;
    reader.set_reading(s);
    std::FILE* f = std::fopen((dir / "folder").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    reader.read_model_file(scene, f);
    EXPECT_EQ(out.str(), kStart) << ahead;
    EXPECT_EQ(suite_test::read_file(dir / "errors.txt"), entry(1, "Error reading model file.")) << ahead;
    std::filesystem::remove(dir / "errors.txt");
  }
}
