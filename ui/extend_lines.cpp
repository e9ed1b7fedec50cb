#include "ui/extend_lines.h"

#include <cmath>

#include "geometry/bezier_length.h"
#include "geometry/host_records.h"
#include "geometry/path_geometry.h"
#include "resources/resource_ids.h"
#include "shell/art_matcher.h"
#include "shell/localized_string.h"
#include "shell/suites.h"
#include "ui/extension_length.h"
#include "ui/selected_art.h"

namespace {

enum class End { kHead, kTail };

// A straight segment's handles on the thirds of its chord, so that extending
// it continues the line and its parameter runs evenly along it: shortening
// cuts at the parameter proportional to the length, exact only then.
void StraightenHandles(Bezier& b) {
    if (!Bezier::IsStraight(b)) return;
    const Vec2 chord{b.p3.x - b.p0.x, b.p3.y - b.p0.y};
    b.p1 = {b.p0.x + chord.x / 3.0, b.p0.y + chord.y / 3.0};
    b.p2 = {b.p0.x + chord.x * 2.0 / 3.0, b.p0.y + chord.y * 2.0 / 3.0};
}

// A straight end segment continued along its line by the whole length (its
// cubic's own continuation reaches only as far again as the segment is long).
// A segment of no length has no direction and stays.
void ExtendStraight(Bezier& b, End end, double length) {
    const Vec2 chord{b.p3.x - b.p0.x, b.p3.y - b.p0.y};
    const double chordLength = Vec2::Length(chord);
    if (!(chordLength > 0)) return;
    const double k = length / chordLength;
    if (end == End::kHead)
        b.p0 = {b.p0.x - chord.x * k, b.p0.y - chord.y * k};
    else
        b.p3 = {b.p3.x + chord.x * k, b.p3.y + chord.y * k};
    StraightenHandles(b);
}

bool AnchorSelected(HostArt path, int16_t index) {
    int16_t selected = 0;
    return suites::Path->GetAnchorSelected(path, index, &selected) == 0 && selected != 0;
}

// Moves one end; n is the anchor count, updated when the end anchor goes (0
// when the path was disposed of).
void MoveEnd(HostArt path, End end, double length, int16_t& n) {
    if (length == 0) return;
    const int16_t segment = end == End::kHead ? 0 : static_cast<int16_t>(n - 2);
    HostBezier hb{};
    if (suites::Path->GetSegmentBezier(path, segment, &hb) != 0) return;
    Bezier b = FromHost(hb);
    const bool straight = Bezier::IsStraight(b);
    StraightenHandles(b);
    if (length > 0) {
        if (straight)
            ExtendStraight(b, end, length);
        else if (end == End::kHead)
            ExtendStart(b, length);
        else
            ExtendEnd(b, length);
        SetPathBezier(path, segment, b);
        return;
    }
    const int32_t usedUp = end == End::kHead ? ShortenStart(b, -length) : ShortenEnd(b, -length);
    if (!usedUp) {
        SetPathBezier(path, segment, b);
    } else if (n > 2) {
        suites::Path->DeleteAnchors(path, end == End::kHead ? 0 : static_cast<int16_t>(n - 1), 1);
        --n;
    } else {
        suites::Art->DisposeArt(path);
        n = 0;
    }
}

// Whether the command moves an end of the path: an open path of two anchors
// or more with its first or last anchor selected.
bool HasChosenEnd(HostArt path) {
    int32_t closed = 0;
    int16_t n = 0;
    if (suites::Path->GetClosed(path, &closed) != 0 || closed) return false;
    if (suites::Path->GetAnchorCount(path, &n) != 0 || n <= 1) return false;
    return AnchorSelected(path, 0) || AnchorSelected(path, static_cast<int16_t>(n - 1));
}

}  // namespace

void ExtendOrShortenPath(HostArt path, double length) {
    if (!std::isfinite(length)) return;
    int32_t closed = 0;
    int16_t n = 0;
    if (suites::Path->GetClosed(path, &closed) != 0 || closed) return;
    if (suites::Path->GetAnchorCount(path, &n) != 0 || n <= 1) return;
    const bool head = AnchorSelected(path, 0);
    const bool tail = AnchorSelected(path, static_cast<int16_t>(n - 1));
    if (head) MoveEnd(path, End::kHead, length, n);
    if (n < 2) return;
    if (tail) MoveEnd(path, End::kTail, length, n);
}

HostErr ExtendOrShortenLines() {
    ArtMatcher paths;
    CollectSelected(paths, kAnySelectedPath);
    // No length is asked for where there is no end to move.
    bool anyEnd = false;
    for (int32_t i = 0; i < paths.Count() && !anyEnd; ++i) anyEnd = HasChosenEnd(paths.At(i));
    if (!anyEnd) {
        ShowLocalizedAlert(kStrNoEndToExtend);
        return 0;
    }
    if (!AskExtensionLength()) return 0;
    for (int32_t i = 0; i < paths.Count(); ++i) ExtendOrShortenPath(paths.At(i), ExtensionLength());
    return 0;
}
