// Any bytes as a model file, read twice into one scene (as a file and its
// companion file are): no crash, no sanitizer report, allocation bounded by
// the input, and a scene whose lists and derived data stay sound. The line
// reader over the bytes, the line reader over a file through a small buffer
// and the read-ahead on helper threads in small chunks all give the very
// scene and output.
//
// Small buffers and chunks keep each run cheap (the default reading takes
// megabytes of buffers and record blocks for every file, which the
// sanitizers' allocator maps and unmaps each time) and let short inputs
// cross chunk and buffer boundaries.
#include <pthread.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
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

std::size_t input_hash(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// Small chunks and buffers, as the header says; the chunk size varies with
// the input so that lines fall on chunk boundaries at every place. One
// input in sixty-four is read ahead by one or two helper threads, the
// others by the calling thread alone, chunk by chunk (the same splitting
// and the same node records, made by the one thread): starting and ending
// a thread under the address sanitizer costs about a millisecond, several
// times the reading of a short input all seven ways.
ReadingSettings settings(std::string_view bytes, bool read_ahead) {
  const std::size_t h = input_hash(bytes);
  ReadingSettings s;
  s.read_ahead = read_ahead;
  s.threads = h % 64 == 0 ? 1 + int(h / 64 % 2) : 0;
  s.chunk_bytes = 16 + h / 32 % 200;
  s.line_buffer_bytes = 512;
  s.node_block_bytes = 5 * sizeof(FilamentNode);
  return s;
}

// The scene's lists and derived data are sound.
void check_scene(ModelScene& scene) {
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

// How the bytes are read: the line reader over the bytes, the line reader
// over a file in memory, the read-ahead over the bytes.
enum class Way { kText, kFile, kAhead };

// The bytes read twice into one scene with a reader of their own, which
// logs faults to `log` ("" for none: opening a log for every fault costs
// more than the rest of a short input's reading).
void read_twice(std::string_view bytes, Way way, ModelScene& scene, std::ostream& out, const char* log = "") {
  ModelReader reader(out, log);
  reader.set_reading(settings(bytes, way == Way::kAhead));
  for (int i = 0; i < 2; ++i) {
    if (way != Way::kFile) {
      reader.read_model_text(scene, bytes);
    } else if (bytes.empty()) {
      reader.read_model_text(scene, bytes);  // fmemopen takes no empty buffer
    } else {
      std::FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
      check(f != nullptr);
      reader.read_model_file(scene, f);
    }
  }
}

// One input in eight (by `h`) logs its faults, to /dev/null: opening the
// log for every fault costs more than the rest of a short input's reading.
void read_every_way(std::string_view bytes, std::size_t h) {
  ModelScene text, file, ahead;
  std::ostringstream out_text, out_file, out_ahead;
  read_twice(bytes, Way::kText, text, out_text, h % 8 == 3 ? "/dev/null" : "");
  read_twice(bytes, Way::kFile, file, out_file);
  read_twice(bytes, Way::kAhead, ahead, out_ahead);
  check(out_text.str() == out_file.str() && out_text.str() == out_ahead.str());
  check(same_scene(text, file) && same_scene(text, ahead));
  check_scene(text);
}

}  // namespace

// A quarantine of freed memory of 16 MiB rather than the address
// sanitizer's 256 MiB: an input's reading frees well under 1 MiB, so a use
// after free within a run (or the next few) is still caught, while the
// large quarantine made nearly every allocation take fresh pages from the
// system, which cost more than the reading itself. ASAN_OPTIONS set in the
// environment still decide.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

// The read-ahead's helper threads get stacks of 512 KiB rather than the
// 8 MiB default: the address sanitizer clears the shadow of a new thread's
// whole stack, which for the default size cost more than the reading of a
// short input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) == 0) {
    pthread_attr_setstacksize(&attr, std::size_t(512) << 10);
    pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string worded = with_keywords(bytes);
  // The bytes as they are, where the keyword spelling changed them.
  if (worded != bytes) {
    ModelScene scene;
    std::ostream out(nullptr);  // output is dropped
    read_twice(bytes, Way::kText, scene, out);
    check_scene(scene);
  }
  read_every_way(worded, input_hash(bytes));
  return 0;
}
