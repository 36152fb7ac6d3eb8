/*
 * Finds which filament's first node lies under a mouse press by redrawing only those first nodes
 * in OpenGL selection mode. pick_node loads pick_projection and the view transform, and draws the
 * base frame under name 0 and the display frame under name 1. It then restores both matrices and
 * passes the hit count to settle_pick. settle_pick stores the first hit's node and its report in
 * the scene and appends the report to a log file.
 */
#include "pick.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace trelvix {

namespace {

// Draws the first node of each filament of `frame` under the names
// (frame name, filament position, 0).
void draw_pick_points(const ModelFrame& frame, GLuint frame_name) {
  glLoadName(frame_name);
  glPushName(0);
  GLuint position = 0;
  for (const Filament& fil : frame.filaments) {
    // Position counts every filament, empty ones included, so it matches the index that
    // settle_pick gives to ModelScene::filament_at.
    glLoadName(position++);
    glPushName(0);
    if (!fil.nodes.empty()) {
      const Vec3& p = fil.nodes.first->position;
      glLoadName(0);
      glBegin(GL_POINTS);
      glVertex3f(p.x, p.y, p.z);
      glEnd();
    }
    glPopName();
  }
  glPopName();
}

}  // namespace

Mat4 pick_projection(const ViewState& view, int x, int y, const std::array<int, 4>& viewport) {
  // Selection coordinates have y upward from the viewport's bottom, so the press's downward y is
  // flipped against the viewport height: y = 100 in a 600-high viewport becomes 500.
  return pick_region(static_cast<float>(x), static_cast<float>(viewport[3] - y), static_cast<float>(kPickWindow),
                     static_cast<float>(kPickWindow), viewport) *
         perspective(ViewState::kFieldOfView, view.aspect(), ViewState::kNear, ViewState::kFar);
}

int pick_node(const ViewState& view, ModelScene* scene, int x, int y) {
  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  GLuint buffer[kSelectBufferSize] = {};
  glSelectBuffer(kSelectBufferSize, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixf(pick_projection(view, x, y, {vp[0], vp[1], vp[2], vp[3]}).data());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixf(view.view_transform().data());

  if (scene) {
    draw_pick_points(scene->base_frame(), 0);
    if (scene->display_frame) draw_pick_points(*scene->display_frame, 1);
  }

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glFlush();
  // Leaving selection mode returns the hit count, which is negative when the buffer overflowed;
  // settle_pick then leaves nothing picked.
  const int hits = glRenderMode(GL_RENDER);
  if (scene) settle_pick(*scene, buffer, hits);
  return hits;
}

std::string pick_report(const FilamentNode& node) {
  char line[256];
  std::snprintf(line, sizeof line, "picked point: Node %d  Filament/Panel %d  Zone %d  Coords=%g %g %g",
                node.node_number, node.filament_number, node.zone, static_cast<double>(node.position.x),
                static_cast<double>(node.position.y), static_cast<double>(node.position.z));
  return line;
}

void settle_pick(ModelScene& scene, const std::uint32_t* buffer, int hits, const std::string& log_path) {
  scene.status_text.clear();
  scene.picked_node = nullptr;
  // A hit record holds its name count, then the min and max depth, then the names. buffer[3] is
  // therefore the frame name and buffer[4] the filament position, and a record with fewer than
  // three names cannot supply both. Only the first record is read.
  if (hits <= 0 || buffer[0] < 3) return;
  const ModelFrame* frame = buffer[3] == 0 ? &scene.base_frame() : scene.display_frame;
  if (!frame) return;
  const Filament* fil = ModelScene::filament_at(*frame, static_cast<int>(buffer[4]));
  if (!fil || fil->nodes.empty()) return;
  FilamentNode* node = fil->nodes.first;
  scene.picked_node = node;
  scene.status_text = pick_report(*node);
  // The line is appended without waiting: a FIFO without a reader is not
  // opened, one whose reader lags drops the line, and the window never
  // stops on the log.
  const int fd = ::open(log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    const std::string line = scene.status_text + '\n';
    (void)!::write(fd, line.data(), line.size());
    ::close(fd);
  }
}

}  // namespace trelvix
