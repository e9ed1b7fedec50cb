// Writing cubics and whole paths back into path art, one segment record at a
// time.
#include <cassert>

#include "geometry/host_records.h"
#include "geometry/path_geometry.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

HostErr ReadSegment(HostArt path, int32_t index, HostSegment& segment) {
    return suites::Path->GetAnchors(path, static_cast<int16_t>(index), 1, &segment);
}

HostErr WriteSegment(HostArt path, int32_t index, const HostSegment& segment) {
    return suites::Path->SetAnchors(path, static_cast<int16_t>(index), 1, &segment);
}

// The cubic's end: the following segment's in handle and anchor. After the last
// segment that is segment 0 of a closed path, or a new segment appended to an
// open one (its out handle on its anchor, the corner flag of the segment before).
HostErr WriteCubicEnd(HostArt path, int32_t index, int32_t count, bool closed, const Bezier& b,
                      const HostSegment& start) {
    const bool last = index == count - 1;
    if (last && !closed) {
        const HostSegment appended{ToHost(b.p3), ToHost(b.p2), ToHost(b.p3), start.corner};
        return WriteSegment(path, index + 1, appended);
    }
    const int32_t next = last ? 0 : index + 1;
    HostSegment end;
    if (HostErr err = ReadSegment(path, next, end)) return err;
    end.p = ToHost(b.p3);
    end.in = ToHost(b.p2);
    return WriteSegment(path, next, end);
}

}  // namespace

HostErr SetPathBezier(HostArt path, int16_t index, const Bezier& bezier) {
    int32_t closed = 0;
    int16_t count = 0;
    if (HostErr err = suites::Path->GetClosed(path, &closed)) return err;
    if (HostErr err = suites::Path->GetAnchorCount(path, &count)) return err;
    if (index < 0 || index >= count) return kErrSegmentCount;

    HostSegment start;
    if (HostErr err = ReadSegment(path, index, start)) return err;
    start.p = ToHost(bezier.p0);
    start.out = ToHost(bezier.p1);
    if (HostErr err = WriteSegment(path, index, start)) return err;
    return WriteCubicEnd(path, index, count, closed != 0, bezier, start);
}

HostErr AppendPathSegments(HostArt a, HostArt b) {
    int16_t countA = 0;
    int16_t countB = 0;
    if (HostErr err = suites::Path->GetAnchorCount(a, &countA)) return err;
    if (HostErr err = suites::Path->GetAnchorCount(b, &countB)) return err;
    if (countB == 0) return 0;

    HostSegment first;
    if (HostErr err = ReadSegment(b, 0, first)) return err;
    if (countA == 0) {
        if (HostErr err = WriteSegment(a, 0, first)) return err;
    } else {
        HostSegment last;
        if (HostErr err = ReadSegment(a, countA - 1, last)) return err;
        last.out = first.out;
        if (HostErr err = WriteSegment(a, countA - 1, last)) return err;
    }

    // B's first segment now stands as A's last, at index lastA; B's segment j
    // follows at lastA + j. (Counting from A's count before the first write would
    // put B's second segment over B's first when A was empty.)
    const int32_t lastA = countA == 0 ? 0 : countA - 1;
    for (int32_t j = 1; j < countB; ++j) {
        HostSegment segment;
        if (HostErr err = ReadSegment(b, j, segment)) return err;
        if (HostErr err = WriteSegment(a, lastA + j, segment)) return err;
    }
    return suites::Art->DisposeArt(b);
}
