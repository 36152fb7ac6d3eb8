/*
 * Test helpers that read model text into a new scene and turn a scene into comparable text.
 * read_text runs a ModelReader with its output in a string stream and its error log in a per-case
 * directory, then returns the scene, output and log together. dump walks the frame ring from the
 * base frame through objects, primitives, vertices, filaments and nodes in list order, so two
 * scenes compare as strings.
 */
#include "support.h"

#include <cstdio>

namespace vtest {

using namespace trelvix;

Read read_text(std::string_view text) {
  suite_test::CaseDir dir;
  std::ostringstream out;
  Read r;
  r.scene = std::make_unique<ModelScene>();
  ModelReader reader(out, (dir / "log.txt").string());
  reader.read_model_text(*r.scene, text);
  r.out = out.str();
  // A read without faults may create no log; the log then reads as empty.
  r.log = dir.has("log.txt") ? dir.get("log.txt") : std::string();
  return r;
}

namespace {

std::string g(float v) {
  char b[32];
  // The float is widened to double for the variadic call; %g gives, say, "0.5" or "1e+20".
  std::snprintf(b, sizeof b, "%g", double(v));
  return b;
}
std::string g3(const Vec3& v) { return g(v.x) + " " + g(v.y) + " " + g(v.z); }
std::string g3(const Colour& c) { return g(c.r) + " " + g(c.g) + " " + g(c.b); }
// Tells an absent text ("none") apart from an empty one ("\"\"").
std::string text(const std::optional<std::string>& t) { return t ? "\"" + *t + "\"" : "none"; }

}  // namespace

std::string dump(const ModelScene& scene) {
  std::string s;
  bool base = true;
  scene.for_each_frame([&](const ModelFrame& f) {
    s += (base ? "base frame " : "frame ") + std::to_string(f.number) + "\n";
    base = false;
    if (f.message || f.message2 || f.scale_label)
      s += " texts " + text(f.message) + " " + text(f.message2) + " " + text(f.scale_label) + "\n";
    for (const ModelObject& o : f.objects) {
      s += " object\n";
      for (const Primitive& p : o.primitives) {
        // A type code that is neither kind is shown as "type ?".
        s += p.type == kLineStrip ? "  line\n" : p.type == kPolygon ? "  polygon\n" : "  type ?\n";
        for (const ModelVertex& v : p.vertices)
          s += "   v " + g3(v.position) + " n " + g3(v.normal) + " c " + g3(v.colour) + "\n";
      }
    }
    for (const Filament& fl : f.filaments) {
      // The declared count is printed as read, so it can differ from the number of node lines
      // below it.
      s += " filament " + std::to_string(fl.node_count) + "\n";
      for (const FilamentNode& n : fl.nodes)
        s += "  node " + g3(n.position) + " c " + g3(n.colour) + " value " + g(n.value) + " ids " +
             std::to_string(n.node_number) + " " + std::to_string(n.filament_number) + " " +
             std::to_string(n.zone) + "\n";
    }
  });
  return s;
}

}  // namespace vtest
