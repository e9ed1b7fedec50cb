// Black/white line ribbons: the band between a fused path and its partner,
// from the link positions to the ends, filled with triangles whose values run
// from the path's line value to the partner's.
#pragma once

#include <cstdint>

#include "engine/stroke_samples.h"
#include "sdk/host_types.h"

struct HalftoneEngine;

struct RibbonSpec {
    HostArt path;
    HostArt partner;
    double position;                // link position on the path (segment + t)
    double endMarker;               // 0: the link is at the path's start; -1: at its end
    double partnerPosition;         // link position on the partner
    double partnerEndMarker;        // -1 when the link is at the partner's end, else 0
    double width;                   // the path's engraved width at the link, linked side (points)
    double distance;                // the link distance
    double partnerWidth;            // the partner's engraved width at its link position
    double partnerDistance;         // the partner's link distance
};

// Draws the ribbon of one link. A side whose polyline has fewer than two
// points or no length (a link position on or right at the end it runs to)
// draws no ribbon. Answers 0.
int32_t RenderRibbon(HalftoneEngine& engine, int32_t white, const RibbonSpec& spec);

// Writes the value of every point of A: its own core value where B lies within
// the local width m = max(0.1, a + (b - a) s) (s = arc / total), else a value
// beyond the core that grows with the distance (held at the core when drawn).
// `own` says whether A is the path drawing the ribbon. Nothing for an empty A
// or B, or a total that is not positive.
void RibbonValues(PolylinePointArray& A, const PolylinePointArray& B, double a, double b, double total,
                  int32_t white, int32_t own);
