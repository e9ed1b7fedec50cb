/*
 * Finds what lies under a point for HitTestArt. Search walks art depth first and skips hidden art
 * and the groups of layers that are hidden or not editable. It tests each path with HitPath, which
 * tries anchors, then the direction points of shown handles, then segments. Each pass only accepts
 * distances no worse than the best so far, starting from the tolerance. Segment hits use
 * NearestParameter to find the closest point on the cubic and report its parameter.
 */
#include "host/hit_testing.h"

#include <cmath>

#include "host/model/art.h"
#include "host/model/cubic.h"
#include "host/model/document.h"
#include "host/model/layer.h"

namespace host {

namespace {

double Distance(HostPoint a, HostPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Differs(HostPoint a, HostPoint b) { return a.x != b.x || a.y != b.y; }

HostBezier SegmentOf(const PathData& path, size_t i) {
    const Anchor& a = path.anchors[i];
    // The modulo makes the last segment of a closed path run from the last anchor back to anchor
    // 0.
    const Anchor& b = path.anchors[(i + 1) % path.anchors.size()];
    return HostBezier{a.point, a.out, b.in, b.point};
}

// The parameter of the point of the segment nearest p: the best of 64
// samples, refined by bisecting the neighbourhood.
double NearestParameter(const HostBezier& b, HostPoint p) {
    constexpr int kSamples = 64;
    double best = 0, bestDistance = INFINITY;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        const double d = Distance(CubicPointAt(b, t), p);
        if (d < bestDistance) bestDistance = d, best = t;
    }
    // Sampling 65 points, t from 0 to 1 in steps of 1/64, picks a start. The search then narrows a
    // window one step either side of it, clamped to 0 and 1, and keeps two thirds of the window
    // each step, so after 60 steps its width is about (2/3)^60 of 1/32.
    double lo = std::fmax(0.0, best - 1.0 / kSamples), hi = std::fmin(1.0, best + 1.0 / kSamples);
    for (int step = 0; step < 60; ++step) {
        const double a = lo + (hi - lo) / 3, c = hi - (hi - lo) / 3;
        if (Distance(CubicPointAt(b, a), p) < Distance(CubicPointAt(b, c), p))
            hi = c;
        else
            lo = a;
    }
    return (lo + hi) / 2;
}

bool ShowsHandles(const Art& art) {
    if (art.Attributes() & kAttrSelected) return true;
    for (const bool selected : art.Path()->anchorSelection)
        if (selected) return true;
    return false;
}

bool HitPath(const Art& art, HostPoint p, double tolerance, HostHitRecord& record) {
    const PathData& path = *art.Path();
    const size_t n = path.anchors.size();
    // best starts at the tolerance, so a hit must lie within it; a point exactly at the tolerance
    // counts.
    double best = tolerance;
    bool hit = false;
    for (size_t i = 0; i < n; ++i) {
        const double d = Distance(path.anchors[i].point, p);
        if (d <= best) best = d, hit = true, record = HostHitRecord{0, kHostHitAnchor, static_cast<int16_t>(i), nullptr, 0};
    }
    // Any anchor within tolerance ends the test, even when a handle or segment lies nearer.
    if (hit) return true;
    if (ShowsHandles(art)) {
        for (size_t i = 0; i < n; ++i) {
            const Anchor& a = path.anchors[i];
            // A direction point lying exactly on its anchor is never tested.
            if (Differs(a.out, a.point) && Distance(a.out, p) <= best)
                best = Distance(a.out, p), hit = true,
                record = HostHitRecord{0, kHostHitOutHandle, static_cast<int16_t>(i), nullptr, 0};
            if (Differs(a.in, a.point) && Distance(a.in, p) <= best)
                best = Distance(a.in, p), hit = true,
                record = HostHitRecord{0, kHostHitInHandle, static_cast<int16_t>(i), nullptr, 0};
        }
        if (hit) return true;
    }
    // An open path of n anchors has n - 1 segments and a closed one has n; fewer than 2 anchors
    // give none.
    const size_t segments = n < 2 ? 0 : (path.closed ? n : n - 1);
    for (size_t i = 0; i < segments; ++i) {
        const HostBezier b = SegmentOf(path, i);
        const double t = NearestParameter(b, p);
        const double d = Distance(CubicPointAt(b, t), p);
        if (d <= best) {
            best = d, hit = true;
            // The index names the anchor that ends the segment: on a closed path of 3 anchors,
            // segment 2 runs from anchor 2 to anchor 0 and is reported as 0.
            record = HostHitRecord{1, kHostHitSegment, static_cast<int16_t>((i + 1) % n), nullptr, t};
        }
    }
    return hit;
}

bool Visible(const Art& art) {
    if (art.Attributes() & kAttrHidden) return false;
    // A layer's group is searched only when its layer is both visible and editable.
    if (art.Role() == ArtRole::layerGroup && art.OwnerLayer())
        return art.OwnerLayer()->visible && art.OwnerLayer()->editable;
    return true;
}

// Searches the art and what it holds, topmost first; report names the art the
// record gives for a path hit (null: the path itself).
bool Search(const Art& art, HostPoint p, double tolerance, const Art* report, HostHitRecord& record) {
    if (!Visible(art)) return false;
    if (art.Path()) {
        if (!HitPath(art, p, tolerance, record)) return false;
        record.art = (report ? report : &art)->Handle();
        return true;
    }
    if (const PluginArtData* plugin = art.Plugin())
        return plugin->resultGroup && Search(*plugin->resultGroup, p, tolerance, report ? report : &art, record);
    for (const Art* child = art.FirstChild(); child; child = child->Next())
        if (Search(*child, p, tolerance, report, record)) return true;
    return false;
}

}  // namespace

bool HitTestArt(const Document& document, Art* art, HostPoint p, double tolerance, HostHitRecord& record) {
    // A non-finite point hits nothing and leaves the record untouched.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (art) return Search(*art, p, tolerance, nullptr, record);
    for (int i = 0; i < document.LayerCount(); ++i) {
        const Layer* layer = document.LayerAt(i);
        // Layers with a parent are skipped; the rest are searched in LayerAt order, and the first
        // hit ends the search.
        if (layer->Parent()) continue;
        if (Search(layer->Group(), p, tolerance, nullptr, record)) return true;
    }
    return false;
}

}  // namespace host
