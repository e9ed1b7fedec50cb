// The spiro blend tool's removal of an anchor from all rails and its division
// of a segment of all rails, with the step counts that go with them.
#include <algorithm>
#include <cmath>

#include "effects/blend_steps.h"
#include "effects/spiro_blend_tool.h"
#include "shell/suites.h"

namespace {

HostPoint Away(const HostPoint& from, const HostPoint& handle, double f) {
    return HostPoint{from.x + (handle.x - from.x) * f, from.y + (handle.y - from.y) * f};
}

// Keeps the reach of the two segments meeting at anchors[1] in the one that
// replaces them: the outer handles are moved away from their anchors by the
// ratio of the joint length to each segment's. Segments without length keep
// their handles.
void StretchOuterHandles(HostSegment (&anchors)[3]) {
    const HostBezier b1{anchors[0].p, anchors[0].out, anchors[1].in, anchors[1].p};
    const HostBezier b2{anchors[1].p, anchors[1].out, anchors[2].in, anchors[2].p};
    const double l1 = suites::RealBezier->Length(&b1, 1.0);
    const double l2 = suites::RealBezier->Length(&b2, 1.0);
    if (!(l1 > 0) || !(l2 > 0) || !std::isfinite(l1 + l2)) return;
    anchors[0].out = Away(anchors[0].p, anchors[0].out, (l1 + l2) / l1);
    anchors[2].in = Away(anchors[2].p, anchors[2].in, (l1 + l2) / l2);
}

}  // namespace

HostErr SpiroBlendTool::RemoveBlendAnchor() {
    const int16_t k = record_.segment;
    // The counts as drawn, before the anchor goes: a count the blend does not
    // store (it draws the last one, or 10) is joined like a stored one.
    int32_t segments = 0;
    if (HostErr err = ReadDrawnSteps(segments)) return err;
    DynArray<HostArt> rails;
    if (HostErr err = Rails(rails)) return err;
    for (int32_t i = 0; i < rails.count; ++i) {
        int16_t n = 0;
        if (suites::Path->GetAnchorCount(rails[i], &n) != 0 || n < 3) break;
        if (k < 0 || k >= n) continue;
        if (k > 0 && k < n - 1) {
            HostSegment anchors[3]{};
            if (HostErr err = suites::Path->GetAnchors(rails[i], static_cast<int16_t>(k - 1), 3, anchors)) return err;
            StretchOuterHandles(anchors);
            if (HostErr err = suites::Path->SetAnchors(rails[i], static_cast<int16_t>(k - 1), 3, anchors)) return err;
        }
        if (suites::Path->DeleteAnchors(rails[i], k, 1) != 0) break;
    }
    if (k < 0 || k > segments) return 0;
    // An inner anchor joins the counts of the segments meeting there; an end
    // anchor takes the count of the one segment it ends.
    if (k == segments) {
        if (k > 0) RemoveBlendStep(steps_, k - 1);
    } else {
        if (k > 0) steps_[k - 1] += steps_[k];
        RemoveBlendStep(steps_, k);
    }
    return WriteBlendSteps(current_, steps_);
}

HostErr SpiroBlendTool::DivideBlendSegment() {
    const int16_t s = record_.segment;
    const double t = record_.t;
    // The segment ending at anchor s has count s - 1: anchor 0 ends none. A
    // count the blend does not store is divided as drawn.
    if (s < 1) return 0;
    int32_t segments = 0;
    if (HostErr err = ReadDrawnSteps(segments)) return err;
    if (steps_.count < s) return 0;
    const float f = std::max(BoundedBlendSteps(steps_[s - 1]), 2.0f);
    const double g = f * t;
    float h = 0;
    if (!(g >= 1))
        h = 1;
    else if (g > f - 1)
        h = f - 1;
    else
        h = static_cast<float>(static_cast<int64_t>(g + 0.5));
    steps_[s - 1] = f - h;
    InsertBlendStep(steps_, s - 1, h);
    if (HostErr err = WriteBlendSteps(current_, steps_)) return err;

    DynArray<HostArt> rails;
    if (HostErr err = Rails(rails)) return err;
    const double split = h / f;
    for (int32_t i = 0; i < rails.count; ++i) {
        int16_t n = 0;
        if (HostErr err = suites::Path->GetAnchorCount(rails[i], &n)) return err;
        if (n < s + 1) continue;
        HostSegment anchors[2]{};
        if (HostErr err = suites::Path->GetAnchors(rails[i], static_cast<int16_t>(s - 1), 2, anchors)) return err;
        const HostBezier b{anchors[0].p, anchors[0].out, anchors[1].in, anchors[1].p};
        HostBezier left{}, right{};
        if (HostErr err = suites::RealBezier->Split(&b, split, &left, &right)) return err;
        anchors[0].out = left.p1;
        anchors[1].in = right.p2;
        if (HostErr err = suites::Path->SetAnchors(rails[i], static_cast<int16_t>(s - 1), 2, anchors)) return err;
        HostSegment added{};
        added.p = left.p3;
        added.in = left.p2;
        added.out = right.p1;
        added.corner = anchors[0].corner;
        if (HostErr err = suites::Path->InsertAnchors(rails[i], s, 1, &added)) return err;
    }
    return 0;
}
