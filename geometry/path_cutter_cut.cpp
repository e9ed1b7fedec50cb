// Cutting one path: the stretches kept by every shape, each written into a
// new path art with the caps of its ends.
#include <cassert>
#include <cmath>

#include "document/cap_token.h"
#include "geometry/mark_list.h"
#include "geometry/node_pool.h"
#include "geometry/path_cutter.h"
#include "geometry/path_cutter_marks.h"
#include "geometry/path_cutter_sub_path.h"
#include "geometry/path_geometry.h"
#include "shell/suites.h"

namespace {

constexpr CapEnd kRoundCutCap{kCapRound, kRoundCutCapLength};

// The mark lists of one cut; their nodes go back to the pool on every way out.
struct CutLists {
    MarkList kept{};
    MarkList shape{};
    CutLists() = default;
    CutLists(const CutLists&) = delete;
    CutLists& operator=(const CutLists&) = delete;
    ~CutLists() {
        NodePool::FreeList(kept);
        NodePool::FreeList(shape);
    }
};

// One kept stretch [start, end] and the caps of its ends.
struct Stretch {
    const MarkNode* start;
    const MarkNode* end;
    CapEnd head;
    CapEnd tail;
};

// The path's own cap at its start and end, a round cut cap where a shape with
// round cut ends cut it.
Stretch CappedStretch(const MarkNode* start, const MarkNode* end, int32_t pathEnd, const CapEnd& pathHead,
                      const CapEnd& pathTail) {
    const bool cutHead = start->position > 0.0 && start->extra != 0;
    const bool cutTail = end->position < pathEnd && end->extra != 0;
    return Stretch{start, end, cutHead ? kRoundCutCap : pathHead, cutTail ? kRoundCutCap : pathTail};
}

// A new path art holding the stretch, with the style and the caps; on failure
// nothing is left behind.
HostErr MakeStretchArt(HostArt path, const Stretch& stretch, const HostPathStyle& style, int16_t placement,
                       HostArt reference, HostArt& made) {
    made = nullptr;
    HostArt art = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtPath, placement, reference, &art)) return err;
    const double s = stretch.start->position;
    const double e = stretch.end->position;
    const double startSegment = std::floor(s);
    const double endSegment = std::floor(e);
    HostErr err = CopySubPath(path, static_cast<int16_t>(startSegment), s - startSegment,
                              static_cast<int16_t>(endSegment), e - endSegment, art, 0);
    if (err == 0) err = suites::PathStyle->SetPathStyle(art, &style);
    if (err == 0) err = WriteCapToken(art, &stretch.head, &stretch.tail);
    if (err != 0) {
        (void)suites::Art->DisposeArt(art);
        return err;
    }
    made = art;
    return 0;
}

}  // namespace

HostErr PathCutter::CutPath(HostArt path, const HostPathStyle& style, int16_t placement, HostArt reference,
                            int32_t& kind) {
    kind = kCutStretchesMade;
    if (shapes.count == 0) {
        kind = kCutNothingKept;
        return 0;
    }
    int32_t pathEnd = 0;
    int32_t closed = 0;
    if (HostErr err = PathCutEnd(path, pathEnd)) return err;
    if (HostErr err = suites::Path->GetClosed(path, &closed)) return err;
    if (pathEnd <= 0) {
        kind = kCutWholeKept;  // no segment: nothing to cut
        return 0;
    }

    CutLists lists;
    if (HostErr err = FindShapeCrossings(path, shapes[0], lists.kept)) return err;
    for (int32_t s = 1; s < shapes.count && lists.kept.count > 0; ++s) {
        if (HostErr err = FindShapeCrossings(path, shapes[s], lists.shape)) return err;
        IntersectStretches(lists.kept, lists.shape);
        NodePool::FreeList(lists.shape);
    }
    if (lists.kept.count == 0) {
        kind = kCutNothingKept;
        return 0;
    }
    assert(lists.kept.count % 2 == 0);

    CapEnd pathHead;
    CapEnd pathTail;
    (void)ReadCapToken(path, pathHead, pathTail);

    // On a closed path the stretch through the start point is cut in two: its
    // part from the start is kept aside until its part up to the end is made.
    HostArt fromStart = nullptr;
    CapEnd fromStartTail;
    HostErr result = 0;
    for (const MarkNode* start = lists.kept.head; start; start = start->next->next) {
        const Stretch stretch = CappedStretch(start, start->next, pathEnd, pathHead, pathTail);
        if (start->position == 0.0 && stretch.end->position >= pathEnd) {
            kind = kCutWholeKept;
            return 0;
        }
        HostArt made = nullptr;
        if (HostErr err = MakeStretchArt(path, stretch, style, placement, reference, made)) return err;
        if (closed == 0) continue;
        if (start->position == 0.0) {
            fromStart = made;
            fromStartTail = stretch.tail;
        } else if (stretch.end->position >= pathEnd && fromStart) {
            result = AppendPathSegments(made, fromStart);
            fromStart = nullptr;
            // The joined art ends where the part from the start ended: its tail
            // is that part's cut end, not the path's end.
            if (result == 0) result = WriteCapToken(made, &stretch.head, &fromStartTail);
        }
    }
    return result;
}
