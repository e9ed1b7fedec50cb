/*
 * Rebuilds a spiro blend's result group from the rails in its edit group. Update reads the stored
 * counts, collects the rails, empties the result and then, segment by segment, fills segments_
 * with every rail's Bezier and calls WriteSegmentCurves, which samples all rails at one parameter
 * and joins the points into one spiro cross-curve. CollectRails must run first, since the segment
 * loop reads rails_ and WriteSegmentCurves reads corners_. Curve indexes run on across segments,
 * so all counts share one scale.
 */
#include "effects/spiro_blend_plugin_group.h"

#include <climits>
#include <cmath>

#include "document/name_tags.h"
#include "effects/blend_steps.h"
#include "geometry/host_records.h"
#include "geometry/spiro_path.h"
#include "shell/suites.h"

// rails_[0] is the edit group's last child. Non-path children are skipped, and a failed sibling
// step returns with the arrays partly filled.
HostErr SpiroBlendPluginGroup::CollectRails(HostArt edit) {
    rails_.count = 0;
    corners_.count = 0;
    HostArt child = nullptr;
    if (HostErr err = suites::Art->GetArtLastChild(edit, &child)) return err;
    while (child) {
        int16_t type = 0;
        if (suites::Art->GetArtType(child, &type) == 0 && type == kHostArtPath) {
            rails_.Append(child);
            corners_.Append(HasCornerTag(child) ? 1 : 0);
        }
        if (HostErr err = suites::Art->GetArtPriorSibling(child, &child)) return err;
    }
    return 0;
}

HostErr SpiroBlendPluginGroup::WriteSegmentCurves(HostArt result, const HostPathStyle& style, int64_t first,
                                                  int64_t last, double start, double steps) {
    for (int64_t j = first; j <= last; ++j) {
        // For global index j, t is its place in this segment: with start 3 and steps 2, j = 4
        // gives t = 0.5 and j = 5 gives t = 1.
        const double t = (static_cast<double>(j) - start) / steps;
        for (int32_t k = 0; k < knotCount_; ++k) {
            Vec2 p;
            Bezier::PointAt(segments_[k], t, p);
            knots_[static_cast<size_t>(k)] = SpiroKnot{};
            knots_[static_cast<size_t>(k)].x = p.x;
            knots_[static_cast<size_t>(k)].y = p.y;
            knots_[static_cast<size_t>(k)].type = corners_[k] ? kSpiroCorner : kSpiroSmooth;
        }
        HostArt curve = nullptr;
        if (HostErr err = suites::Art->NewArt(kHostArtPath, kHostPlaceInsideFirst, result, &curve)) return err;
        if (HostErr err = suites::Path->SetClosed(curve, 0)) return err;
        if (HostErr err = suites::PathStyle->SetPathStyle(curve, &style)) return err;
        if (HostErr err = SpiroToPath(curve, knots_.data(), knotMap_.data(), knotCount_)) return err;
        if (HostErr err = WriteSpiroMap(curve, knotMap_.data(), knotCount_)) return err;
    }
    return 0;
}

HostErr SpiroBlendPluginGroup::Update(HostArt art) {
    HostArt edit = nullptr, result = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;
    // A failed read leaves the array empty; the update then ends with the
    // host's code and the cross-curves drawn before stay.
    if (HostErr err = ReadBlendSteps(art, steps_)) return err;
    if (HostErr err = CollectRails(edit)) return err;
    if (rails_.count > kSpiroMapCapacity) return kErrTooManyRails;
    if (rails_.count == 0) return DisposeChildArt(result);
    // Every cross-curve takes the style of the first rail in paint order (the
    // edit group's first child when that is a path).
    HostPathStyle style{};
    int32_t styleFlag = 0;
    if (HostErr err = suites::PathStyle->GetPathStyle(rails_[rails_.count - 1], &style, &styleFlag)) return err;

    if (HostErr err = DisposeChildArt(result)) return err;

    // The segments every rail has.
    int32_t segmentCount = INT32_MAX;
    for (int32_t k = 0; k < rails_.count; ++k) {
        int16_t anchors = 0;
        if (HostErr err = suites::Path->GetAnchorCount(rails_[k], &anchors)) return err;
        if (anchors - 1 < segmentCount) segmentCount = anchors - 1;
    }
    // A rail without anchors gives -1. No segment is drawn then, and the result stays empty.
    if (segmentCount < 0) segmentCount = 0;
    const int32_t stored = steps_.count;
    knotCount_ = rails_.count;

    double c = 0.0;
    // g carries a count from segment to segment. A segment past the stored counts reuses the last
    // stored one, or kDefaultBlendSteps when none is stored, and that count is appended to steps_.
    float g = kDefaultBlendSteps;
    HostErr error = 0;
    int32_t i = 0;
    for (; i < segmentCount && error == 0; ++i) {
        if (i < stored) g = steps_[i];
        segments_.count = 0;
        for (int32_t k = 0; k < rails_.count && error == 0; ++k) {
            HostBezier b{};
            error = suites::Path->GetSegmentBezier(rails_[k], static_cast<int16_t>(i), &b);
            segments_.Append(FromHost(b));
        }
        if (error) break;
        if (i >= stored) steps_.Append(g);
        const double steps = BoundedBlendSteps(g);
        const double h = c + steps;
        // Curves sit at whole global indexes from c to h, and floor(c) was the previous segment's
        // last. Counts 3 then 2 give j = 0..3 (t = 0, 1/3, 2/3, 1) and then j = 4..5 (t = 0.5, 1),
        // so the shared curve is drawn once.
        const int64_t first = i == 0 ? 0 : static_cast<int64_t>(std::floor(c)) + 1;
        error = WriteSegmentCurves(result, style, first, static_cast<int64_t>(std::floor(h)), c, steps);
        c = h;
    }
    // Stored counts beyond the last segment reached are dropped. With fewer stored counts, the
    // appends already make the count equal i.
    steps_.count = i < stored ? i : steps_.count;
    return error;
}
