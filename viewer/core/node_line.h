// Node lines: the seven fields a VORTEX statement's data line gives, how
// fields a line lacks are carried from the line before, and the node
// record a line makes. The line reader's caller and the read-ahead's helper
// threads both make their node records here.
#pragma once

#include "number_scan.h"
#include "scene.h"

namespace trelvix {

// A line read by scan as a node line: x y z, node number, filament number,
// zone and value (blanks and TABs separate; each field stops at the first
// character that cannot continue it). `count` is 0 when x, y and z cannot
// all be read, else 3 and one more for each further field read in turn, up
// to 7; the fields beyond `count` are not set. The first three fields are
// also the x y z of a line strip's vertex line.
struct NodeFields {
  Vec3 position;
  int node_number = 0;
  int filament_number = 0;
  int zone = 0;
  float value = 0.0f;
  int count = 0;
};

// Scans the line at `p`, which ends at a line end character with kLinePad
// readable bytes behind it (as the line reader gives lines). Returns where
// the scan stopped: never past the line's end.
TRELVIX_INLINE const char* scan_node_fields(const char* p, NodeFields& f) {
  const scan::Line t;
  f.count = 0;
  if (!scan::next_real(p, t, f.position.x) || !scan::next_real(p, t, f.position.y) ||
      !scan::next_real(p, t, f.position.z))
    return p;
  f.count = 3;
  if (!scan::next_int(p, t, f.node_number)) return p;
  f.count = 4;
  if (!scan::next_int(p, t, f.filament_number)) return p;
  f.count = 5;
  if (!scan::next_int(p, t, f.zone)) return p;
  f.count = 6;
  if (scan::next_real(p, t, f.value)) f.count = 7;
  return p;
}

// The reader's carry rule: a node line with fewer than seven fields keeps,
// for each field it lacks, the value of the previous node line (every file
// starts at node 0, filament 0, zone 0, value 0). `carried` holds the
// fields of the previous line and becomes those of `line` (which has at
// least its x, y and z).
TRELVIX_INLINE void carry_node_fields(NodeFields& carried, const NodeFields& line) {
  carried.position = line.position;
  if (line.count > 3) {
    carried.node_number = line.node_number;
    if (line.count > 4) {
      carried.filament_number = line.filament_number;
      if (line.count > 5) {
        carried.zone = line.zone;
        if (line.count > 6) carried.value = line.value;
      }
    }
  }
  carried.count = 7;
}

// The node record of a node line's seven fields, as the scene keeps it:
// blue until the scene colours it by its value.
TRELVIX_INLINE FilamentNode node_record(const NodeFields& f) {
  return FilamentNode{f.position, kNodeBlue, f.value, f.node_number, f.filament_number, f.zone, nullptr};
}

}  // namespace trelvix
