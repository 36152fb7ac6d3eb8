/*
 * Draws the viewer's picture with OpenGL's fixed pipeline: the model's panels and vortex filaments
 * in perspective, then an optional flat overlay with axes, colour bar, value labels and frame
 * text. init_gl sets lighting, materials and a starting projection, resets the view and builds the
 * display lists for the font, node marker, axes and colour bar. draw_scene and draw_overlay call
 * those lists through DisplayLists, so init_gl must have run in the current context first.
 * draw_scene draws the base frame, then the display frame, then the picked node's red marker last.
 */
#include "scene_draw.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "font8x13.h"

namespace trelvix {

namespace {

constexpr float kMarkerBlue[3] = {0.0f, 0.0f, 0.5f};
constexpr float kBarWidth = 20.0f;
// kBarBand is a quarter of kBarHeight (4 x 62.625 = 250.5) and kTickStep a tenth (25.05), so the
// four bands and eleven ticks span the bar exactly.
constexpr float kBarBand = 62.625f;
constexpr float kBarHeight = 250.5f;
constexpr float kTickStep = 25.05f;

void build_font(DisplayLists& lists) {
  // 128 names are reserved so that a character code indexes its list directly as font_base + c;
  // codes below 32 and code 127 get no list body.
  lists.font_base = glGenLists(128);
  // Each glyph row is one byte with no padding, which needs an unpack alignment of 1.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int c = kFontFirst; c <= kFontLast; ++c) {
    glNewList(lists.font_base + c, GL_COMPILE);
    // With a y origin of 2, the glyph's bottom two rows fall below the raster position; each glyph
    // then moves the raster position 10 pixels right, leaving 2 blank columns after its 8.
    glBitmap(8, 13, 0.0f, 2.0f, 10.0f, 0.0f, kFont8x13[c - kFontFirst]);
    glEndList();
  }
}

// Three filled 12-gons of radius 0.5 about the origin: in the XY plane, and
// the same turned 90 degrees about X and about Y. No colour of its own.
void build_marker(DisplayLists& lists) {
  lists.marker = glGenLists(1);
  glNewList(lists.marker, GL_COMPILE);
  for (int turn = 0; turn < 3; ++turn) {
    const Mat4 m = turn == 0 ? Mat4::identity() : rotation(turn - 1, 90.0f);
    glBegin(GL_POLYGON);
    for (int k = 0; k < 12; ++k) {
      // k x 30 degrees in radians gives twelve vertices 30 degrees apart: k = 3 gives theta = pi/2
      // and the point (0, 0.5, 0) before the turn.
      const float theta = static_cast<float>(k * 30) * 0.017453292f;
      const auto p = apply(m, 0.5f * std::cos(theta), 0.5f * std::sin(theta), 0.0f);
      glVertex3f(p[0], p[1], p[2]);
    }
    glEnd();
  }
  glEndList();
}

void build_axes(DisplayLists& lists) {
  lists.axes = glGenLists(1);
  glNewList(lists.axes, GL_COMPILE);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINES);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(50.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 50.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, 50.0f);
  glEnd();
  const char* letters = "XYZ";
  for (int axis = 0; axis < 3; ++axis) {
    float end[3] = {0.0f, 0.0f, 0.0f};
    end[axis] = 50.0f;
    glRasterPos3f(end[0], end[1], end[2]);
    glCallList(lists.font_base + static_cast<unsigned char>(letters[axis]));
  }
  glEndList();
}

// Four smooth-shaded bands from blue through cyan, green and yellow to red,
// 20 pixels wide and 250.5 high, and 11 white tick marks on the right.
void build_colour_bar(DisplayLists& lists) {
  static constexpr float anchors[5][3] = {
      {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
  lists.colour_bar = glGenLists(1);
  glNewList(lists.colour_bar, GL_COMPILE);
  glBegin(GL_QUADS);
  for (int band = 0; band < 4; ++band) {
    const float y0 = kBarBand * static_cast<float>(band);
    const float y1 = kBarBand * static_cast<float>(band + 1);
    // Each band takes its bottom colour from one anchor and its top colour from the next, and
    // smooth shading blends between them: band 0 runs from blue to cyan over y 0 to 62.625.
    glColor3fv(anchors[band]);
    glVertex2f(0.0f, y0);
    glVertex2f(kBarWidth, y0);
    glColor3fv(anchors[band + 1]);
    glVertex2f(kBarWidth, y1);
    glVertex2f(0.0f, y1);
  }
  glEnd();
  glColor3f(1.0f, 1.0f, 1.0f);
  glBegin(GL_LINES);
  for (int i = 0; i <= 10; ++i) {
    const float y = kTickStep * static_cast<float>(i);
    glVertex2f(20.0f, y);
    glVertex2f(25.0f, y);
  }
  glEnd();
  glEndList();
}

void draw_frame(const ModelFrame& frame, const DisplayOptions& options, const ViewState& view,
                const ModelScene& scene, const DisplayLists& lists) {
  if (options.show_panels) draw_objects(frame.objects);
  if (options.show_filaments)
    draw_vortices(frame.filaments, options, view.marker_size(), scene.picked_node, lists.marker);
}

// Whether the filament shows a node marker at its first node.
bool has_marker(const Filament& fil, const DisplayOptions& options) {
  return !fil.nodes.empty() && (fil.node_count <= 2 || options.show_nodes);
}

// The filament of `frame` whose first node is `node`, or nullptr.
const Filament* filament_of(const ModelFrame& frame, const FilamentNode* node) {
  for (const Filament& fil : frame.filaments)
    if (fil.nodes.first == node) return &fil;
  return nullptr;
}

void draw_marker(const FilamentNode& node, float marker_size, unsigned marker_list) {
  glPushMatrix();
  glTranslatef(node.position.x, node.position.y, node.position.z);
  glScalef(marker_size, marker_size, marker_size);
  glCallList(marker_list);
  glPopMatrix();
}

void draw_overlay(const DisplayOptions& options, const ViewState& view, const ModelScene* scene,
                  const DisplayLists& lists, int w, int h) {
  // The overlay is drawn flat and on top whatever the scene left on.
  const GLboolean lighting = glIsEnabled(GL_LIGHTING);
  const GLboolean depth_test = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);

  // A zero or negative size is taken as 1, so the orthographic projection never gets an empty
  // range.
  const float fw = static_cast<float>(w > 0 ? w : 1);
  const float fh = static_cast<float>(h > 0 ? h : 1);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  // One unit is one window pixel with the origin at the bottom left, so every overlay position
  // below is a pixel offset.
  glLoadMatrixf(orthographic(0.0f, fw, 0.0f, fh, -100.0f, 100.0f).data());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  // The model's axes as they are turned.
  glPushMatrix();
  // The axes sit 100 pixels in from the right edge and 100 up, turned by the view's rotation alone
  // so they show orientation without pan or zoom.
  glTranslatef(fw - 100.0f, 100.0f, 0.0f);
  glMultMatrixf(view.rotation().data());
  glCallList(lists.axes);
  glPopMatrix();

  glColor3f(0.0f, 0.0f, 0.0f);
  if (scene) draw_text(25.0f, fh - 25.0f, scene->status_text, lists.font_base);

  glPushMatrix();
  glTranslatef(10.0f, 100.0f, 0.0f);
  glCallList(lists.colour_bar);
  glPopMatrix();

  glColor3f(0.0f, 0.0f, 0.0f);
  // Without a scene, every label reads 0.
  const float vmin = scene ? scene->value_min : 0.0f;
  const float vmax = scene ? scene->value_max : 0.0f;
  // With end_scale_labels, only the two ends are labelled; otherwise there are eleven labels, one
  // per tick. With n = 10, label i sits at y = 100 + 25.05 i, level with tick i of the bar placed
  // at y 100.
  const int n = options.end_scale_labels ? 1 : 10;
  for (int i = 0; i <= n; ++i) {
    const float y = 100.0f + static_cast<float>(i) * (kBarHeight / static_cast<float>(n));
    draw_text(30.0f, y, value_label(vmin, vmax, i, n), lists.font_base);
  }
  draw_text(10.0f, 80.0f, "Filament Number or CP", lists.font_base);
  draw_text(20.0f, 10.0f, "TORVA GRAPHICS UTILITY", lists.font_base);

  if (scene && scene->display_frame) {
    const ModelFrame& f = *scene->display_frame;
    if (f.scale_label) draw_text(10.0f, 85.0f, *f.scale_label, lists.font_base);
    char line[32];
    std::snprintf(line, sizeof line, "Frame: %d", f.number);
    draw_text(fw - 120.0f, 15.0f, line, lists.font_base);
    if (f.message) draw_text(10.0f, 30.0f, *f.message, lists.font_base);
    if (f.message2) draw_text(10.0f, 15.0f, *f.message2, lists.font_base);
  }

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  // Only what was on before is switched back on, so the caller's lighting and depth-test state
  // survive the overlay.
  if (lighting) glEnable(GL_LIGHTING);
  if (depth_test) glEnable(GL_DEPTH_TEST);
}

}  // namespace

std::string drawable_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Codes outside 32..126, such as tabs, newlines and UTF-8 bytes, are dropped because the font
    // has lists only for those codes.
    if (c >= kFontFirst && c <= kFontLast) out.push_back(ch);
  }
  return out;
}

std::string value_label(float vmin, float vmax, int i, int n) {
  // Label i of n is the value i/n of the way from vmin to vmax: vmin 0, vmax 5, i 3 and n 10 give
  // 1.5, printed as " 1.5".
  float v = vmin + (vmax - vmin) * static_cast<float>(i) / static_cast<float>(n);
  // A range wider than the largest float (values near both ends of the
  // float range) has no single-precision width, and a wide one's width
  // times the label's index may overflow: the label is then computed in
  // double, where it stays between the range's ends.
  if (!std::isfinite(v) && std::isfinite(vmin) && std::isfinite(vmax))
    v = static_cast<float>(static_cast<double>(vmin) +
                           (static_cast<double>(vmax) - static_cast<double>(vmin)) * i / n);
  char buf[48];
  std::snprintf(buf, sizeof buf, " %g", static_cast<double>(v));
  return buf;
}

void draw_text(float x, float y, std::string_view text, unsigned font_base) {
  const std::string s = drawable_text(text);
  glRasterPos2f(x, y);
  if (s.empty()) return;
  // GL_LIST_BIT saves and restores the list base around the call, and each byte of s calls list
  // font_base + byte.
  glPushAttrib(GL_LIST_BIT);
  glListBase(font_base);
  glCallLists(static_cast<GLsizei>(s.size()), GL_UNSIGNED_BYTE, s.data());
  glPopAttrib();
}

void init_gl(const DisplayOptions& options, ViewState& view, ModelScene* scene, DisplayLists& lists) {
  // Two-sided lighting is set here and again on every draw_scene, so toggling the option shows on
  // the next draw.
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, options.two_sided_lighting ? GL_TRUE : GL_FALSE);
  glShadeModel(GL_SMOOTH);

  const GLfloat ambient[] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GLfloat diffuse[] = {0.65f, 0.5f, 0.35f, 1.0f};
  const GLfloat specular[] = {0.0f, 0.0f, 0.0f, 0.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);

  // A directional light along the viewing direction, fixed to the eye.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat light_position[] = {0.0f, 0.0f, 1.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, light_position);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);

  glDepthFunc(GL_LEQUAL);
  // Colour material makes each glColor set the ambient and diffuse material, so vertex colours
  // still show under lighting.
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DEPTH_TEST);
  glClearDepth(1.0);
  glClearColor(1.0f, 1.0f, 1.0f, 0.0f);

  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(perspective(ViewState::kFieldOfView, 1.0f, ViewState::kNear, ViewState::kFar).data());
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_NORMALIZE);
  glLoadIdentity();

  reset_view_and_frame(view, scene);

  build_font(lists);
  build_marker(lists);
  build_axes(lists);
  build_colour_bar(lists);
}

void draw_scene(const DisplayOptions& options, ViewState& view, const ModelScene* scene,
                const DisplayLists& lists, int w, int h) {
  // The view's matrices are recomputed, with the scene's scale, only when the view reports a
  // change.
  if (view.changed()) view.apply_view(scene_scale(scene));

  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(view.projection().data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(view.view_transform().data());

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Wire frame draws polygon outlines only; the overlay switches back to fill before its
  // colour-bar quads.
  glPolygonMode(GL_FRONT_AND_BACK, options.wire_frame ? GL_LINE : GL_FILL);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, options.two_sided_lighting ? GL_TRUE : GL_FALSE);

  if (scene) {
    draw_frame(scene->base_frame(), options, view, *scene, lists);
    // The display frame is drawn after the base frame, and with the LEQUAL depth test set in
    // init_gl, coinciding geometry shows the later draw.
    if (scene->display_frame) draw_frame(*scene->display_frame, options, view, *scene, lists);
    if (options.show_filaments) draw_picked_marker(*scene, options, view.marker_size(), lists.marker);
  }
  if (options.show_stats) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    draw_overlay(options, view, scene, lists, w, h);
  }
}

void draw_objects(const RecordList<ModelObject>& objects) {
  for (const ModelObject& object : objects) {
    for (const Primitive& prim : object.primitives) {
      if (prim.vertices.empty()) continue;
      // Line strips are drawn unlit in their vertex colours; any other type is a lit polygon with
      // per-vertex normals. Lighting stays as the last primitive left it.
      if (prim.type == kLineStrip) {
        glDisable(GL_LIGHTING);
        glLineWidth(1.0f);
        glBegin(GL_LINE_STRIP);
        for (const ModelVertex& v : prim.vertices) {
          glColor3f(v.colour.r, v.colour.g, v.colour.b);
          glVertex3f(v.position.x, v.position.y, v.position.z);
        }
        glEnd();
      } else {
        glEnable(GL_LIGHTING);
        glBegin(GL_POLYGON);
        for (const ModelVertex& v : prim.vertices) {
          glColor3f(v.colour.r, v.colour.g, v.colour.b);
          glNormal3f(v.normal.x, v.normal.y, v.normal.z);
          glVertex3f(v.position.x, v.position.y, v.position.z);
        }
        glEnd();
      }
    }
  }
}

void draw_vortices(const RecordList<Filament>& filaments, const DisplayOptions& options, float marker_size,
                   const FilamentNode* picked, unsigned marker_list) {
  glDisable(GL_LIGHTING);
  // Filaments and markers are unlit so node colours show as given; the line width goes back to 1
  // at the end.
  glLineWidth(options.line_width);
  for (const Filament& fil : filaments) {
    if (fil.nodes.empty()) continue;
    glBegin(GL_LINE_STRIP);
    for (const FilamentNode& node : fil.nodes) {
      glColor3f(node.colour.r, node.colour.g, node.colour.b);
      glVertex3f(node.position.x, node.position.y, node.position.z);
    }
    glEnd();
  }
  // The picked node's red marker is left to draw_picked_marker, after every
  // other marker: a later marker at the same place (the normal filament
  // that starts at a node of surfscene's node file) would cover it.
  glColor3fv(kMarkerBlue);
  for (const Filament& fil : filaments) {
    // The picked filament's marker is skipped here. Filaments of one or two nodes always get a
    // marker, and longer ones only with show_nodes.
    if (!has_marker(fil, options) || fil.nodes.first == picked) continue;
    draw_marker(*fil.nodes.first, marker_size, marker_list);
  }
  glLineWidth(1.0f);
}

void draw_picked_marker(const ModelScene& scene, const DisplayOptions& options, float marker_size,
                        unsigned marker_list) {
  const FilamentNode* picked = scene.picked_node;
  if (!picked) return;
  // The picked node is matched by pointer against filament starts in the base frame, then the
  // display frame; if neither frame has it, nothing is drawn.
  const Filament* fil = filament_of(scene.base_frame(), picked);
  if (!fil && scene.display_frame) fil = filament_of(*scene.display_frame, picked);
  if (!fil || !has_marker(*fil, options)) return;
  glDisable(GL_LIGHTING);
  glLineWidth(options.line_width);  // as the other markers' outlines in wire frame
  glColor3f(1.0f, 0.0f, 0.0f);
  draw_marker(*picked, marker_size, marker_list);
  glLineWidth(1.0f);
}

}  // namespace trelvix
