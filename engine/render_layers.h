// The rasterizer's traversal: which layers and arts are drawn, in which order,
// with which layer settings, and how each art reaches its renderer. Entered
// through HalftoneEngine::RenderLayers.
//
// Tags: m_tagBase is the top-level layer's index shifted left by 8; m_pathTag
// starts there for every top-level layer and advances after every dispatched
// path or compound path, returning to the base after a low byte of 255.
// Sublayers keep their top-level layer's base and counter.
#pragma once

#include <cstdint>

#include "engine/stroke_renderer.h"
#include "sdk/host_types.h"

struct HalftoneEngine;
class PrimitiveList;

// The rasterizer's first phase, on the host's thread: the walk over the
// visible layers, bottom first, recording every fill primitive into the list
// (cleared first). Answers the host's code of a failed layer query.
HostErr RecordLayers(HalftoneEngine& engine, PrimitiveList& list);

// The layer's visible sublayers, last first, each with its own settings; then
// the layer's settings (and level map) and its own art, passing over the
// sublayers' groups. Errors of a sublayer only end the walk over the
// sublayers. Answers RenderArt's result.
HostErr RenderLayer(HalftoneEngine& engine, HostLayer layer);

// The children of a visible container, last first: groups entered (a layer's
// group passed over when skipLayerGroups is set), paths and compound paths
// dispatched by kind and paint, plug-in art through its result group. Only
// host errors of the walk's own queries are answered.
HostErr RenderArt(HalftoneEngine& engine, HostArt container, int32_t skipLayerGroups);

// m_levelMap from the layer's level nodes (percent pairs sorted by input):
// held at the first node's output below it, linear between nodes, held at the
// last value above the last node.
void BuildLevelMap(HalftoneEngine& engine);

// Advances m_pathTag after a dispatched path or compound path.
void AdvancePathTag(HalftoneEngine& engine);

// --- Dash groups, dash pieces and stipple dots (engine/render_dash.cpp,
// engine/render_dot.cpp). Widths: a piece's or dot's half-width is its stroke
// width x 5 x pixels per point.
// The members of a group, from the last child toward the first while they are
// paths: pieces as RenderDashPiece draws them, other paths as strokes; each
// joined to the one before by RenderJoinedPiece when both touch the clip
// rectangle; the outer pieces lengthened by their piece factor. Answers 0 or
// the first failure of a member's style read or renderer.
int32_t RenderDashGroup(HalftoneEngine& engine, HostArt group);
// A two-anchor piece as a tapered bar, moved sideways by the wave at its
// midpoint; its ends, in pixels, when asked. Answers 0.
int32_t RenderDashPiece(HalftoneEngine& engine, HostArt path, const HostPathStyle& style, PieceEnds* ends);
// The quad bridging the end P (direction pd, half-widths pl, pr) of one member
// to the start Q (qd, ql, qr) of the next, with round joins or moved corners
// where the directions turn. Nothing for members that abut.
void RenderJoinedPiece(HalftoneEngine& engine, Vec2 P, Vec2 pd, double pl, double pr, Vec2 Q, Vec2 qd, double ql,
                       double qr, int32_t white);
// A dot at the path's first anchor: radius r, the ramp reaching r x its piece
// factor. Answers 0.
int32_t RenderDot(HalftoneEngine& engine, HostArt path, const HostPathStyle& style);
// The result of dash art (or an expanded one, a group named "[-.]"): its
// trailing run of paths as one dash group, then each group before them as a
// dash group of its own and any other art as the traversal draws it.
void RenderDashResult(HalftoneEngine& engine, HostArt result);

// The band one line interval wide along a filled path's outline (an open path
// closed by the chord back to its first anchor): 128 on the outline, toward
// the core value on the n side of each chord, with rounded corners where the
// outline turns the positive way by more than 15 degrees and wedges at the
// other turns. Draws nothing for a path that misses the clip rectangle.
// Answers 0.
int32_t RenderFilledBoundary(HalftoneEngine& engine, HostArt path, int32_t white);
