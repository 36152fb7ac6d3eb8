// Node picking: which filament's first node lies under the mouse, found
// with OpenGL's selection mode, reported as the scene's status text, marked
// as the picked node and appended to the file "pickedcoord".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scene.h"
#include "view_state.h"

namespace trelvix {

inline constexpr int kSelectBufferSize = 512;
inline constexpr int kPickWindow = 10;
inline constexpr const char* kPickedCoordFile = "pickedcoord";

// Runs the selection pass for a press at (x, y) (view pixels, y downward)
// and settles the pick; returns the number of hit records, or -1 when the
// selection buffer overflowed. The view's graphics context must be current.
int pick_node(const ViewState& view, ModelScene* scene, int x, int y);

// The projection of the selection pass: the pick window at (x, y) over
// `viewport`, followed by the view's perspective.
Mat4 pick_projection(const ViewState& view, int x, int y, const std::array<int, 4>& viewport);

// Settles a pick from the selection buffer: with no hit (hits <= 0) the
// status text becomes empty and nothing is picked; otherwise the first hit
// record names the frame (0 base, else display frame) and the filament,
// whose first node becomes the picked node, its report the status text, and
// the report is appended as a line to the file at `log_path` (skipped when
// it cannot be opened).
void settle_pick(ModelScene& scene, const std::uint32_t* buffer, int hits,
                 const std::string& log_path = kPickedCoordFile);

// "picked point: Node %d  Filament/Panel %d  Zone %d  Coords=%g %g %g".
std::string pick_report(const FilamentNode& node);

}  // namespace trelvix
