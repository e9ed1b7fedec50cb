// Collecting the cutting shapes: which arts are shapes, and their monotone
// pieces.
#include <cassert>

#include "document/art_walk.h"
#include "document/name_tags.h"
#include "geometry/art_geometry.h"
#include "geometry/host_records.h"
#include "geometry/path_cutter.h"
#include "shell/ai_error.h"
#include "shell/host_string.h"
#include "shell/suites.h"

namespace {

// Compares the name from index 0 with length -1 against text; only an answer of 0 counts as a
// match.
bool WholeNameIs(const HostString& name, const char* text) {
    return name.CompareSpan(0, -1, HostString::FromCString(text), 0, -1) == 0;
}

// The straight segment from the path's last anchor back to its first, handles
// on its ends.
bool ReadClosingBezier(HostArt path, int16_t anchorCount, Bezier& closing) {
    HostSegment last;
    HostSegment first;
    // anchorCount - 1 needs at least one anchor, which holds because the only caller asks from
    // inside its loop over the anchors.
    if (suites::Path->GetAnchors(path, static_cast<int16_t>(anchorCount - 1), 1, &last) != 0) return false;
    if (suites::Path->GetAnchors(path, 0, 1, &first) != 0) return false;
    const Vec2 from = FromHost(last.p);
    const Vec2 to = FromHost(first.p);
    closing = Bezier{from, from, to, to};
    return true;
}

}  // namespace

// Only an exact name tag counts: kTagCutOutside gives kCutterShapeX, kTagCutInside gives
// kCutterShapeM, and an unreadable or any other name gives kNotCutterShape.
int32_t ClassifyCutterShape(HostArt art) {
    try {
        HostString name;
        if (suites::Art->GetArtName(art, name.Receive(), nullptr) != 0) return kNotCutterShape;
        if (WholeNameIs(name, kTagCutOutside)) return kCutterShapeX;
        if (WholeNameIs(name, kTagCutInside)) return kCutterShapeM;
    } catch (const ai::Error&) {
        // A name that cannot be compared names no shape.
    }
    return kNotCutterShape;
}

// Each accepted art appends one entry to shapes, covering the pieces it added. An art whose type
// cannot be read, one that is neither a path nor a compound path, a hidden one, or one without a
// cutter name is skipped.
void PathCutter::CollectShapes(const HostArt* arts, int32_t count) {
    if (count <= 0) return;
    assert(arts);
    for (int32_t i = 0; i < count; ++i) {
        const HostArt art = arts[i];
        int16_t type = 0;
        if (suites::Art->GetArtType(art, &type) != 0) continue;
        if (type != kHostArtPath && type != kHostArtCompoundPath) continue;
        if (IsHiddenArt(art)) continue;
        const int32_t kind = ClassifyCutterShape(art);
        if (kind == kNotCutterShape) continue;

        HostPathStyle style{};  // an unreadable style cuts non-zero, without round ends
        (void)suites::PathStyle->GetPathStyle(art, &style, nullptr);
        // first is read before the pieces are added, so the entry covers exactly this art's
        // pieces; if no anchors can be read, the range is empty.
        const int32_t first = pieces.count;
        if (type == kHostArtPath) AddPathShapes(art, 1);
        else AddGroupShapes(art, 1);
        // roundEnds is 1 only for a stroked shape with a round line cap; an unstroked shape with
        // round caps gets 0.
        const int32_t roundEnds = style.strokePaint != 0 && style.lineCap == kHostLineCapRound ? 1 : 0;
        shapes.Append(CutterShapeEntry{first, pieces.count, style.evenOdd != 0 ? 1 : 0,
                                       kind == kCutterShapeX ? 1 : 0, roundEnds});
    }
}

void PathCutter::AddPathShapes(HostArt path, int32_t closeFlag) {
    int16_t anchors = 0;
    int32_t closed = 0;
    if (suites::Path->GetAnchorCount(path, &anchors) != 0) return;
    if (suites::Path->GetClosed(path, &closed) != 0) return;
    for (int16_t i = 0; i < anchors; ++i) {
        Bezier segment;
        // Example: an open path of 3 anchors reads segments 0 and 1, and at i = 2 takes the
        // segment from anchor 2 back to anchor 0 only when closeFlag is set; a closed path reads
        // all 3 from the host.
        if (i == anchors - 1 && closed == 0) {
            // Past the last segment of an open path: only the closing segment.
            if (closeFlag == 0 || !ReadClosingBezier(path, anchors, segment)) break;
        } else {
            HostBezier read;
            // An unreadable segment is skipped, leaving a gap in the pieces instead of ending the
            // loop.
            if (suites::Path->GetSegmentBezier(path, i, &read) != 0) continue;
            segment = FromHost(read);
        }
        MonotoneBezier piece;
        Bezier::MonotoneSplit(segment, piece);
        pieces.Append(piece);
    }
}

void PathCutter::AddGroupShapes(HostArt container, int32_t closeFlag) {
    // Paths add their pieces, nested groups and compound paths recurse with the same closeFlag,
    // and other types add nothing; answering true each time keeps the walk going.
    ForEachChildArt(true, container, [&](HostArt& child) {
        int16_t type = 0;
        if (suites::Art->GetArtType(child, &type) != 0) return true;
        if (type == kHostArtPath) AddPathShapes(child, closeFlag);
        else if (type == kHostArtGroup || type == kHostArtCompoundPath) AddGroupShapes(child, closeFlag);
        return true;
    });
}
