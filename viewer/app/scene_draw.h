// Drawing the scene with OpenGL 1.1: the graphics state and display lists
// of a new context, the lit panels, line strips and filaments of the base
// frame and the display frame, and the stats overlay. Every function here
// needs the view's graphics context current.
#pragma once

#include <string_view>

#include "scene.h"
#include "view_state.h"

namespace trelvix {

// The display options of the View menu and the keys.
struct DisplayOptions {
  bool two_sided_lighting = true;
  bool wire_frame = false;
  bool show_panels = true;
  bool show_filaments = true;
  bool show_nodes = false;
  bool show_stats = true;
  bool end_scale_labels = true;
  float line_width = 1.0f;  // filament lines: 1.0, or 3.0 with "Thick lines"
};

// The four display lists of one graphics context.
struct DisplayLists {
  unsigned font_base = 0;  // 128 names; base + c draws character c
  unsigned marker = 0;
  unsigned axes = 0;
  unsigned colour_bar = 0;
};

// Graphics state, view reset (with the display frame) and display lists of
// a new context.
void init_gl(const DisplayOptions& options, ViewState& view, ModelScene* scene, DisplayLists& lists);

// One picture of `scene` (none: only the overlay) in a view of w × h pixels.
void draw_scene(const DisplayOptions& options, ViewState& view, const ModelScene* scene,
                const DisplayLists& lists, int w, int h);

void draw_objects(const RecordList<ModelObject>& objects);
// The filaments and the dark blue markers at their first nodes, except the
// picked node's marker.
void draw_vortices(const RecordList<Filament>& filaments, const DisplayOptions& options, float marker_size,
                   const FilamentNode* picked, unsigned marker_list);
// The picked node's marker in red, drawn after every other marker so that
// none covers it; only where its filament shows a marker (in the base frame
// or the display frame).
void draw_picked_marker(const ModelScene& scene, const DisplayOptions& options, float marker_size,
                        unsigned marker_list);

// Text at the raster position (x, y) in the current projection; only the
// characters 32 to 126 are drawn, others are left out.
void draw_text(float x, float y, std::string_view text, unsigned font_base);

// Keeps the characters that the font can draw.
std::string drawable_text(std::string_view text);

// The value labels of the colour bar: " %g" of each label's value.
std::string value_label(float vmin, float vmax, int i, int n);

}  // namespace trelvix
