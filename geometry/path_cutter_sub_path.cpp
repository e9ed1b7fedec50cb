#include "geometry/path_cutter_sub_path.h"

#include <algorithm>
#include <cassert>

#include "geometry/bezier.h"
#include "geometry/host_records.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

bool IsParameter(double t) { return t >= 0.0 && t <= 1.0; }  // NaN fails

HostErr ReadSegment(HostArt path, int32_t index, Bezier& out) {
    HostBezier read;
    if (HostErr err = suites::Path->GetSegmentBezier(path, static_cast<int16_t>(index), &read)) return err;
    out = FromHost(read);
    return 0;
}

HostErr WriteAnchor(HostArt target, int32_t index, const Vec2& p, const Vec2& in, const Vec2& out, int32_t corner) {
    const HostSegment anchor{ToHost(p), ToHost(in), ToHost(out), corner};
    return suites::Path->SetAnchors(target, static_cast<int16_t>(index), 1, &anchor);
}

// The part [t0, t1] of a segment (its own t). With the straighten flag a
// straight segment first gets its handles at the thirds, where t is the chord
// fraction: the cut ends stay where t0 and t1 lie (on the chord, for handles
// that reach beyond the anchors).
HostErr ReadPart(HostArt path, int32_t index, double t0, double t1, bool straighten, Bezier& out) {
    assert(t0 <= t1);
    if (HostErr err = ReadSegment(path, index, out)) return err;
    if (straighten && Bezier::IsStraight(out)) {
        t0 = std::clamp(Bezier::ChordFractionAt(out, t0), 0.0, 1.0);
        t1 = std::clamp(Bezier::ChordFractionAt(out, t1), t0, 1.0);
        Bezier::MakeStraight(out);
    }
    Bezier::KeepBetween(out, t0, t1);
    return 0;
}

HostErr CopyWithinSegment(HostArt path, int32_t segment, double t0, double t1, HostArt target, bool straighten) {
    Bezier b;
    if (HostErr err = ReadPart(path, segment, t0, t1, straighten, b)) return err;
    if (HostErr err = suites::Path->SetAnchorCount(target, 2)) return err;
    const HostSegment anchors[2] = {{ToHost(b.p0), ToHost(b.p0), ToHost(b.p1), 1},
                                    {ToHost(b.p3), ToHost(b.p2), ToHost(b.p3), 1}};
    return suites::Path->SetAnchors(target, 0, 2, anchors);
}

HostErr CopyAcrossSegments(HostArt path, int32_t a, double t0, int32_t b, double t1, HostArt target,
                           bool straighten) {
    assert(a < b);
    if (b - a + 2 > INT16_MAX) return kErrSegmentCount;
    // Both end segments are read before the target changes: a stretch past the
    // path's end leaves it as it was.
    Bezier before;
    Bezier last;
    if (HostErr err = ReadPart(path, a, t0, 1.0, straighten, before)) return err;
    if (HostErr err = ReadPart(path, b, 0.0, t1, straighten, last)) return err;
    if (HostErr err = suites::Path->SetAnchorCount(target, static_cast<int16_t>(b - a + 2))) return err;
    if (HostErr err = WriteAnchor(target, 0, before.p0, before.p0, before.p1, 0)) return err;
    for (int32_t segment = a + 1; segment <= b; ++segment) {
        Bezier after = last;
        if (segment < b) {
            if (HostErr err = ReadPart(path, segment, 0.0, 1.0, straighten, after)) return err;
        }
        if (HostErr err = WriteAnchor(target, segment - a, before.p3, before.p2, after.p1, 0)) return err;
        before = after;
    }
    return WriteAnchor(target, b - a + 1, before.p3, before.p2, before.p3, 0);
}

}  // namespace

HostErr CopySubPath(HostArt path, int16_t startSegment, double startT, int16_t endSegment, double endT,
                    HostArt target, int32_t straighten) {
    int32_t a = startSegment;
    int32_t b = endSegment;
    double t0 = startT;
    double t1 = endT;
    if (!IsParameter(t0) || !IsParameter(t1) || a < 0 || b < a || (a == b && t0 > t1)) return kErrBadSegment;
    // A stretch that starts at a segment's end starts on the next one, and one
    // that ends at a segment's start ends on the previous one; a stretch of no
    // length at a segment boundary stays on one segment.
    if (t0 == 1.0 && a < b) {
        ++a;
        t0 = 0.0;
    }
    if (t1 == 0.0 && a < b) {
        --b;
        t1 = 1.0;
    }
    if (a == b) return CopyWithinSegment(path, a, t0, t1, target, straighten != 0);
    return CopyAcrossSegments(path, a, t0, b, t1, target, straighten != 0);
}
