#include "ui/distribute_lines.h"

#include <cmath>
#include <unordered_set>

#include "document/dyn_array.h"
#include "geometry/host_records.h"
#include "geometry/monotone_bezier.h"
#include "resources/resource_ids.h"
#include "shell/art_matcher.h"
#include "shell/localized_string.h"
#include "shell/result_codes.h"
#include "shell/suites.h"
#include "ui/selected_art.h"

namespace {

// A line's one crossing with the guide: segment index plus parameter.
struct LineCrossing {
    double position;
    HostArt line;
};

using GuidePieces = DynArray<MonotoneBezier>;
using Crossings = DynArray<LineCrossing>;

// The paths under `container` that may be lines: not selected, not locked,
// without the stored bit 0x800. The paths in a plug-in art's result group are
// its output, which its next update lays out anew, so they are no lines; the
// paths in its edit group are (the art follows them when they move).
void CollectCandidates(HostArt container, DynArray<HostArt>& lines) {
    ArtMatcher found;
    found.AddSpec(kHostArtPath, 0x803, 0);
    found.AddSpec(kHostArtPlugin, 0, 0);
    if (found.CollectUnder(container) != 0) return;
    std::unordered_set<HostArt> output;
    for (int32_t i = 0; i < found.Count(); ++i) {
        const HostArt art = found.At(i);
        int16_t type = 0;
        if (output.count(art) || suites::Art->GetArtType(art, &type) != 0) continue;
        if (type != kHostArtPlugin) {
            lines.Append(art);
            continue;
        }
        HostArt result = nullptr;
        if (suites::PluginGroup->GetPluginArtResultArt(art, &result) == 0 && result) {
            ArtMatcher made;
            made.AddSpec(kHostArtPath, 0, 0);
            made.AddSpec(kHostArtPlugin, 0, 0);
            if (made.CollectUnder(result) == 0)
                for (int32_t j = 0; j < made.Count(); ++j) output.insert(made.At(j));
        }
        // The lines of a locked art stay, as a locked path does.
        int32_t locked = 0;
        if (suites::Art->GetArtUserAttr(art, kHostArtLocked, &locked) != 0 || locked) continue;
        HostArt edit = nullptr;
        if (suites::PluginGroup->GetPluginArtEditArt(art, &edit) == 0 && edit) CollectCandidates(edit, lines);
    }
}

// The monotone pieces of the guide's segments, in order, until a read fails.
void CollectGuidePieces(HostArt guide, int16_t anchors, GuidePieces& pieces) {
    for (int16_t s = 0; s + 1 < anchors; ++s) {
        HostBezier hb{};
        if (suites::Path->GetSegmentBezier(guide, s, &hb) != 0) break;
        MonotoneBezier piece{};
        Bezier::MonotoneSplit(FromHost(hb), piece);
        pieces.Append(piece);
    }
}

// Two hits closer than this (points) are one crossing met twice: where the
// guide or the line passes through one of its anchors, the segments on both
// sides of the anchor report it, and so may both halves of a curve that the
// search splits at the crossing.
constexpr double kSameCrossing = 1e-4;

// The position of the candidate's crossing when it crosses the guide exactly
// once; the search stops at the second crossing.
bool FindOnlyCrossing(HostArt candidate, const GuidePieces& guide, double& position) {
    int32_t closed = 0;
    int16_t anchors = 0;
    if (suites::Path->GetClosed(candidate, &closed) != 0 || closed) return false;
    if (suites::Path->GetAnchorCount(candidate, &anchors) != 0 || anchors - 1 <= 0) return false;
    int32_t found = 0;
    Vec2 first{};
    for (int16_t k = 0; k < anchors - 1 && found < 2; ++k) {
        HostBezier hb{};
        if (suites::Path->GetSegmentBezier(candidate, k, &hb) != 0) continue;
        MonotoneBezier segment{};
        Bezier::MonotoneSplit(FromHost(hb), segment);
        for (int32_t g = 0; g < guide.count && found < 2; ++g) {
            // One more than the crossings still allowed: a repeat of the first
            // may be among them.
            CrossingPair pairs[3] = {};
            int32_t m = 0;
            MonotoneBezier::Intersect(guide[g], segment, 3 - found, pairs, m);
            for (int32_t p = 0; p < m && found < 2; ++p) {
                Vec2 at{};
                MonotoneBezier::PointAt(guide[g], pairs[p].onFirst, at);
                if (found == 1 && Vec2::Distance(at, first) <= kSameCrossing) continue;
                if (found == 0) {
                    position = g + pairs[p].onFirst;
                    first = at;
                }
                ++found;
            }
        }
    }
    return found == 1;
}

// Ascending by position, by selection: the first of equal positions wins.
void SortCrossings(Crossings& crossings) {
    for (int32_t i = 0; i < crossings.count; ++i) {
        int32_t smallest = i;
        for (int32_t j = i + 1; j < crossings.count; ++j)
            if (crossings[j].position < crossings[smallest].position) smallest = j;
        std::swap(crossings[i], crossings[smallest]);
    }
}

// A position as segment index and parameter. A crossing at the guide's very
// end (position = segment count) is the end of the last segment, not the
// start of a segment that does not exist.
struct GuidePlace {
    int16_t segment;
    double t;
};
GuidePlace PlaceOf(double position, int32_t segments) {
    const double whole = std::floor(position);
    if (whole >= segments) return {static_cast<int16_t>(segments - 1), 1.0};
    return {static_cast<int16_t>(whole), position - whole};
}

// The guide's point at a position (segment + parameter).
HostErr GuidePointAt(HostArt guide, int16_t segment, double t, HostPoint& point) {
    HostBezier hb{};
    if (HostErr err = suites::Path->GetSegmentBezier(guide, segment, &hb)) return err;
    return suites::RealBezier->PointAt(&hb, t, &point);
}

HostErr ArcAt(HostArt guide, int32_t segments, double position, double& arc) {
    const GuidePlace place = PlaceOf(position, segments);
    return suites::Path->GetFractionAtPosition(guide, place.segment, place.t, &arc, 0, 0);
}

HostErr MoveLine(HostArt guide, int32_t segments, const LineCrossing& crossing, double targetArc) {
    int16_t segment = 0;
    double t = 0;
    if (HostErr err = suites::Path->GetPositionAtFraction(guide, targetArc, &segment, &t, 0, 0)) return err;
    HostPoint target{}, current{};
    if (HostErr err = GuidePointAt(guide, segment, t, target)) return err;
    const GuidePlace own = PlaceOf(crossing.position, segments);
    if (HostErr err = GuidePointAt(guide, own.segment, own.t, current)) return err;
    HostMatrix move{};
    if (HostErr err = suites::RealMath->MakeTranslation(&move, target.x - current.x, target.y - current.y)) return err;
    return suites::TransformArt->TransformArt(crossing.line, &move, 1.0, 1);
}

}  // namespace

namespace {

// The lines crossing the guide once each, in order along it; fewer than three
// when there is nothing to space. '!art' when the guide's layer is not found.
HostErr FindCrossings(HostArt guide, int16_t anchors, Crossings& crossings) {
    HostLayer layer = nullptr;
    HostArt layerGroup = nullptr;
    if (suites::Art->GetLayerOfArt(guide, &layer) != 0 || !layer) return kErrBadArt;
    if (suites::Art->GetFirstArtOfLayer(layer, &layerGroup) != 0 || !layerGroup) return kErrBadArt;

    DynArray<HostArt> candidates;
    CollectCandidates(layerGroup, candidates);
    if (candidates.count == 0) return 0;

    GuidePieces guidePieces;
    CollectGuidePieces(guide, anchors, guidePieces);
    for (int32_t i = 0; i < candidates.count; ++i) {
        double position = 0;
        if (FindOnlyCrossing(candidates[i], guidePieces, position))
            crossings.Append(LineCrossing{position, candidates[i]});
    }
    SortCrossings(crossings);
    return 0;
}

}  // namespace

HostErr DistributeLinesEvenly() {
    ArtMatcher selected;
    CollectSelected(selected, kSelectedLines);
    if (selected.Count() != 1) return kErrNoSelection;
    const HostArt guide = selected.At(0);
    int32_t closed = 0;
    int16_t anchors = 0;
    // A guide that spaces nothing says so: the command has no other answer.
    suites::Path->GetClosed(guide, &closed);
    if (closed) {
        ShowLocalizedAlert(kStrNothingToDistribute);
        return kErrNotClosed;
    }
    suites::Path->GetAnchorCount(guide, &anchors);
    if (anchors < 2) return kErrBadSegment;
    Crossings crossings;
    if (HostErr err = FindCrossings(guide, anchors, crossings)) return err;
    if (crossings.count < 3) {
        ShowLocalizedAlert(kStrNothingToDistribute);
        return 0;
    }

    double first = 0, last = 0;
    const int32_t segments = anchors - 1;
    ArcAt(guide, segments, crossings[0].position, first);
    ArcAt(guide, segments, crossings[crossings.count - 1].position, last);
    const int32_t n = crossings.count - 1;
    for (int32_t k = 1; k < n; ++k)
        if (HostErr err = MoveLine(guide, segments, crossings[k], (last - first) * k / n + first)) return err;
    return 0;
}
