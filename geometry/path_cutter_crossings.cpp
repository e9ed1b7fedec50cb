// Where a path crosses one cutting shape, and which stretches between the
// crossings the shape keeps.
#include <algorithm>
#include <cassert>

#include "geometry/host_records.h"
#include "geometry/mark_list.h"
#include "geometry/node_pool.h"
#include "geometry/path_cutter.h"
#include "geometry/path_cutter_marks.h"
#include "geometry/path_geometry.h"
#include "geometry/winding.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// Marks every crossing of the segment with the shape's pieces at position
// index + t.
void MarkSegmentCrossings(const Bezier& segment, int32_t index, const MonotoneBezier* pieces, int32_t pieceCount,
                          int32_t extra, MarkList& list) {
    // Each piece is intersected one split range at a time, so IntersectPiece only ever sees a
    // range on which the shape is monotone.
    for (int32_t p = 0; p < pieceCount; ++p) {
        const MonotoneBezier& piece = pieces[p];
        for (int32_t k = 0; k + 1 < piece.splitCount; ++k) {
            // Sized to the most pairs IntersectPiece writes for one range.
            CrossingPair pairs[kPieceCrossingMax];
            int32_t found = 0;
            Bezier::IntersectPiece(segment, piece, piece.splits[k], piece.splits[k + 1], pairs, found);
            // onFirst is clamped to [0, 1] so a crossing never leaves segment index. The mark's
            // position then orders crossings along the whole path: t = 0.25 on segment 2 gives
            // 2.25.
            for (int32_t j = 0; j < found; ++j)
                MarkList::Insert(list, index + std::clamp(pairs[j].onFirst, 0.0, 1.0), extra);
        }
    }
}

}  // namespace

HostErr PathCutEnd(HostArt path, int32_t& end) {
    int16_t anchors = 0;
    int32_t closed = 0;
    if (HostErr err = suites::Path->GetAnchorCount(path, &anchors)) return err;
    if (HostErr err = suites::Path->GetClosed(path, &closed)) return err;
    // Five anchors give 5 closed and 4 open. An open path with no anchors gives -1.
    end = closed != 0 ? anchors : anchors - 1;
    return 0;
}

HostErr PathCutter::FindShapeCrossings(HostArt path, const CutterShapeEntry& shape, MarkList& list) const {
    assert(shape.firstPiece >= 0 && shape.firstPiece <= shape.endPiece && shape.endPiece <= pieces.count);
    int32_t end = 0;
    if (HostErr err = PathCutEnd(path, end)) return err;
    // Covers open paths of one anchor or none, and closed paths without anchors.
    if (end < 1) {
        NodePool::FreeList(list);  // no segment to cross
        return kErrSegmentCount;
    }
    // A shape's pieces are one contiguous run of the shared array.
    const MonotoneBezier* shapePieces = pieces.items + shape.firstPiece;
    const int32_t pieceCount = shape.endPiece - shape.firstPiece;

    // end fits int16_t because it never exceeds the int16_t anchor count.
    MarkList::Reset(list, static_cast<int16_t>(end));
    for (int32_t i = 0; i < end; ++i) {
        HostBezier segment;
        // A failed read answers its code with the marks found so far left in the list.
        if (HostErr err = suites::Path->GetSegmentBezier(path, static_cast<int16_t>(i), &segment)) return err;
        // The shape's round-cut-ends flag rides on each crossing mark as its extra value.
        MarkSegmentCrossings(FromHost(segment), i, shapePieces, pieceCount, shape.roundCutEnds, list);
    }

    // Each stretch between two marks lies wholly inside or outside the shape:
    // its middle tells which.
    for (MarkNode* mark = list.head; mark && mark->next; mark = mark->next) {
        Vec2 middle;
        // The middle may fall in another segment: marks at 1.8 and 2.4 are tested at 2.1.
        if (HostErr err = PathPointAt(path, (mark->position + mark->next->position) * 0.5, middle)) return err;
        const bool inside = PointInShapes(shapePieces, pieceCount, shape.fillRule != 0, middle);
        // The stretch is kept when inside differs from inverted, so an X shape keeps what lies
        // outside it.
        mark->inside = inside != (shape.inverted != 0) ? 1 : 0;
    }
    // Runs only after every mark but the last has its inside flag set; the loop never sets the
    // last one.
    KeepStretchStarts(list);
    return 0;
}
