#include "scene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "colour.h"
#include "record_store.h"

namespace trelvix {

ModelScene::ModelScene() : store_(std::make_unique<RecordStore>()) {
  base_.next = &base_;
  base_.prev = &base_;
}

ModelScene::~ModelScene() = default;

ModelFrame* ModelScene::first_animation_frame() { return base_.next == &base_ ? nullptr : base_.next; }

Filament* ModelScene::filament_at(const ModelFrame& frame, int index) {
  if (index < 0) return nullptr;
  Filament* f = frame.filaments.first;
  for (int i = 0; f && i < index; ++i) f = f->next;
  return f;
}

std::size_t ModelScene::record_bytes() const { return store_->bytes_reserved(); }

// --- building -------------------------------------------------------------

BuildCursor ModelScene::start_file(Colour current_colour) {
  BuildCursor c;
  c.frame = &base_;
  c.colour = current_colour;
  return c;
}

void ModelScene::next_frame(BuildCursor& c) {
  if (c.frame->next != &base_) {
    c.frame = c.frame->next;
  } else {
    ModelFrame& f = animation_frames_.emplace_back();  // may throw; ring untouched then
    f.prev = c.frame;
    f.next = &base_;
    c.frame->next = &f;
    base_.prev = &f;
    if (counters.frames < INT_MAX) ++counters.frames;
    c.frame = &f;
  }
  c.object = nullptr;
  c.primitive = nullptr;
  c.filament = nullptr;
}

ModelObject& ModelScene::begin_object(BuildCursor& c) {
  ModelObject* o = store_->make<ModelObject>();
  c.frame->objects.append(o);
  c.object = o;
  c.primitive = nullptr;
  c.colour = kWhite;
  return *o;
}

Primitive& ModelScene::begin_primitive(BuildCursor& c, int type) {
  if (c.object == nullptr) begin_object(c);
  Primitive* p = store_->make<Primitive>();
  p->type = type;
  c.object->primitives.append(p);
  c.primitive = p;
  c.polygon_normal = Vec3{};
  return *p;
}

ModelVertex& ModelScene::add_vertex(BuildCursor& c, Vec3 position, Vec3 normal, Colour colour) {
  ModelVertex* v = store_->make<ModelVertex>(position, normal, colour);
  c.primitive->vertices.append(v);
  return *v;
}

Filament& ModelScene::begin_vortex(BuildCursor& c) {
  Filament* f = store_->make<Filament>();
  c.frame->filaments.append(f);
  c.filament = f;
  return *f;
}


// --- derived data ---------------------------------------------------------

namespace {

// 15 over an extent, or 0 when that gives no finite, positive scale. An
// extent that overflows single precision is taken in double precision
// instead, where it is finite.
float scale_over(float lo_a, float hi_a, float lo_b, float hi_b) {
  float e = std::max(hi_a - lo_a, hi_b - lo_b);
  if (!(e > 0.0f)) return 0.0f;
  if (std::isfinite(e)) {
    float s = 15.0f / e;
    return std::isfinite(s) ? s : 0.0f;  // an extent too small to scale up
  }
  double ed = std::max(double(hi_a) - double(lo_a), double(hi_b) - double(lo_b));
  return float(15.0 / ed);
}

}  // namespace

namespace {

// What one run of frames holds: its bounds and value range, each met in
// file order (the first point, or node, sets them).
struct Extent {
  bool any_point = false, any_node = false;
  Bounds b;
  float vmin = 0.0f, vmax = 0.0f;

  void take(const Vec3& p) {
    if (!any_point) {
      b = Bounds{p.x, p.x, p.y, p.y, p.z, p.z};
      any_point = true;
      return;
    }
    if (p.x < b.xmin) b.xmin = p.x;
    if (p.x > b.xmax) b.xmax = p.x;
    if (p.y < b.ymin) b.ymin = p.y;
    if (p.y > b.ymax) b.ymax = p.y;
    if (p.z < b.zmin) b.zmin = p.z;
    if (p.z > b.zmax) b.zmax = p.z;
  }
  void take_value(float v) {
    if (!any_node) {
      vmin = vmax = v;
      any_node = true;
    } else {
      if (v < vmin) vmin = v;
      if (v > vmax) vmax = v;
    }
  }
  // The extent of a later run joined to this one: a value replaces one
  // only where it lies outside, as when the points are met one by one.
  void join(const Extent& later) {
    if (later.any_point) {
      if (!any_point) {
        b = later.b;
        any_point = true;
      } else {
        take(Vec3{later.b.xmin, later.b.ymin, later.b.zmin});
        take(Vec3{later.b.xmax, later.b.ymax, later.b.zmax});
      }
    }
    if (later.any_node) {
      take_value(later.vmin);
      take_value(later.vmax);
    }
  }
  void take_frame(const ModelFrame& fr) {
    for (const ModelObject& o : fr.objects)
      for (const Primitive& p : o.primitives)
        for (const ModelVertex& v : p.vertices) take(v.position);
    for (const Filament& f : fr.filaments)
      for (const FilamentNode& n : f.nodes) {
        take(n.position);
        take_value(n.value);
      }
  }
};

// Points below which a scene's derived data is computed on one thread.
constexpr std::size_t kPointsForThreads = std::size_t(1) << 18;

// The frames of the ring cut into runs of consecutive frames of about
// equal numbers of points, in ring order, at most `most` runs: each run is
// [first, end) along `next`. One run of the whole ring when the scene is
// small, when it has one frame, or when the list cannot be had.
std::vector<std::pair<ModelFrame*, ModelFrame*>> frame_runs(ModelFrame& base, unsigned most) {
  std::vector<std::pair<ModelFrame*, ModelFrame*>> runs;
  try {
    std::vector<std::pair<ModelFrame*, std::size_t>> frames;
    std::size_t total = 0;
    ModelFrame* fr = &base;
    do {
      std::size_t points = 0;
      for (const ModelObject& o : fr->objects)
        for (const Primitive& p : o.primitives) points += p.vertices.size;
      for (const Filament& f : fr->filaments) points += f.nodes.size;
      frames.emplace_back(fr, points);
      total += points;
      fr = fr->next;
    } while (fr != &base);
    if (total >= kPointsForThreads && frames.size() > 1 && most > 1) {
      const std::size_t share = total / most + 1;
      std::size_t in_run = 0;
      ModelFrame* first = &base;
      for (const auto& [f, points] : frames) {
        in_run += points;
        if (in_run >= share && f->next != &base) {
          runs.emplace_back(first, f->next);
          first = f->next;
          in_run = 0;
        }
      }
      runs.emplace_back(first, &base);
      return runs;
    }
  } catch (const std::bad_alloc&) {
    runs.clear();
  }
  runs.assign(1, {&base, &base});
  return runs;
}

// Calls f(i) for every run i: the first on this thread, the others on
// threads of their own where they can be started.
template <class F>
void for_each_run(std::size_t runs, F&& f) {
  std::vector<std::thread> threads;
  std::size_t started = 1;
  try {
    threads.reserve(runs);
    for (; started < runs; ++started) threads.emplace_back([&f, started] { f(started); });
  } catch (...) {
  }
  f(0);
  for (std::size_t i = started; i < runs; ++i) f(i);  // those without a thread
  for (std::thread& t : threads) t.join();
}

unsigned derived_threads() {
  static const unsigned n = std::thread::hardware_concurrency();  // counted once: read from a file each time
  return std::clamp(n, 1u, 8u);
}

}  // namespace

void ModelScene::compute_bounds() {
  // Runs of frames on threads of their own, joined in ring order.
  const auto runs = frame_runs(base_, derived_threads());
  std::vector<Extent> parts(runs.size());
  for_each_run(runs.size(), [&](std::size_t i) {
    ModelFrame* fr = runs[i].first;
    do {
      parts[i].take_frame(*fr);
      fr = fr->next;
    } while (fr != runs[i].second);
  });
  Extent all;
  for (const Extent& e : parts) all.join(e);
  const Bounds& b = all.b;
  bounds = b;  // all 0 without any point
  value_min = all.vmin;
  value_max = all.vmax;
  float s = scale_over(b.xmin, b.xmax, b.ymin, b.ymax);
  if (s == 0.0f) s = scale_over(b.zmin, b.zmax, b.zmin, b.zmax);
  scale = s == 0.0f ? 1.0f : s;
}

void ModelScene::colour_nodes_by_value() {
  const float lo = value_min;
  const float d = value_max - value_min;
  if (d == 0.0f) return;
  const bool exact = std::isfinite(d);
  const double dd = double(value_max) - double(value_min);
  const auto runs = frame_runs(base_, derived_threads());
  for_each_run(runs.size(), [&](std::size_t i) {
    ModelFrame* fr = runs[i].first;
    do {
      for (Filament& f : fr->filaments)
        for (FilamentNode& n : f.nodes) {
          float t = exact ? (n.value - lo) / d : float((double(n.value) - double(lo)) / dd);
          const tio::RealColour c = tio::band_colour(t);
          n.colour = Colour{c.r, c.g, c.b};
        }
      fr = fr->next;
    } while (fr != runs[i].second);
  });
}

}  // namespace trelvix
