#include "scene.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

FilamentNode& ModelScene::add_vortex_node(BuildCursor& c, Vec3 position, Colour colour, float value,
                                          int node_number, int filament_number, int zone) {
  FilamentNode* n = store_->make<FilamentNode>(position, colour, value, node_number, filament_number, zone);
  c.filament->nodes.append(n);
  return *n;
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

void ModelScene::compute_bounds() {
  bool any_point = false, any_node = false;
  Bounds b;
  float vmin = 0.0f, vmax = 0.0f;
  auto take = [&](const Vec3& p) {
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
  };
  for_each_frame([&](const ModelFrame& fr) {
    for (const ModelObject& o : fr.objects)
      for (const Primitive& p : o.primitives)
        for (const ModelVertex& v : p.vertices) take(v.position);
    for (const Filament& f : fr.filaments)
      for (const FilamentNode& n : f.nodes) {
        take(n.position);
        if (!any_node) {
          vmin = vmax = n.value;
          any_node = true;
        } else {
          if (n.value < vmin) vmin = n.value;
          if (n.value > vmax) vmax = n.value;
        }
      }
  });
  bounds = b;  // all 0 without any point
  value_min = vmin;
  value_max = vmax;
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
  for_each_frame([&](ModelFrame& fr) {
    for (Filament& f : fr.filaments)
      for (FilamentNode& n : f.nodes) {
        float t = exact ? (n.value - lo) / d : float((double(n.value) - double(lo)) / dd);
        const tio::RealColour c = tio::band_colour(t);
        n.colour = Colour{c.r, c.g, c.b};
      }
  });
}

}  // namespace trelvix
