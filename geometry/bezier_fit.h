// Fitting a polyline with a smooth path of cubic segments that stays within a
// distance tolerance of every point.
//
// The fitting itself works on plain lists: it takes the points and the last
// anchor of the path being continued, and gives the anchors to write. Writing
// them into a host path (read its last anchor, write it back, append the rest)
// is the job of a separate, small host-side step.
#pragma once

#include <cstdint>
#include <vector>

#include "document/dyn_array.h"
#include "geometry/vec2.h"
#include "sdk/host_types.h"

// One anchor of a fitted path, laid out as the host's anchor record: the
// anchor point, its in and out handles, and the corner flag (1 corner, 0 smooth).
struct FitAnchor {
    Vec2 anchor;
    Vec2 in;
    Vec2 out;
    int32_t corner;
};

// The anchors to write, counted in int32. The first is the start anchor: when
// continuesPath is set it is the path's own last anchor with a new out handle
// and corner flag, to be written back in place; otherwise it is a new anchor
// to append. Every later anchor is appended. The last anchor is the last point.
struct FittedPath {
    std::vector<FitAnchor> anchors;
    bool continuesPath = false;
};

// The parameters of the window being fitted. Its capacity is raised to 512 at
// every fit when smaller and to exactly the window's size when a window is
// larger; never shrunk, so that one FitWork serves many fits without
// allocating. A fit uses its FitWork alone: fits with different FitWorks may
// run side by side.
struct FitWork {
    DoubleArray t;
};

// The host's paths count their anchors in int16.
constexpr int32_t kMaxPathAnchors = 32767;

// Fits points q[0 .. n-1] with tolerance tol (a distance; tol^2 is held in
// [1e-8, 1], so 0 acts as 1e-4 and anything above 1 as 1). pathEnd is the last
// anchor of the path to continue, or null for an empty path; the path is
// continued from it when it lies within 0.1 of q[0] in x and in y, else a
// start anchor at q[0] is added. n < 2 gives no anchors and 0.
// kHostErrBadParam, with no anchors, when n is negative, q is null for n > 0,
// tol is not a number, or a point (or pathEnd) is not finite or lies beyond
// kMaxFitCoordinate.
HostErr FitBezierPoints(const Vec2* q, int32_t n, double tol, const FitAnchor* pathEnd, FitWork& work,
                        FittedPath& out);

// Coordinates beyond this are refused: their squares and cubes would leave the
// range where the fitter's sums stay exact enough.
constexpr double kMaxFitCoordinate = 1e12;

// True when a path of pathAnchors anchors can take the fitted anchors without
// going past kMaxPathAnchors; the host step refuses the write otherwise.
bool FittedPathFitsHost(int32_t pathAnchors, const FittedPath& fitted);
