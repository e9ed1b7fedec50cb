// The spiro blend tool's drags of rail anchors and its extension of all rails.
#include "effects/blend_steps.h"
#include "effects/spiro_blend_tool.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// Offsets p by f times d. With f = 1/3 and 2/3, handles at the thirds of a straight segment stay
// at its thirds.
HostPoint Moved(const HostPoint& p, Vec2 d, double f = 1.0) { return HostPoint{p.x + d.x * f, p.y + d.y * f}; }

}  // namespace

// Pads steps_ to one count per drawn segment, the way Update draws them: with the last stored
// count, or kDefaultBlendSteps when none is stored. segments is the fewest anchors on any rail
// minus one, and 0 with no rails. Counts stored beyond it are kept.
HostErr SpiroBlendTool::ReadDrawnSteps(int32_t& segments) {
    segments = 0;
    if (HostErr err = ReadBlendSteps(current_, steps_)) return err;
    DynArray<HostArt> rails;
    if (HostErr err = Rails(rails)) return err;
    segments = INT32_MAX;
    for (int32_t i = 0; i < rails.count; ++i) {
        int16_t n = 0;
        if (HostErr err = suites::Path->GetAnchorCount(rails[i], &n)) return err;
        if (n - 1 < segments) segments = n - 1;
    }
    if (rails.count == 0 || segments < 0) segments = 0;
    const float last = steps_.count > 0 ? steps_[steps_.count - 1] : kDefaultBlendSteps;
    while (steps_.count < segments) steps_.Append(last);
    return 0;
}

// Moves anchor downSegment_ by d and its handles by 2/3 of d. The neighbours' facing handles move
// by 1/3, so straight segments with handles at thirds stay so: d = (3, 0) moves the anchor 3, its
// handles 2 and those handles 1.
HostErr SpiroBlendTool::MoveAnchorBy(HostArt rail, Vec2 d) {
    const int16_t k = downSegment_;
    int16_t n = 0;
    if (HostErr err = suites::Path->GetAnchorCount(rail, &n)) return err;
    if (k < 0 || k >= n) return kErrBadSegment;
    const int16_t first = k > 0 ? static_cast<int16_t>(k - 1) : int16_t{0};
    const int16_t last = k < n - 1 ? static_cast<int16_t>(k + 1) : k;
    HostSegment anchors[3]{};
    const int16_t count = static_cast<int16_t>(last - first + 1);
    if (HostErr err = suites::Path->GetAnchors(rail, first, count, anchors)) return err;
    HostSegment& a = anchors[k - first];
    a.p = Moved(a.p, d);
    if (k > 0) {
        a.in = Moved(a.in, d, 0.6667);
        anchors[0].out = Moved(anchors[0].out, d, 0.3333);
    } else {
        // A start anchor's in handle is collapsed onto it, and an end anchor's out handle moves
        // with it in full.
        a.in = a.p;
    }
    if (k == n - 1) {
        a.out = Moved(a.out, d);
    } else {
        a.out = Moved(a.out, d, 0.6667);
        anchors[count - 1].in = Moved(anchors[count - 1].in, d, 0.3333);
    }
    if (HostErr err = suites::Path->SetAnchors(rail, first, count, anchors)) return err;
    return suites::Path->SelectAnchorPart(rail, k, 1);
}

HostErr SpiroBlendTool::MoveRailAnchor(HostArt rail, Vec2 q) { return MoveAnchorBy(rail, DragOffset(q)); }

// Each rail moves its anchor of the same index by the same offset. A rail too short for it returns
// kErrBadSegment, leaving earlier rails moved.
HostErr SpiroBlendTool::MoveAllRailsAnchor(Vec2 q) {
    const Vec2 d = DragOffset(q);
    DynArray<HostArt> rails;
    if (HostErr err = Rails(rails)) return err;
    for (int32_t i = 0; i < rails.count; ++i)
        if (HostErr err = MoveAnchorBy(rails[i], d)) return err;
    return 0;
}

// The new first segment gets a count of 1, written before any rail changes. Each rail gains an
// anchor at its start plus d, with its in handle collapsed. The old start anchor then sits at
// index 1, its in handle at a third of d.
HostErr SpiroBlendTool::ExtendRailsAtStart(Vec2 q) {
    const Vec2 d = DragOffset(q);
    int32_t segments = 0;
    if (HostErr err = ReadDrawnSteps(segments)) return err;
    InsertBlendStep(steps_, 0, 1.0f);
    if (HostErr err = WriteBlendSteps(current_, steps_)) return err;
    DynArray<HostArt> rails;
    if (HostErr err = Rails(rails)) return err;
    for (int32_t i = 0; i < rails.count; ++i) {
        HostSegment old{};
        if (HostErr err = suites::Path->GetAnchors(rails[i], 0, 1, &old)) return err;
        const HostPoint p = old.p;
        HostSegment added{};
        added.p = added.in = Moved(p, d);
        added.out = Moved(p, d, 0.667);
        added.corner = old.corner;
        if (HostErr err = suites::Path->InsertAnchors(rails[i], 0, 1, &added)) return err;
        old.in = Moved(p, d, 0.3333);
        if (HostErr err = suites::Path->SetAnchors(rails[i], 1, 1, &old)) return err;
    }
    return 0;
}

HostErr SpiroBlendTool::ExtendRailsAtEnd(Vec2 q) {
    const Vec2 d = DragOffset(q);
    int32_t segments = 0;
    if (HostErr err = ReadDrawnSteps(segments)) return err;
    // The new segment follows the last one drawn: a count stored beyond them
    // would otherwise be drawn for it.
    InsertBlendStep(steps_, segments, 1.0f);
    if (HostErr err = WriteBlendSteps(current_, steps_)) return err;
    DynArray<HostArt> rails;
    if (HostErr err = Rails(rails)) return err;
    for (int32_t i = 0; i < rails.count; ++i) {
        int16_t n = 0;
        if (HostErr err = suites::Path->GetAnchorCount(rails[i], &n)) return err;
        // A rail without anchors has no end to extend from.
        if (n < 1) continue;
        HostSegment anchors[2]{};
        if (HostErr err = suites::Path->GetAnchors(rails[i], static_cast<int16_t>(n - 1), 1, &anchors[0])) return err;
        const HostPoint p = anchors[0].p;
        // The old end's out handle and the new anchor's in handle lie at a third and two thirds of
        // d, so the new segment is straight.
        anchors[0].out = Moved(p, d, 0.3333);
        anchors[1].p = anchors[1].out = Moved(p, d);
        anchors[1].in = Moved(p, d, 0.6667);
        anchors[1].corner = anchors[0].corner;
        if (HostErr err = suites::Path->SetAnchors(rails[i], static_cast<int16_t>(n - 1), 2, anchors)) return err;
    }
    return 0;
}
