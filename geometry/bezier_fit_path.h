// The fitter's write into a host path: a polyline fitted with cubic segments
// (FitBezierPoints) and appended to a path art, continuing its last anchor
// when the polyline starts there.
#pragma once

#include <cstdint>

#include "geometry/vec2.h"
#include "sdk/host_types.h"

// Fits points[0 .. n-1] within tol and appends the segments to the path: its
// last anchor is written back with its new out handle when the points start
// within 0.1 of it, else a start anchor is added. n < 2 appends nothing and
// answers 0. Answers the fitter's refusal (kHostErrBadParam for points that
// are not finite), 'segc' when the path would pass the host's anchor limit
// (nothing written then), or the first failing host code of the reads and
// writes (anchors written before it stay).
HostErr FitBezierPath(const Vec2* points, int32_t n, HostArt path, double tol);

struct FittedPath;
// The write step alone: the fitted anchors into a path of pathAnchors
// anchors (the first written back in place when it continues the path).
// Answers 'segc' when the path would pass the host's anchor limit (nothing
// written then), else the host's code.
HostErr WriteFittedPath(HostArt path, int32_t pathAnchors, const FittedPath& fitted);
