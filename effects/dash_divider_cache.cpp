// The segments of a layer's divider layer, kept between updates: rebuilt only
// when the divider's group art or its stamp changed, with bounds for a quick
// overlap test and implicit forms computed on first use, and a checksum of what
// the cuts depend on.
#include <limits>

#include "document/art_walk.h"
#include "document/layer_line_settings.h"
#include "effects/dash_plugin_group.h"
#include "geometry/crc32.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kStampOfContents = 15;

// Appends every segment of the path, and the path for each.
void AppendSegments(HostArt path, BezierArray& beziers, ArtArray& paths) {
    int16_t anchors = 0;
    int32_t closed = 0;
    if (suites::Path->GetAnchorCount(path, &anchors) != 0) return;
    suites::Path->GetClosed(path, &closed);
    const int32_t segments = closed ? anchors : anchors - 1;
    for (int32_t k = 0; k < segments; ++k) {
        Bezier b{};
        if (suites::Path->GetSegmentBezier(path, static_cast<int16_t>(k), reinterpret_cast<HostBezier*>(&b)) != 0)
            return;
        beziers.Append(b);
        paths.Append(path);
    }
}

// The segments as read and the paths they belong to: everything a cut depends
// on. No segments, whether the divider layer is missing or empty, sum alike.
uint32_t SumOfSegments(const BezierArray& beziers, const ArtArray& paths) {
    uint32_t sum = 0xFFFFFFFFu;
    for (int32_t i = 0; i < beziers.count; ++i) {
        Crc32Update(sum, &beziers[i], static_cast<int32_t>(sizeof(Bezier)));
        Crc32Update(sum, &paths[i], static_cast<int32_t>(sizeof(HostArt)));
    }
    return sum;
}

}  // namespace

HostErr DashPluginGroup::RebuildDividerCache(HostLayer layer) { return LoadDividerCache(FindDividerLayer(layer)); }

HostErr DashPluginGroup::LoadDividerCache(HostLayer divider) {
    if (!divider) {
        m_dividerArt = nullptr;
        m_dividerBeziers.count = m_dividerBounds.count = m_dividerImplicit.count = m_dividerPaths.count = 0;
        m_dividerSum = SumOfSegments(m_dividerBeziers, m_dividerPaths);
        return 0;
    }
    HostArt art = nullptr;
    if (HostErr err = suites::Art->GetFirstArtOfLayer(divider, &art)) return err;
    uintptr_t stamp = 0;
    if (art) suites::Art->GetArtTimeStamp(art, kStampOfContents, &stamp);
    if (art && art == m_dividerArt && stamp == m_dividerStamp) return 0;
    m_dividerArt = art;
    m_dividerStamp = stamp;
    m_dividerBeziers.count = 0;
    m_dividerPaths.count = 0;

    WalkArtTree(0, art, [&](HostArt& a) -> ArtWalkFlags {
        if (IsHiddenArt(a)) return kArtWalkGoOn | kArtWalkEnterResult;
        int16_t type = 0;
        suites::Art->GetArtType(a, &type);
        switch (type) {
            case kHostArtGroup:
            case kHostArtCompoundPath:
                return kArtWalkGoOn | kArtWalkEnterGroup | kArtWalkEnterCompound;
            case kHostArtPath:
                AppendSegments(a, m_dividerBeziers, m_dividerPaths);
                return kArtWalkGoOn;
            case kHostArtPlugin:
                return kArtWalkGoOn | (OwnsArt(a) ? kArtWalkEnterEdit : kArtWalkEnterResult);
            default:
                return kArtWalkGoOn | kArtWalkEnterResult;
        }
    });

    // Straightening and the power forms below change the cached segments.
    m_dividerSum = SumOfSegments(m_dividerBeziers, m_dividerPaths);
    const int32_t count = m_dividerBeziers.count;
    m_dividerBounds.Resize(count);
    m_dividerImplicit.Resize(count);
    for (int32_t i = 0; i < count; ++i) {
        Bezier& b = m_dividerBeziers[i];
        if (Bezier::IsStraight(b)) {
            b.p1 = b.p0;
            b.p2 = b.p3;
            Bezier::ChordBounds(b, m_dividerBounds[i]);
        } else {
            Bezier::Bounds(b, m_dividerBounds[i]);
        }
        m_dividerImplicit[i].k[0] = std::numeric_limits<double>::quiet_NaN();
    }
    return 0;
}
