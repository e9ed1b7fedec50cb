// Setting a stroked path up for drawing: caps, width profile, sides and the
// wave's phase; and the member paths of stroked compound paths.
#include "engine/stroke_renderer.h"

#include "document/cap_token.h"
#include "engine/halftone_engine.h"
#include "engine/stroke_sampling.h"
#include "shell/suites.h"

namespace {

constexpr int16_t kArtGroup = 1;
constexpr int16_t kArtPath = 2;
constexpr int16_t kArtCompoundPath = 3;

// An end without a cap of its own takes the layer's default.
void DefaultCaps(const LayerLineSettings& layer, CapEnd& head, CapEnd& tail) {
    if (head.shape == kCapNone) head = CapEnd{layer.headCapShape, layer.headCapLength};
    if (tail.shape == kCapNone) tail = CapEnd{layer.tailCapShape, layer.tailCapLength};
}

int32_t SidesOf(const StrokeWidthProfile& profile) {
    double left = 0.0, right = 0.0;
    profile.MaxHalfWidths(left, right);
    return (left > 0 ? kStrokeSideLeft : 0) | (right > 0 ? kStrokeSideRight : 0);
}

// The wave's phase follows the path's first anchor, so that each line wobbles
// on its own.
void SetWavePhase(HalftoneEngine& engine, HostArt path) {
    HostSegment first;
    if (suites::Path->GetAnchors(path, 0, 1, &first) != 0) return;
    engine.m_vibrationMask.m_offsetX = 1000.0 * first.p.x;
    engine.m_vibrationMask.m_offsetY = 1000.0 * first.p.y;
}

}  // namespace

void RenderStroke(HalftoneEngine& engine, HostArt path, const HostPathStyle& style) {
    // The path's anchors read once: the test against the clip and the host's
    // length of it are taken from the last render while they read the same.
    // A line is looked for as far around the clip as its quads may lie and
    // still reach into it (beyond the grid's edges too), a line drawn wider
    // than the others as far as it reaches.
    PathGeometryCache::Entry* geometry = engine.m_pathGeometry.Read(path);
    const IntRect reached = engine.ReachedBy(path, engine.m_marginRect);
    if (geometry ? !geometry->TouchesRect(engine.m_documentToPixel, reached)
                 : !PathTouchesRect(path, engine.m_documentToPixel, reached))
        return;
    int32_t closed = 0;
    if (suites::Path->GetClosed(path, &closed) != 0) return;
    CapEnd head, tail;
    if (!closed && ReadCapToken(path, head, tail) != 0) head = tail = CapEnd{};
    DefaultCaps(engine.m_layerSettings, head, tail);
    double length = 0.0;
    if (geometry ? geometry->Length(path, length) != 0 : suites::Path->GetPathLength(path, &length, 1.0) != 0) return;
    StrokeWidthProfile::InitFromArt(engine.m_widthProfile, path, style.strokeWidth, length, head, tail);
    const int32_t sides = SidesOf(engine.m_widthProfile);
    if (engine.m_layerSettings.waveAmplitude != 0) SetWavePhase(engine, path);
    if (engine.m_layerSettings.fuseBlackWhite && !closed && length > engine.m_lineInterval)
        RenderTrimmedStroke(engine, path, style, sides);
    else
        RenderStrokeRange(engine, path, style, sides, kStrokeWholePathFrom, kStrokeWholePathTo, 0, 0, nullptr);
}

void RenderCompoundStroke(HalftoneEngine& engine, HostArt container, const HostPathStyle& style) {
    HostArt member = nullptr;
    if (suites::Art->GetArtFirstChild(container, &member) != 0) return;
    while (member) {
        int16_t type = 0;
        if (suites::Art->GetArtType(member, &type) != 0) return;
        if (type == kArtGroup || type == kArtCompoundPath)
            RenderCompoundStroke(engine, member, style);
        else if (type == kArtPath)
            RenderStroke(engine, member, style);
        if (suites::Art->GetArtSibling(member, &member) != 0) return;
    }
}
