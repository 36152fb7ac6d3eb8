// Any bytes as a model file, read twice into one scene (as a file and its
// companion file are): no crash, no sanitizer report, allocation bounded by
// the input, and a scene whose lists and derived data stay sound. Read
// ahead on helper threads in small chunks, the bytes give the very scene
// and output that the line reader alone gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>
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

template <class T>
bool same_bits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether two scenes hold the same records with the same fields, bit for
// bit, in the same order.
bool same_scene(const ModelScene& a, const ModelScene& b) {
  if (!(a.counters == b.counters) || a.last_reported_frame != b.last_reported_frame) return false;
  const ModelFrame* fa = &a.base_frame();
  const ModelFrame* fb = &b.base_frame();
  do {
    if (fa->number != fb->number || fa->message != fb->message || fa->message2 != fb->message2 ||
        fa->scale_label != fb->scale_label || fa->objects.size != fb->objects.size ||
        fa->filaments.size != fb->filaments.size)
      return false;
    for (auto oa = fa->objects.begin(), ob = fb->objects.begin(); oa != fa->objects.end(); ++oa, ++ob) {
      if (oa->primitives.size != ob->primitives.size) return false;
      for (auto pa = oa->primitives.begin(), pb = ob->primitives.begin(); pa != oa->primitives.end(); ++pa, ++pb) {
        if (pa->type != pb->type || pa->vertices.size != pb->vertices.size) return false;
        for (auto va = pa->vertices.begin(), vb = pb->vertices.begin(); va != pa->vertices.end(); ++va, ++vb)
          if (!same_bits(va->position, vb->position) || !same_bits(va->normal, vb->normal) ||
              !same_bits(va->colour, vb->colour))
            return false;
      }
    }
    for (auto la = fa->filaments.begin(), lb = fb->filaments.begin(); la != fa->filaments.end(); ++la, ++lb) {
      if (la->node_count != lb->node_count || la->nodes.size != lb->nodes.size) return false;
      std::size_t n = 0;
      for (auto na = la->nodes.begin(), nb = lb->nodes.begin(); na != la->nodes.end(); ++na, ++nb, ++n)
        if (!same_bits(na->position, nb->position) || !same_bits(na->colour, nb->colour) ||
            !same_bits(na->value, nb->value) || na->node_number != nb->node_number ||
            na->filament_number != nb->filament_number || na->zone != nb->zone)
          return false;
      if (n != la->nodes.size) return false;
    }
    fa = fa->next;
    fb = fb->next;
    if ((fa == &a.base_frame()) != (fb == &b.base_frame())) return false;
  } while (fa != &a.base_frame());
  return true;
}

void read_both_ways(std::string_view bytes) {
  ModelScene alone, ahead;
  std::ostringstream out_alone, out_ahead;
  ModelReader r1(out_alone, "/dev/null");
  ReadingSettings s1;
  s1.read_ahead = false;
  r1.set_reading(s1);
  ModelReader r2(out_ahead, "/dev/null");
  ReadingSettings s2;
  s2.threads = 2;
  s2.chunk_bytes = 1024;
  r2.set_reading(s2);
  for (int i = 0; i < 2; ++i) {
    r1.read_model_text(alone, bytes);
    r2.read_model_text(ahead, bytes);
  }
  check(out_alone.str() == out_ahead.str());
  check(same_scene(alone, ahead));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  read_and_check(bytes, true);
  const std::string worded = with_keywords(bytes);
  read_and_check(worded, false);
  read_both_ways(worded);
  return 0;
}
