// The variable-width stroke renderer: one stroked path, or one range of it,
// drawn as a chain of quads whose widths follow the path's width profile, the
// tapers of its ends and the darkness of the original image under it, with
// round joins bridging the turns between quads.
//
// Engraved widths: a profile half-width h (points) is drawn h x 10 x pixels
// per point grid pixels wide.
#pragma once

#include <cstdint>

#include "geometry/vec2.h"
#include "sdk/host_types.h"

struct HalftoneEngine;

// The ends of a drawn range in pixels: start point and unit direction, end
// point and unit direction.
struct PieceEnds {
    Vec2 startPoint;
    Vec2 startDirection;
    Vec2 endPoint;
    Vec2 endDirection;
};

// Side mask of RenderStrokeRange.
constexpr int32_t kStrokeSideLeft = 1;
constexpr int32_t kStrokeSideRight = 2;

// Range positions beyond any 16-bit segment count: the whole path.
constexpr double kStrokeWholePathFrom = -1.0;
constexpr double kStrokeWholePathTo = 63366.0;

// A stroked path: nothing when it misses the clip rectangle; otherwise its caps
// (cap token, else the layer's defaults), width profile and wave phase are set
// up and the whole path is drawn (through the fused black/white ribbons on a
// fusing layer for an open path longer than the line interval).
void RenderStroke(HalftoneEngine& engine, HostArt path, const HostPathStyle& style);

// Every member path of a compound path or group, first to last and nested
// groups included, drawn as RenderStroke draws it with the container's style.
void RenderCompoundStroke(HalftoneEngine& engine, HostArt container, const HostPathStyle& style);

// Draws the range from..to (segment index + t; from <= 0 the path's start, to
// at or beyond the segment count its end) of the sides in the mask, with the
// engine's current width profile. The cap-zone flags keep the untapered ramp
// room in that end's taper zone. Fills `ends` for an open path when given.
// Answers 0; a range that is not a number or yields fewer than two samples
// draws nothing.
int32_t RenderStrokeRange(HalftoneEngine& engine, HostArt path, const HostPathStyle& style, int32_t sides,
                          double from, double to, int32_t startCapZone, int32_t endCapZone, PieceEnds* ends);

// An open path on a layer that fuses adjacent black and white lines, drawn as
// side ranges trimmed at its links: both sides where neither is trimmed, one
// side alone where the other stops at a link. Without links it is one range of
// the whole path. A path with one side only is drawn plainly.
void RenderTrimmedStroke(HalftoneEngine& engine, HostArt path, const HostPathStyle& style, int32_t sides);

// Reads the path's links; each link trims its side's range (left start, left
// end, right start, right end, in path positions), pinches the engine's width
// profile to the link distance there, and draws the shared ribbon when this
// path is the one of the pair that draws it. The tapers of linked ends go.
// Links whose partner is gone or whose positions lie outside the path are
// passed over.
void RenderBlendLinks(HalftoneEngine& engine, HostArt path, int32_t white, double (&ranges)[4]);
