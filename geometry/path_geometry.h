// Geometry of path art read and written through the host: exact bounds, a point
// at a fractional segment position, the nearest point to a given point, and
// writing cubics and whole paths back into a path.
//
// Every operation works on the host's thread, inside the message being handled,
// with the suites held (shell/suites.h).
#pragma once

#include <cstdint>

#include "geometry/bezier.h"
#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "geometry/vec2.h"
#include "sdk/host_types.h"

// The bounds these operations answer when there are none. A rectangle counts as
// bounds only when right >= left and top >= bottom.
constexpr Rect kNoBounds{1, -1, -1, 1};
inline bool HasBounds(const Rect& r) { return r.right >= r.left && r.top >= r.bottom; }

// The number of cubics of the path from its segment count and closed flag (an
// open path of n segments has n - 1, a closed one n): 0 or the failing host code.
HostErr GetPathCubicCount(HostArt path, int32_t& cubics);

// Exact bounds of the path's cubics, through the matrix when one is given. A path
// without cubics, or whose count or closed flag cannot be read, gives kNoBounds;
// a cubic that cannot be read ends the loop with the bounds gathered so far.
void GetPathBounds(HostArt path, Rect& out, const Matrix* matrix);

// The point at segment floor(position), fraction position - floor(position):
// 0 or the host's code. A position that names no segment index answers '!seg'.
HostErr PathPointAt(HostArt path, double position, Vec2& out);

// The nearest point of the path to q among the cubics whose control bounds meet
// the square of half size h around q. Fills out (when given), segment and t and
// answers true when a cubic was taken; else segment is -1 and false is answered.
bool NearestPointOnPath(HostArt path, const Vec2& q, double h, Vec2* out, int16_t& segment, double& t);

// Writes cubic `index` of the path: its start anchor and out handle, and the in
// handle and anchor of the following segment (segment 0 after the last of a
// closed path; a new segment appended after the last of an open one). Answers
// 'segc' for an index outside 0 .. count - 1, else the first failing host code,
// else 0.
HostErr SetPathBezier(HostArt path, int16_t index, const Bezier& bezier);

// Appends B's segments to A and disposes of B. A's last segment keeps its anchor
// and in handle and takes the out handle of B's first segment, whose anchor is
// dropped; an empty A takes B's first segment whole. An empty B changes nothing
// and is kept. Answers the first failing host code, else the result of disposing
// of B.
HostErr AppendPathSegments(HostArt a, HostArt b);
