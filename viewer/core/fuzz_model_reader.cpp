// Any bytes as a model file, read twice into one scene (as a file and its
// companion file are): no crash, no sanitizer report, allocation bounded by
// the input, and a scene whose lists and derived data stay sound.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "model_reader.h"

using namespace trelvix;

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The bytes with each of the values 0x80 to 0x8f spelled out as a keyword
// (or a node line) and a blank, so that short runs reach every statement.
std::string with_keywords(std::string_view bytes) {
  static const char* const kWords[16] = {"OBJECT",  "END_OBJECT", "VORTEX",  "LINE",     "POLYGON",    "POLY3DN",
                                         "POLY3D",  "COLOR",      "FRAME",   "TIME",     "NUM_FRAMES", "MESSAGE",
                                         "MESSAGE2", "SCALELABEL", "/*",     "\n1 2 3 4 5 6 7\n"};
  std::string s;
  for (char c : bytes) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 && u <= 0x8f) {
      s += kWords[u - 0x80];
      s += ' ';
    } else {
      s += c;
    }
  }
  return s;
}

void read_and_check(std::string_view bytes, bool as_file) {
  std::ostream out(nullptr);  // output is dropped
  ModelScene scene;
  ModelReader reader(out, "/dev/null");
  reader.read_model_text(scene, bytes);
  if (as_file && !bytes.empty()) {
    if (std::FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb")) reader.read_model_file(scene, f);
  }
  scene.compute_bounds();
  scene.colour_nodes_by_value();
  check(std::isfinite(scene.scale) && scene.scale > 0.0f);
  int frames = 0;
  const ModelFrame* prev = &scene.base_frame();
  scene.for_each_frame([&](const ModelFrame& f) {
    if (&f != &scene.base_frame()) {
      check(f.prev == prev);
      prev = &f;
      ++frames;
    }
    for (const ModelObject& o : f.objects)
      for (const Primitive& p : o.primitives) {
        check(p.type == kLineStrip || p.type == kPolygon);
        std::size_t n = 0;
        for (const ModelVertex& v : p.vertices) {
          check(finite(v.position) && finite(v.normal));
          ++n;
        }
        check(n == p.vertices.size);
      }
    for (const Filament& fl : f.filaments)
      for (const FilamentNode& n : fl.nodes) {
        check(finite(n.position) && std::isfinite(n.value));
        check(n.colour.r >= 0 && n.colour.r <= 1 && n.colour.g >= 0 && n.colour.g <= 1 && n.colour.b >= 0 &&
              n.colour.b <= 1);
      }
  });
  check(frames == scene.counters.frames);
  check(scene.base_frame().prev == prev);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  read_and_check(bytes, true);
  read_and_check(with_keywords(bytes), false);
  return 0;
}
