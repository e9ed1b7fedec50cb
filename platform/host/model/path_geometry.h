// Geometry of the model's paths and art: the cubic segments between anchors,
// lengths, and the bounds the Art Suite answers.
#pragma once

#include "host/model/art.h"
#include "host/model/path_data.h"
#include "sdk/host_types.h"

namespace host {

// An open path of n anchors has n - 1 cubic segments, a closed one n.
int CubicCount(const PathData& path);
// The cubic from anchor i to the next (to anchor 0 after the last of a closed
// path); i must be below CubicCount.
HostBezier SegmentCubic(const PathData& path, int i);
double PathLength(const PathData& path);

// (a x + c y + tx, b x + d y + ty).
HostPoint TransformPoint(const HostPoint& p, const HostMatrix& m);
// m after r: a point goes through r, then through m.
HostMatrix ConcatMatrix(const HostMatrix& r, const HostMatrix& m);

// The art's bounds through the matrix (none: identity): a path's exact cubic
// bounds, a container's union of its children, plug-in art's result group, a
// raster's pixel rectangle through its raster matrix. kNoArtBounds when the art
// shows nothing.
HostRect ArtBounds(const Art& art, const HostMatrix* matrix);

// Whether every number is finite and small enough for a document file.
bool IsStorableNumber(double value);
bool IsStorablePoint(const HostPoint& p);

}  // namespace host
