// Fused black/white lines: a path on a fusing layer drawn as side ranges
// trimmed at its links, pinched to the link distance there, with the ribbon
// toward each partner.
#include <algorithm>
#include <cmath>

#include "document/white_color.h"
#include "engine/blend_links.h"
#include "engine/halftone_engine.h"
#include "engine/ribbon.h"
#include "engine/stroke_renderer.h"
#include "shell/suites.h"

namespace {

constexpr int16_t kArtPath = 2;

// The fraction of the path's length at a position, 0 when it cannot be read.
double FractionAt(HostArt path, double position) {
    if (!(position >= 0 && position < 32768)) return 0;  // segment indices are 16-bit
    const double segment = std::floor(position);
    double fraction = 0;
    if (suites::Path->GetFractionAtPosition(path, static_cast<int16_t>(segment), position - segment, &fraction, 0,
                                            0) != 0)
        return 0;
    return fraction;
}

// The engraved width (points) of a side of the path at a position.
double EngravedWidth(HostArt path, double position, bool right) {
    double left = 0, rightWidth = 0;
    if (suites::BeautifulStrokes->GetWidthsAtFraction(path, FractionAt(path, position), 0.0, 0, &left,
                                                      &rightWidth, nullptr, nullptr, nullptr) != 0)
        return 0;
    return 10 * (right ? rightWidth : left);
}

// A partner still in the document as a path; links stored by an earlier run
// name art that is gone until they are relinked.
bool LivePath(HostArt art) {
    int16_t type = 0;
    return art && suites::Art->GetArtType(art, &type) == 0 && type == kArtPath;
}

// The last position of a path (its anchor count less one), -1 when unreadable.
double LastPosition(HostArt path) {
    int16_t anchors = 0;
    return suites::Path->GetAnchorCount(path, &anchors) == 0 ? anchors - 1.0 : -1.0;
}

bool UsablePosition(double position, double last) { return position >= 0 && position <= last; }

}  // namespace

void RenderBlendLinks(HalftoneEngine& engine, HostArt path, int32_t white, double (&ranges)[4]) {
    BlendLink links[kBlendSlotCount];
    ReadBlendLinks(path, links);
    const double last = ranges[1];
    bool startLinked = false, endLinked = false;
    for (int32_t slot = 0; slot < kBlendSlotCount; ++slot) {
        const BlendLink& link = links[slot];
        if (!LivePath(link.partner) || link.partner == path || !UsablePosition(link.position, last) ||
            !UsablePosition(link.partnerPosition, LastPosition(link.partner)) ||
            !(link.distance >= 0 && std::isfinite(link.distance)))
            continue;
        const bool atEnd = slot & kBlendSlotEnd;
        const bool right = slot & kBlendSlotRight;
        double* range = &ranges[right ? 2 : 0];
        if (atEnd) {
            range[1] = std::min(range[1], link.position);
            endLinked = true;
        } else {
            range[0] = std::max(range[0], link.position);
            startLinked = true;
        }
        // The linked side narrows to the gap at the link.
        const double u = FractionAt(path, link.position);
        double left = 0, rightWidth = 0;
        engine.m_widthProfile.HalfWidthsAt(u, left, rightWidth);
        const double d = 0.1 * link.distance;
        StrokeWidthProfile& profile = engine.m_widthProfile;
        if (!right && left > d) StrokeWidthProfile::InsertPoint(profile, path, WidthPoint{u, d, rightWidth});
        if (right && rightWidth > d) StrokeWidthProfile::InsertPoint(profile, path, WidthPoint{u, left, d});
        int16_t order = 0;
        if (suites::Art->GetPathPairOrder(path, link.partner, &order) != 0 || order != 2) continue;
        const bool partnerRight = link.partnerSlot & kBlendSlotRight;
        const RibbonSpec spec{path,
                              link.partner,
                              link.position,
                              atEnd ? -1.0 : 0.0,
                              link.partnerPosition,
                              (link.partnerSlot & kBlendSlotEnd) ? -1.0 : 0.0,
                              EngravedWidth(path, link.position, right),
                              link.distance,
                              EngravedWidth(link.partner, link.partnerPosition, partnerRight),
                              link.partnerDistance};
        RenderRibbon(engine, white, spec);
    }
    StrokeWidthProfile::DisableTapers(engine.m_widthProfile, startLinked, endLinked);
}

void RenderTrimmedStroke(HalftoneEngine& engine, HostArt path, const HostPathStyle& style, int32_t sides) {
    int16_t anchors = 0;
    if (suites::Path->GetAnchorCount(path, &anchors) != 0 || anchors < 2) return;
    const double nb = anchors - 1;
    if (sides != (kStrokeSideLeft | kStrokeSideRight)) {
        RenderStrokeRange(engine, path, style, sides, 0, nb, 0, 0, nullptr);
        return;
    }
    double r[4] = {0, nb, 0, nb};  // left start, left end, right start, right end
    RenderBlendLinks(engine, path, IsWhiteColor(style.strokeColor), r);
    // A range whose trims meet or cross draws nothing.
    auto draw = [&](int32_t side, double from, double to) {
        if (to > from) RenderStrokeRange(engine, path, style, side, from, to, 0, 0, nullptr);
    };
    const double a = std::max(r[0], r[2]);
    const double b = std::min(r[1], r[3]);
    if (b > a) {
        draw(kStrokeSideLeft | kStrokeSideRight, a, b);
        if (a > r[0]) draw(kStrokeSideLeft, r[0], a);
        if (r[1] > b) draw(kStrokeSideLeft, b, r[1]);
        if (a > r[2]) draw(kStrokeSideRight, r[2], a);
        if (r[3] > b) draw(kStrokeSideRight, b, r[3]);
    } else {
        draw(kStrokeSideLeft, r[0], r[1]);
        draw(kStrokeSideRight, r[2], r[3]);
    }
}
