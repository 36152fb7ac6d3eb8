// Normals of polygons read from a model file.
#pragma once

#include "scene.h"

namespace trelvix {

// The unit normal (p2 - p1) x (p0 - p1) / |...| in single precision: it
// points toward a viewer who sees p0, p1, p2 counter-clockwise. Where that
// has no finite, non-zero length (the three points on one line, or a
// product beyond single precision), the result is (0, 0, 0).
Vec3 face_normal(Vec3 p0, Vec3 p1, Vec3 p2);

// The normal of a polygon through all its vertices (Newell's method, in
// double precision), of unit length; (0, 0, 0) when the vertices span no
// area.
Vec3 newell_normal(const RecordList<ModelVertex>& vertices);

// Completes the normals of a polygon just read: each vertex whose normal is
// exactly (0, 0, 0) takes `polygon_normal` when that is not (0, 0, 0), else
// the face normal of the first three vertices (computed once), falling back
// to the Newell normal over all vertices when the face normal has no length,
// else (0, 0, 0). Returns false when a vertex needed a face normal that a
// polygon of fewer than three vertices cannot have (its vertices keep
// (0, 0, 0)).
bool fill_polygon_normals(Primitive& polygon, Vec3 polygon_normal);

}  // namespace trelvix
