// The checksum pass: the CRC-32 of every visible path's stamp and layer
// settings, folded into the columns and rows where its pixel box starts and ends.
#include <algorithm>
#include <cmath>
#include <utility>

#include "document/art_walk.h"
#include "document/layer_line_settings.h"
#include "document/name_tags.h"
#include "engine/blend_links.h"
#include "engine/halftone_engine.h"
#include "geometry/art_geometry.h"
#include "geometry/crc32.h"
#include "geometry/path_geometry.h"
#include "shell/suites.h"

namespace {

// The stamp selector of a path's or compound path's geometry and style.
constexpr int32_t kPathStampSelector = 1;

// Reaches beyond the rectangles are kept well within 32 bits.
constexpr double kMaxReachBeyondRects = 1 << 24;

// What the layer's settings add to the reach of its lines.
LineReach LayerReach(HostLayer layer) {
    LayerLineSettings settings;
    ReadLayerLineSettings(layer, settings);
    return LineReachOf(settings);
}

// One CRC-32 step over the four bytes of v, low byte first.
void FoldIn(uint32_t& checksum, uint32_t v) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    Crc32Update(checksum, bytes, 4);
}

}  // namespace

// Rebuilds the current edge checksums, the ...CRC1 arrays, from scratch: each entry starts at
// kChecksumStart, then every drawn path folds one value into the entries at its pixel box's edges.
// A failing host call ends the pass where it is, and later layers are left unfolded.
void HalftoneEngine::ChecksumDocument() {
    if (m_width <= 0 || m_height <= 0) return;
    // A column or row that no path touches holds kChecksumStart on every pass.
    std::fill_n(m_leftCRC1, m_width, kChecksumStart);
    std::fill_n(m_rightCRC1, m_width, kChecksumStart);
    std::fill_n(m_bottomCRC1, m_height, kChecksumStart);
    std::fill_n(m_topCRC1, m_height, kChecksumStart);
    // Reaches are noted afresh by ChecksumArt, so a path that is gone or no longer reaches past R
    // leaves no entry.
    m_reachBeyondRects.clear();
    int32_t count = 0;
    if (suites::Layer->CountLayers(&count) != 0) return;
    // A CRC depends on the order of the values folded into it, so layers and art must be visited
    // in the same order on every pass; a change of stacking order can then also change the entries
    // that the reordered paths share.
    for (int32_t i = count - 1; i >= 0; --i) {
        HostLayer layer = nullptr;
        int32_t visible = 0;
        if (suites::Layer->GetNthLayer(i, &layer) != 0 || suites::Layer->GetLayerVisible(layer, &visible) != 0) return;
        if (!visible || IsSpecialLayer(layer)) continue;
        HostArt group = nullptr;
        if (suites::Art->GetFirstArtOfLayer(layer, &group) != 0) return;
        ChecksumArtTree(group, LayerLineSettingsCrc(layer), LayerReach(layer));
    }
    m_pathGeometry.EndPass();
}

// Notes, in pixels, how far a stroke reaches past what growing by the interval reach R covers, for
// ReachedBy. Example: a 3 pt margin at 2 pixels per point gives 6; an interval of 2.5 pixels gives
// R = 3, so 3 is noted.
void HalftoneEngine::NoteReachBeyondRects(HostArt art, int16_t type, double margin) {
    const double beyond = std::ceil(margin * m_pixelsPerPoint) - IntervalReach(m_intervalPx);
    // Reaches within R, and a NaN margin, note nothing.
    if (!(beyond > 0)) return;
    const int32_t pixels = static_cast<int32_t>(std::min(beyond, kMaxReachBeyondRects));
    if (type == kHostArtPath) {
        m_reachBeyondRects[art] = pixels;
        return;
    }
    // A compound path or group gives the same reach to every plain path below it.
    WalkArtTree(0, art, [&](HostArt& member) -> ArtWalkFlags {
        int16_t memberType = 0;
        if (suites::Art->GetArtType(member, &memberType) == 0 && memberType == kHostArtPath)
            m_reachBeyondRects[member] = pixels;
        return kArtWalkGoOn | kArtWalkEnterGroup | kArtWalkEnterCompound;
    });
}

// Walks a container's children in sibling order. Hidden art is skipped, groups recurse, layer
// groups switch to their sublayer's settings, paths and compound paths that are not excluded are
// checksummed, and plugin art is walked through its result art. A failed sibling step ends this
// container's walk.
void HalftoneEngine::ChecksumArtTree(HostArt container, uint32_t settingsCrc, const LineReach& reach) {
    HostArt child = nullptr;
    if (suites::Art->GetArtFirstChild(container, &child) != 0) return;
    while (child) {
        int32_t hidden = 0;
        int16_t type = 0;
        suites::Art->GetArtUserAttr(child, kHostArtHidden, &hidden);
        if (!hidden && suites::Art->GetArtType(child, &type) == 0) {
            if (type == kHostArtGroup) {
                // A sublayer's art is drawn with the sublayer's own settings, and
                // only while the sublayer is visible.
                int32_t isLayerGroup = 0;
                HostLayer sublayer = nullptr;
                // A failed read of hidden, visible or excluded leaves its starting value, so the
                // art is still checksummed.
                int32_t visible = 1;
                if (suites::Art->IsArtLayerGroup(child, &isLayerGroup) == 0 && isLayerGroup &&
                    suites::Art->GetLayerOfArt(child, &sublayer) == 0 && sublayer) {
                    suites::Layer->GetLayerVisible(sublayer, &visible);
                    if (visible) ChecksumArtTree(child, LayerLineSettingsCrc(sublayer), LayerReach(sublayer));
                } else {
                    ChecksumArtTree(child, settingsCrc, reach);
                }
            } else if (type == kHostArtPath || type == kHostArtCompoundPath) {
                int32_t excluded = 0;
                suites::Path->GetExcluded(child, &excluded);
                if (!excluded) ChecksumArt(child, type, settingsCrc, reach);
            } else if (type == kHostArtPlugin) {
                HostArt result = nullptr;
                if (suites::PluginGroup->GetPluginArtResultArt(child, &result) == 0 && result)
                    ChecksumArtTree(result, settingsCrc, reach);
            }
        }
        if (suites::Art->GetArtSibling(child, &child) != 0) return;
    }
}

// Folds one path or compound path into the current edge checksums and always answers 0. Art with
// neither fill nor stroke, or without bounds, adds nothing.
HostErr HalftoneEngine::ChecksumArt(HostArt art, int16_t type, uint32_t settingsCrc, const LineReach& reach) {
    if (m_width <= 0 || m_height <= 0) return 0;
    HostPathStyle style;
    int32_t styleFlag = 0;
    if (suites::PathStyle->GetPathStyle(art, &style, &styleFlag) != 0) return 0;
    if (!style.fillPaint && !style.strokePaint) return 0;
    PathGeometryCache::Entry* geometry = type == kHostArtPath ? m_pathGeometry.Read(art) : nullptr;
    Rect bounds;
    if (geometry)
        geometry->Bounds(art, bounds);
    else if (type == kHostArtPath)
        GetPathBounds(art, bounds, nullptr);
    else
        GetArtBounds(art, bounds, nullptr);
    if (!HasBounds(bounds)) return 0;
    if (style.strokePaint) {
        const double margin = StrokeMargin(reach, PathReachOf(art, type, style, bounds));
        NoteReachBeyondRects(art, type, margin);
        // Bounds grown by the margin can miss a sharp corner's tip, so the corner points are
        // united in as well.
        Rect::Inflate(bounds, margin);
        Rect corners;
        if (geometry)
            geometry->CornerBounds(art, margin, corners);
        else if (type == kHostArtPath)
            PathCornerBounds(art, margin, corners);
        else
            CompoundCornerBounds(art, margin, corners);
        if (!Rect::IsEmpty(corners)) Rect::Union(bounds, corners, bounds);
    }
    IntRect box;
    Rect::ToPixelRect(bounds, m_documentToPixel, box);
    // The box is clamped so that each edge indexes the arrays; right and bottom are inclusive, at
    // most m_width - 1 and m_height - 1.
    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, m_width - 1);
    box.bottom = std::min(box.bottom, m_height - 1);
    if (IntRect::IsEmpty(box)) return 0;

    uintptr_t stamp = 0;
    suites::Art->GetArtTimeStamp(art, kPathStampSelector, &stamp);
    // Links rewritten by a change elsewhere move no stamp of this path.
    const uint32_t v = static_cast<uint32_t>(stamp) ^ settingsCrc ^ (BlendLinkRevision(art) * 0x9E3779B1u);
    // Example: a box from column 10 to 40 and row 5 to 9 folds into m_leftCRC1[10],
    // m_rightCRC1[40], m_topCRC1[5] and m_bottomCRC1[9].
    FoldIn(m_leftCRC1[box.left], v);
    FoldIn(m_rightCRC1[box.right], v);
    FoldIn(m_topCRC1[box.top], v);
    FoldIn(m_bottomCRC1[box.bottom], v);
    return 0;
}

// The checksums just computed become the previous ones for FindDirtyRect, and the old previous
// arrays are refilled by the next ChecksumDocument. This call must therefore come after this
// pass's FindDirtyRect and before the next ChecksumDocument.
void HalftoneEngine::SwapChecksums() {
    std::swap(m_leftCRC0, m_leftCRC1);
    std::swap(m_rightCRC0, m_rightCRC1);
    std::swap(m_bottomCRC0, m_bottomCRC1);
    std::swap(m_topCRC0, m_topCRC1);
}
