// AI Path Suite: the anchors of path art, the closed flag and the measures of a
// path's cubic segments. Anchor counts and indices are int16. Every function
// checks its arguments first and changes nothing, and writes no output, when it
// fails; anchors with coordinates a document file cannot hold (not finite, or
// beyond its number range) are refused.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/model/cubic.h"
#include "host/model/path_geometry.h"
#include "host/suites/anchor_selection.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

constexpr int kMaxAnchors = INT16_MAX;

// The path art behind a handle: kHostErrBadHandle for an unknown handle,
// kHostErrWrongType for art of another type.
HostErr FindPath(HostArt art, Art** found) {
    Art* candidate = FindOpenArt(art);
    if (!candidate) return kHostErrBadHandle;
    if (!candidate->Path()) return kHostErrWrongType;
    *found = candidate;
    return kHostOK;
}

int AnchorCount(const Art& art) { return static_cast<int>(art.Path()->anchors.size()); }

Anchor ToAnchor(const HostSegment& s) { return Anchor{s.p, s.in, s.out, s.corner}; }
HostSegment ToSegment(const Anchor& a) { return HostSegment{a.point, a.in, a.out, a.corner}; }

bool AreStorable(const HostSegment* records, int count) {
    return std::all_of(records, records + count, [](const HostSegment& s) {
        return IsStorablePoint(s.p) && IsStorablePoint(s.in) && IsStorablePoint(s.out);
    });
}

// Records a change of the path's anchors or flag; every write counts, even one
// that leaves the values as they were.
void NoteChanged(Art& art) { OpenDocumentOrNull()->NoteChange(art); }

HostErr GetAnchorCount(HostArt path, int16_t* count) {
    if (!count) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    *count = static_cast<int16_t>(AnchorCount(*found));
    return kHostOK;
}

// Raising the count adds anchors that repeat the last one (the origin on an
// empty path) until the caller writes them.
HostErr SetAnchorCount(HostArt path, int16_t count) {
    if (count < 0) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    AnchorList& anchors = found->Path()->anchors;
    const int n = static_cast<int>(anchors.size());
    FollowAnchorEdit(*found, std::min(n, int{count}), std::max(0, n - count), std::max(0, count - n));
    const Anchor filler = anchors.empty() ? Anchor{} : anchors.back();
    anchors.resize(static_cast<size_t>(count), filler);
    NoteChanged(*found);
    return kHostOK;
}

HostErr GetAnchors(HostArt path, int16_t first, int16_t count, HostSegment* records) {
    if (first < 0 || count < 0 || (count > 0 && !records)) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    if (first + count > AnchorCount(*found)) return kHostErrBadParam;
    const AnchorList& anchors = found->Path()->anchors;
    for (int i = 0; i < count; ++i) records[i] = ToSegment(anchors[static_cast<size_t>(first + i)]);
    return kHostOK;
}

// Writes from `first`, which may be the anchor count: anchors written past the
// last one are appended.
HostErr SetAnchors(HostArt path, int16_t first, int16_t count, const HostSegment* records) {
    if (first < 0 || count < 0 || (count > 0 && !records)) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    if (first > AnchorCount(*found) || first + count > kMaxAnchors || !AreStorable(records, count))
        return kHostErrBadParam;
    AnchorList& anchors = found->Path()->anchors;
    if (static_cast<size_t>(first + count) > anchors.size()) {
        FollowAnchorEdit(*found, static_cast<int>(anchors.size()), 0, first + count - static_cast<int>(anchors.size()));
        anchors.resize(static_cast<size_t>(first + count));
    }
    for (int i = 0; i < count; ++i) anchors[static_cast<size_t>(first + i)] = ToAnchor(records[i]);
    if (count > 0) NoteChanged(*found);
    return kHostOK;
}

HostErr InsertAnchors(HostArt path, int16_t index, int16_t count, const HostSegment* records) {
    if (index < 0 || count < 0 || (count > 0 && !records)) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    const int n = AnchorCount(*found);
    if (index > n || n + count > kMaxAnchors || !AreStorable(records, count)) return kHostErrBadParam;
    AnchorList inserted;
    for (int i = 0; i < count; ++i) inserted.push_back(ToAnchor(records[i]));
    FollowAnchorEdit(*found, index, 0, count);
    AnchorList& anchors = found->Path()->anchors;
    anchors.insert(anchors.begin() + index, inserted.begin(), inserted.end());
    if (count > 0) NoteChanged(*found);
    return kHostOK;
}

HostErr DeleteAnchors(HostArt path, int16_t first, int16_t count) {
    if (first < 0 || count < 0) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    if (first + count > AnchorCount(*found)) return kHostErrBadParam;
    FollowAnchorEdit(*found, first, count, 0);
    AnchorList& anchors = found->Path()->anchors;
    anchors.erase(anchors.begin() + first, anchors.begin() + first + count);
    if (count > 0) NoteChanged(*found);
    return kHostOK;
}

HostErr GetClosed(HostArt path, int32_t* closed) {
    if (!closed) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    *closed = found->Path()->closed ? 1 : 0;
    return kHostOK;
}

HostErr SetClosed(HostArt path, int32_t closed) {
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    found->Path()->closed = closed != 0;
    NoteChanged(*found);
    return kHostOK;
}

// The flatness is accepted and not needed: lengths are integrated, not flattened.
HostErr GetPathLength(HostArt path, double* length, double /*flatness*/) {
    if (!length) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    *length = PathLength(*found->Path());
    return kHostOK;
}

HostErr GetSegmentBezier(HostArt path, int16_t index, HostBezier* bezier) {
    if (!bezier || index < 0) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    if (index >= CubicCount(*found->Path())) return kHostErrBadParam;
    *bezier = SegmentCubic(*found->Path(), index);
    return kHostOK;
}

// Positions along a path are fractions (0..1) of its length. A path of length 0
// answers the fraction 0 for every position, and fraction 0 is its start.
HostErr GetPositionAtFraction(HostArt path, double fraction, int16_t* segment, double* t, int32_t, int32_t) {
    if (!segment || !t || std::isnan(fraction)) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    const PathData& data = *found->Path();
    const int cubics = CubicCount(data);
    if (cubics == 0) return kHostErrBadParam;
    if (fraction >= 1.0) {
        *segment = static_cast<int16_t>(cubics - 1);
        *t = 1.0;
        return kHostOK;
    }
    const double target = std::max(fraction, 0.0) * PathLength(data);
    double before = 0.0;
    for (int i = 0; i < cubics; ++i) {
        const HostBezier cubic = SegmentCubic(data, i);
        const double length = CubicLength(cubic);
        if (target <= before + length || i == cubics - 1) {
            *segment = static_cast<int16_t>(i);
            *t = CubicParameterAtLength(cubic, target - before, length);
            return kHostOK;
        }
        before += length;
    }
    return kHostErrBadParam;  // not reached: the last segment takes what is left
}

HostErr GetFractionAtPosition(HostArt path, int16_t segment, double t, double* fraction, int32_t, int32_t) {
    if (!fraction || segment < 0 || std::isnan(t)) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    const PathData& data = *found->Path();
    if (segment >= CubicCount(data)) return kHostErrBadParam;
    double before = 0.0;
    for (int i = 0; i < segment; ++i) before += CubicLength(SegmentCubic(data, i));
    const double total = PathLength(data);
    const double along = before + CubicLength(SegmentCubic(data, segment), 0.0, std::clamp(t, 0.0, 1.0));
    *fraction = total > 0.0 ? std::clamp(along / total, 0.0, 1.0) : 0.0;
    return kHostOK;
}

// Anchor selection: a selected path without single anchors chosen has every
// anchor selected (host/suites/anchor_selection.h).
HostErr GetAnchorSelected(HostArt path, int16_t index, int16_t* selected) {
    if (!selected || index < 0) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    if (index >= AnchorCount(*found)) return kHostErrBadParam;
    *selected = IsAnchorSelected(*found, index) ? 1 : 0;
    return kHostOK;
}

// Choosing the anchor (1) or one of its direction points (2, 3) selects the anchor.
HostErr SelectAnchorPart(HostArt path, int16_t index, int16_t part) {
    if (index < 0 || part < 1 || part > 3) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    if (index >= AnchorCount(*found)) return kHostErrBadParam;
    SelectAnchor(*OpenDocumentOrNull(), *found, index);
    return kHostOK;
}

// Paths and compound paths carry the flag; other art answers kHostErrWrongType.
HostErr GetExcluded(HostArt art, int32_t* excluded) {
    if (!excluded) return kHostErrBadParam;
    const Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    if (found->Type() != ArtType::path && found->Type() != ArtType::compoundPath) return kHostErrWrongType;
    *excluded = found->Excluded() ? 1 : 0;
    return kHostOK;
}

HostErr GetFullySelected(HostArt path, int32_t* selected) {
    if (!selected) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    *selected = AnchorCount(*found) > 0 && IsWholePathSelected(*found) ? 1 : 0;
    return kHostOK;
}

// The path runs the other way: the anchors in reverse order with their direction
// points swapped, and the width profile mirrored. A closed path keeps its first
// anchor, so it still starts where it did. Selected anchors stay selected.
HostErr ReversePath(HostArt path) {
    Art* found = nullptr;
    if (HostErr err = FindPath(path, &found)) return err;
    PathData& data = *found->Path();
    const int n = AnchorCount(*found);
    std::vector<int> oldIndex(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) oldIndex[static_cast<size_t>(i)] = data.closed ? (n - i) % n : n - 1 - i;
    AnchorList reversed;
    reversed.reserve(static_cast<size_t>(n));
    for (const int old : oldIndex) {
        Anchor a = data.anchors[static_cast<size_t>(old)];
        std::swap(a.in, a.out);
        reversed.push_back(a);
    }
    std::vector<WidthPoint> points(data.widthProfile.points.rbegin(), data.widthProfile.points.rend());
    for (WidthPoint& p : points) {
        p.t = 1.0 - p.t;
        std::swap(p.left, p.right);
    }
    data.anchors = std::move(reversed);
    data.widthProfile.points = std::move(points);
    NoteChanged(*found);
    ReorderAnchorSelection(*found, oldIndex);
    return kHostOK;
}

}  // namespace

void Install(HostPathSuite& table) {
    table.GetAnchorCount = &Guarded<&GetAnchorCount>::Call;
    table.SetAnchorCount = &Guarded<&SetAnchorCount>::Call;
    table.GetAnchors = &Guarded<&GetAnchors>::Call;
    table.SetAnchors = &Guarded<&SetAnchors>::Call;
    table.InsertAnchors = &Guarded<&InsertAnchors>::Call;
    table.DeleteAnchors = &Guarded<&DeleteAnchors>::Call;
    table.GetClosed = &Guarded<&GetClosed>::Call;
    table.SetClosed = &Guarded<&SetClosed>::Call;
    table.GetAnchorSelected = &Guarded<&GetAnchorSelected>::Call;
    table.SelectAnchorPart = &Guarded<&SelectAnchorPart>::Call;
    table.ReversePath = &Guarded<&ReversePath>::Call;
    table.GetExcluded = &Guarded<&GetExcluded>::Call;
    table.GetFullySelected = &Guarded<&GetFullySelected>::Call;
    table.GetPathLength = &Guarded<&GetPathLength>::Call;
    table.GetSegmentBezier = &Guarded<&GetSegmentBezier>::Call;
    table.GetPositionAtFraction = &Guarded<&GetPositionAtFraction>::Call;
    table.GetFractionAtPosition = &Guarded<&GetFractionAtPosition>::Call;
}

}  // namespace host
