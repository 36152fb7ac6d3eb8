// The viewer's scene: everything read from graphics model files, held as
// plain records in singly linked lists, plus what is derived from it for
// drawing (bounds, scale, value range, node colours), the counters of what
// was read and the display state that the view keeps with the scene
// (display frame, picked node, status text).
//
// Records never move once made: they live in the scene's record store until
// the scene is destroyed, so the display frame, the picked node and any
// pointer the drawing or picking keeps stay valid for the scene's life.
// A scene is neither copied nor moved; hold it by std::unique_ptr and start a
// new scene by replacing that pointer.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "record_store.h"

namespace trelvix {

struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  bool operator==(const Vec3&) const = default;
};

struct Colour {
  float r = 0.0f, g = 0.0f, b = 0.0f;
  bool operator==(const Colour&) const = default;
};

inline constexpr Colour kWhite{1.0f, 1.0f, 1.0f};
inline constexpr Colour kNodeBlue{0.0f, 0.0f, 1.0f};

// A list of records linked through their `next` field, in file order. The
// list does not own its records (the scene's store does).
template <class T>
struct RecordList {
  T* first = nullptr;
  T* last = nullptr;
  std::size_t size = 0;

  bool empty() const { return first == nullptr; }

  class iterator {
   public:
    explicit iterator(T* p = nullptr) : p_(p) {}
    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }
    iterator& operator++() {
      p_ = p_->next;
      return *this;
    }
    bool operator==(const iterator&) const = default;

   private:
    T* p_;
  };
  iterator begin() const { return iterator(first); }
  iterator end() const { return iterator(nullptr); }

  void append(T* r) {
    r->next = nullptr;
    if (last) last->next = r; else first = r;
    last = r;
    ++size;
  }
  // Appends `count` records already linked in order from `from` to `to`.
  void append_run(T* from, T* to, std::size_t count) {
    to->next = nullptr;
    if (last) last->next = from; else first = from;
    last = to;
    size += count;
  }
};

struct ModelVertex {
  Vec3 position;
  Vec3 normal;    // (0, 0, 0) for line-strip vertices
  Colour colour;  // 1.0 is full intensity; values outside 0..1 kept as read
  ModelVertex* next = nullptr;
};

enum PrimitiveType : int { kLineStrip = 1, kPolygon = 2 };

struct Primitive {
  int type = kPolygon;  // kLineStrip or kPolygon
  RecordList<ModelVertex> vertices;
  Primitive* next = nullptr;
};

struct ModelObject {
  RecordList<Primitive> primitives;
  ModelObject* next = nullptr;
};

struct FilamentNode {
  Vec3 position;
  Colour colour;  // blue as read; set from the value by colour_nodes_by_value
  float value = 0.0f;
  int node_number = 0;
  int filament_number = 0;
  int zone = 0;
  FilamentNode* next = nullptr;
};

struct Filament {
  // The count declared on the VORTEX statement, as read (it may be 0,
  // negative, or differ from nodes.size when reading stopped early). It
  // never sizes anything: use `nodes`.
  int node_count = 0;
  RecordList<FilamentNode> nodes;
  Filament* next = nullptr;
};

struct ModelFrame {
  int number = 0;  // 0 for the base frame; k - 1 for the k-th animation frame
  std::optional<std::string> message;      // MESSAGE
  std::optional<std::string> message2;     // MESSAGE2
  std::optional<std::string> scale_label;  // SCALELABEL
  RecordList<ModelObject> objects;
  RecordList<Filament> filaments;
  // The ring: base frame, animation frames in order, back to the base frame.
  ModelFrame* next = nullptr;
  ModelFrame* prev = nullptr;
};

struct Bounds {
  float xmin = 0.0f, xmax = 0.0f;
  float ymin = 0.0f, ymax = 0.0f;
  float zmin = 0.0f, zmax = 0.0f;
  bool operator==(const Bounds&) const = default;
};

// What was read into this scene; never decreased.
struct SceneCounters {
  int frames = 0;       // animation frames appended
  int objects = 0;      // OBJECT statements (not implicit objects)
  int polygons = 0;     // POLYGON/POLY3D/POLY3DN statements
  int line_strips = 0;  // LINE statements
  int filaments = 0;    // VORTEX statements
  bool operator==(const SceneCounters&) const = default;
};

// Where the building operations put new records, and the reading state that
// they reset: the current colour (begin_object makes it white) and the
// polygon normal (begin_primitive makes it (0, 0, 0)).
struct BuildCursor {
  ModelFrame* frame = nullptr;
  ModelObject* object = nullptr;
  Primitive* primitive = nullptr;
  Filament* filament = nullptr;
  Colour colour = kWhite;
  Vec3 polygon_normal;
};


class ModelScene {
 public:
  ModelScene();
  ~ModelScene();
  ModelScene(const ModelScene&) = delete;
  ModelScene& operator=(const ModelScene&) = delete;

  // --- the frame ring -----------------------------------------------------
  ModelFrame& base_frame() { return base_; }
  const ModelFrame& base_frame() const { return base_; }
  // The first animation frame, or nullptr when there is none.
  ModelFrame* first_animation_frame();
  // The filament at `index` (from 0) of the frame's filament list, or nullptr.
  static Filament* filament_at(const ModelFrame& frame, int index);

  // Calls f(ModelFrame&) for the base frame and then every animation frame.
  template <class F>
  void for_each_frame(F&& f) {
    ModelFrame* fr = &base_;
    do {
      f(*fr);
      fr = fr->next;
    } while (fr != &base_);
  }
  template <class F>
  void for_each_frame(F&& f) const {
    const ModelFrame* fr = &base_;
    do {
      f(*fr);
      fr = fr->next;
    } while (fr != &base_);
  }

  // --- display state (kept by the view, cleared with the scene) -----------
  ModelFrame* display_frame = nullptr;  // never the base frame
  FilamentNode* picked_node = nullptr;
  std::string status_text;  // at most 255 characters

  // --- derived data ---------------------------------------------------------
  Bounds bounds;
  float scale = 1.0f;
  float value_min = 0.0f;
  float value_max = 0.0f;

  // Bounds, scale and value range over every vertex and node of every frame.
  // With no point, bounds are all 0; with no node, the value range is 0..0.
  // The scale is 15 over the larger x or y extent; with no x or y extent, 15
  // over the z extent; else 1.0. It is always finite and positive.
  void compute_bounds();
  // Colours every node by its place in the value range (blue to red); with
  // an empty range the nodes keep their colours.
  void colour_nodes_by_value();

  // --- counters -------------------------------------------------------------
  SceneCounters counters;
  int last_reported_frame = 0;  // last "Loaded frame #%d." announced

  // --- building operations (used by the model reader) ----------------------
  // A cursor at the start of a file: the base frame, no object, primitive
  // or filament. The colour is the one given (kept between files).
  BuildCursor start_file(Colour current_colour = kWhite);
  // Moves to the next animation frame, appending a new one when the cursor
  // is on the last frame; no current object or filament afterwards.
  void next_frame(BuildCursor& c);
  // These may throw std::bad_alloc; what was built before stays intact.
  ModelObject& begin_object(BuildCursor& c);
  Primitive& begin_primitive(BuildCursor& c, int type);
  ModelVertex& add_vertex(BuildCursor& c, Vec3 position, Vec3 normal, Colour colour);
  Filament& begin_vortex(BuildCursor& c);
  // A node made from its record's fields (node_line.h's node_record gives
  // a node line's).
  FilamentNode& add_vortex_node(BuildCursor& c, const FilamentNode& record) {
    FilamentNode* n = store_->make<FilamentNode>(record);
    c.filament->nodes.append(n);
    return *n;
  }
  FilamentNode& add_vortex_node(BuildCursor& c, Vec3 position, Colour colour, float value,
                                int node_number, int filament_number, int zone) {
    return add_vortex_node(c, FilamentNode{position, colour, value, node_number, filament_number, zone, nullptr});
  }

  // Node records made ahead of their statement by reading threads: such a
  // thread takes a block of the scene's store (kNodeBlock bytes, nullptr
  // when none can be had; safe from any thread) and makes nodes in it as
  // add_vortex_node would, linking consecutive ones through `next`;
  // append_vortex_nodes then puts `count` of them, linked in order from
  // `first` to `last`, at the end of the current filament's node list.
  static constexpr std::size_t kNodeBlock = RecordStore::kSharedBlock;
  char* node_block(std::size_t bytes = kNodeBlock) noexcept { return store_->shared_block(bytes); }
  void append_vortex_nodes(BuildCursor& c, FilamentNode* first, FilamentNode* last, std::size_t count) {
    c.filament->nodes.append_run(first, last, count);
  }

  // Bytes of record storage obtained so far (for the benchmark's figures).
  std::size_t record_bytes() const;

 private:
  ModelFrame base_;
  std::deque<ModelFrame> animation_frames_;  // never moved once appended
  std::unique_ptr<RecordStore> store_;
};

}  // namespace trelvix
