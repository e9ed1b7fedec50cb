// The region a streamline art's lines may fill: the outline that the guides
// span (pieces of the guides joined by straight connectors, found through a
// Delaunay triangulation of points along them), filled into the fine mask and
// widened by a quarter cell.
#pragma once

#include <cstdint>
#include <vector>

#include "document/dyn_array.h"
#include "geometry/bezier.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"

// A guide's cubics, read once from its path.
struct StreamlineGuide {
    std::vector<Bezier> cubics;
    bool closed = false;
};

// Reads the path's cubics; a cubic that cannot be read ends the list.
StreamlineGuide ReadStreamlineGuide(HostArt path);

// The point at guide position s (segment floor(s), parameter s - floor(s));
// the end of the last segment at s = its count. The guide has cubics.
Vec2 GuidePointAt(const StreamlineGuide& guide, double s);

// The outline of the guides, in walk order; empty when the triangulation gives
// 10,000 edges or more (no limit then) or nothing to walk.
void BuildRegionBoundary(const StreamlineGuide* guides, int32_t count, const Rect& bounds, BezierArray& out);

// Widens every run of 0 in the mask (w x h bytes) by up to a pixels at both
// ends, first along the rows, then along the columns: the free set grows by a
// square of radius a. Large masks take up to `threads` threads; the result
// does not depend on them.
void ErodeMaskRuns(uint8_t* mask, int32_t w, int32_t h, int32_t a, int32_t threads = 1);
