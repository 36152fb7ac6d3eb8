// Lines read ahead on helper threads are the line reader's lines, and a
// model read with them is the same scene with the same output and log,
// whatever the chunk size, the number of helpers and where chunks are cut.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "line_pipeline.h"
#include "model_reader.h"
#include "model_syntax.h"
#include "support.h"
#include "testing/testing.h"

using namespace trelvix;

namespace {

// The fields read (those beyond the count are not set).
std::string fields(const NodeFields& f) {
  if (f.count == 0) return "[]";
  char b[160];
  int n = std::snprintf(b, sizeof b, "[%g %g %g", double(f.position.x), double(f.position.y), double(f.position.z));
  if (f.count > 3) n += std::snprintf(b + n, sizeof b - n, " %d", f.node_number);
  if (f.count > 4) n += std::snprintf(b + n, sizeof b - n, " %d", f.filament_number);
  if (f.count > 5) n += std::snprintf(b + n, sizeof b - n, " %d", f.zone);
  if (f.count > 6) n += std::snprintf(b + n, sizeof b - n, " %g", double(f.value));
  return std::string(b) + "]";
}

// Every line with its completeness, its node fields as scanned, and at the
// end whether the input failed.
template <class Next>
std::string lines_of(Next&& next) {
  std::string s;
  for (;;) {
    std::string_view line;
    NodeFields f;
    const bool complete = next(line, f);
    s += std::string(line) + (complete ? "|" : "$") + fields(f) + "\n";
    if (!complete) return s;
  }
}

std::string by_line_reader(std::string_view bytes) {
  LineReader r(bytes);
  return lines_of([&](std::string_view& line, NodeFields& f) {
    const bool complete = r.read_line(line);
    scan_node_fields(line.data(), f);
    return complete;
  });
}

std::string by_pipeline(LinePipeline& p) {
  std::string s = lines_of([&](std::string_view& line, NodeFields& f) {
    const bool complete = p.read_line(line);
    f = p.node_fields();
    return complete;
  });
  return s + (p.failed() ? "failed\n" : "");
}

// Random text built to put every kind of line end, long lines, blank
// lines and node lines across chunk edges.
std::string random_text(std::mt19937& rng, std::size_t size) {
  static const char* const kEnds[] = {"\n", "\r\n", "\r", "\0"};
  std::string s;
  std::uniform_int_distribution<int> kind(0, 15);
  while (s.size() < size) {
    switch (kind(rng)) {
      case 0:
        s += std::string(rng() % 3000 + 200, 'x');  // a long line
        break;
      case 1:
        break;  // an empty line
      case 2:
        s += "  1.5 2 -3e1\t4 5 6 7.25 extra";
        break;
      case 3:
        s += std::string(rng() % 260 + 250, ' ') + "9 8 7 6 5 4 3";  // numbers beyond column 255
        break;
      default: {
        char b[96];
        std::snprintf(b, sizeof b, "%14.6f%14.6f%14.6f%6u%6u%4u%14.6e", double(rng() % 20000) / 7.0, 0.5,
                      -double(rng() % 1000) / 3.0, unsigned(rng() % 100), unsigned(rng() % 50), 1u,
                      double(rng() % 999) / 1000.0);
        s += b;
      }
    }
    const char* e = kEnds[rng() % 4];
    s.append(e, e[0] ? std::strlen(e) : 1);
  }
  if (rng() % 2) s += "tail without line end";
  return s;
}

}  // namespace

TEST(viewer_core_pipeline, LinesAreTheLineReadersLines) {
  std::mt19937 rng(20261217);
  std::vector<std::string> texts = {"",
                                    "a",
                                    "a\n",
                                    "a\r",
                                    "a\r\n",
                                    std::string(1024, 'y') + "\r\nb",
                                    std::string(1023, 'y') + "\r\nb",
                                    std::string(1022, 'y') + "\r\nb\n",
                                    std::string(1021, 'y') + "\r\r\nb",
                                    std::string(5000, 'z'),
                                    std::string(5000, 'z') + "\n",
                                    std::string(2048, '\n'),
                                    std::string(3000, '\r'),
                                    std::string(3000, '\0')};
  for (int i = 0; i < 12; ++i) texts.push_back(random_text(rng, 3000 + rng() % 20000));
  for (const std::string& text : texts) {
    const std::string expected = by_line_reader(text);
    for (unsigned threads : {0u, 1u, 3u}) {
      for (std::size_t chunk : {16u, 100u, 1024u, 1500u, 4096u, 1u << 20}) {
        LinePipeline::Settings s;
        s.threads = threads;
        s.chunk_bytes = chunk;
        auto p = LinePipeline::over_bytes(text, s);
        ASSERT_TRUE(p);
        EXPECT_EQ(by_pipeline(*p), expected) << "threads " << threads << " chunk " << chunk;
      }
    }
  }
}

TEST(viewer_core_pipeline, FilesAreReadByPosition) {
  std::mt19937 rng(7);
  const std::string text = random_text(rng, 40000);
  suite_test::CaseDir dir;
  dir.put("m", "skipped\n" + text);
  for (unsigned threads : {0u, 2u}) {
    std::FILE* f = std::fopen((dir / "m").c_str(), "rb");
    ASSERT_TRUE(f);
    // Reading begins where the file stands.
    char skip[16];
    ASSERT_TRUE(std::fgets(skip, sizeof skip, f));
    LinePipeline::Settings s;
    s.threads = threads;
    s.chunk_bytes = 2000;
    auto p = LinePipeline::over_file(f, s);
    ASSERT_TRUE(p);
    EXPECT_EQ(by_pipeline(*p), by_line_reader(text));
    p.reset();
    std::fclose(f);
  }
  // A pipe cannot be read by position: the caller reads it line by line.
  std::FILE* pipe = popen("true", "r");
  ASSERT_TRUE(pipe);
  EXPECT_FALSE(LinePipeline::over_file(pipe, LinePipeline::Settings{}));
  pclose(pipe);
}

namespace {

struct Outcome {
  std::string scene, out, log;
  bool operator==(const Outcome&) const = default;
};

Outcome read_with(const std::string& text, const ReadingSettings& settings, bool as_file) {
  suite_test::CaseDir dir;
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, (dir / "log.txt").string());
  reader.set_reading(settings);
  if (as_file) {
    dir.put("model", text);
    reader.read_model_path(scene, (dir / "model").string());
  } else {
    reader.read_model_text(scene, text);
  }
  // Read again into the same scene, as a companion file is.
  reader.read_model_text(scene, text);
  scene.compute_bounds();
  scene.colour_nodes_by_value();
  char derived[200];
  std::snprintf(derived, sizeof derived, "bounds %g %g %g %g %g %g scale %g values %g %g\n",
                double(scene.bounds.xmin), double(scene.bounds.xmax), double(scene.bounds.ymin),
                double(scene.bounds.ymax), double(scene.bounds.zmin), double(scene.bounds.zmax),
                double(scene.scale), double(scene.value_min), double(scene.value_max));
  return {vtest::dump(scene) + derived, out.str(), dir.has("log.txt") ? dir.get("log.txt") : ""};
}

// A model of frames of filaments, polygons and line strips, with node
// lines of every length, a seven-number line as a polygon vertex, CR LF
// line ends here and there, and optionally a fault near the end.
std::string random_model(std::mt19937& rng, int frames, const std::string& fault) {
  std::string s = "object\npoly3dn 4\n0 0 0\n1 0 0 0 0 1\n1 1 0\n1 2 3 4 5 6 7\n";
  for (int fr = 0; fr < frames; ++fr) {
    s += "FRAME " + std::to_string(fr) + "\nMESSAGE step " + std::to_string(fr) + "\n";
    const int filaments = int(rng() % 25) + 1;
    for (int k = 0; k < filaments; ++k) {
      const int nodes = int(rng() % 60);
      s += "vortex " + std::to_string(nodes) + (rng() % 5 ? "\n" : "\r\n");
      for (int n = 0; n < nodes; ++n) {
        char b[128];
        const int form = int(rng() % 10);
        if (form == 0)
          std::snprintf(b, sizeof b, "%g %g %g", double(n), double(k) * 0.5, double(fr));  // x y z only: carried
        else if (form == 1)
          std::snprintf(b, sizeof b, "%g %g %g %d %d", double(n), 1.0, 2.0, n + 1, k + 1);
        else
          std::snprintf(b, sizeof b, "%14.6f%14.6f%14.6f%6d%6d%4d%14.6e", double(n) * 0.1, double(k) * 0.01,
                        double(fr) - 0.5, n + 1, k + 1, fr, double(rng() % 2000) / 1000.0 - 1.0);
        s += b;
        s += rng() % 7 ? "\n" : "\r\n";
      }
    }
    if (rng() % 3 == 0) s += "LINE 2\n1 2 3 4 5 6 7\n4 5 6\ncolor 255 0 0\n";
  }
  return s + fault;
}

}  // namespace

TEST(viewer_core_pipeline, ModelsReadTheSameWayAhead) {
  std::mt19937 rng(42);
  const std::vector<std::string> faults = {"",
                                           "vortex 3\n1 2 3 4 5 6 7\n",          // a node line missing
                                           "vortex 3\n1 2 3 4 5 6 7\nbad\n1 2 3\n",  // an invalid node line
                                           "vortex 2\n1 2 3 4 5 6 7\n1 2 3 4 5 6 7",  // last line without end
                                           "polygon 2\n1 2 3 4 5 6 7\n1 2 3 4\n",    // a faulty vertex
                                           "1 2 3 4 5 6 7\n",                        // not a statement
                                           "vortex 5\n1 2 3 4 5 6 7\n1 2 3 4 5 6 7\nFRAME\n"};
  for (const std::string& fault : faults) {
    const std::string model = random_model(rng, 3, fault);
    ReadingSettings alone;
    alone.read_ahead = false;
    const Outcome expected = read_with(model, alone, false);
    for (int threads : {0, 1, 3}) {
      for (std::size_t chunk : {1024u, 3000u, 1u << 20}) {
        ReadingSettings ahead;
        ahead.threads = threads;
        ahead.chunk_bytes = chunk;
        EXPECT_EQ(read_with(model, ahead, false), expected) << "threads " << threads << " chunk " << chunk;
        EXPECT_EQ(read_with(model, ahead, true), expected) << "file, threads " << threads << " chunk " << chunk;
      }
    }
    // Small chunks, a small file buffer, and node records made in blocks
    // of a few records, as the fuzz target reads.
    for (std::size_t block : {sizeof(FilamentNode), 5 * sizeof(FilamentNode) + 7}) {
      ReadingSettings small;
      small.threads = 2;
      small.chunk_bytes = 40;
      small.line_buffer_bytes = 512;
      small.node_block_bytes = block;
      EXPECT_EQ(read_with(model, small, false), expected) << "block " << block;
      EXPECT_EQ(read_with(model, small, true), expected) << "file, block " << block;
    }
  }
}

// A number that runs across column 255 of a long line is read from the
// line's 255 characters only. Where the whole number would not read (an
// integer beyond the int range, a real beyond single precision) its first
// part still does.
TEST(viewer_core_pipeline, NumbersCutAtColumn255ReadAsTheirFirstPart) {
  const auto at_column = [](std::string head, std::size_t column, const std::string& number) {
    head.resize(column, ' ');
    return head + number;
  };
  // Each line is 257 characters: the number's last two digits lie beyond
  // column 255.
  const std::vector<std::string> lines = {
      at_column("1 2 3", 246, "21474836479"),          // node number 214748364
      at_column("1 2 3 4 5 6", 253, "4e38"),           // value 4000
      at_column("1 2", 252, "1e399"),                  // z 1000
      at_column("0 0 0 1 2", 244, "-214748364899"),     // zone -2147483648
  };
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), 257u);
    const std::string text = "x\n" + line + "\nafter\n";
    const std::string expected = by_line_reader(text);
    for (unsigned threads : {0u, 2u}) {
      LinePipeline::Settings s;
      s.threads = threads;
      s.chunk_bytes = 1024;
      auto p = LinePipeline::over_bytes(text, s);
      ASSERT_TRUE(p);
      EXPECT_EQ(by_pipeline(*p), expected) << "threads " << threads;
    }
  }
  // The same lines as node lines and line-strip vertices.
  const std::string model = "vortex 2\n0 0 0 1 2 3 0.5\n" + lines[0] + "\nvortex 1\n" + lines[1] + "\nline 1\n" +
                            lines[2] + "\n";
  ReadingSettings alone;
  alone.read_ahead = false;
  const Outcome expected = read_with(model, alone, false);
  EXPECT_NE(expected.scene.find("ids 214748364 2 3"), std::string::npos);
  EXPECT_EQ(expected.log, "");
  for (int threads : {0, 1, 3}) {
    ReadingSettings ahead;
    ahead.threads = threads;
    ahead.chunk_bytes = 1024;
    EXPECT_EQ(read_with(model, ahead, false), expected) << "threads " << threads;
    EXPECT_EQ(read_with(model, ahead, true), expected) << "file, threads " << threads;
  }
}
