// How far the lines drawn for a path reach beyond its geometry.
#include <algorithm>
#include <cmath>

#include "document/name_tags.h"
#include "engine/change_tracking.h"
#include "engine/stroke_width_profile.h"
#include "geometry/art_geometry.h"
#include "shell/suites.h"

namespace {

constexpr double kPointsPerMillimetre = 2.83464566929;
// The wave mask's values lie within +-0.5.
constexpr double kLargestWobble = 0.5;
// A path's stroke width in the document is a tenth of its engraved width.
constexpr double kEngravedWidthScale = 10;
// A stroke quad reaches out to twice its half-width, where its outer ramp ends.
constexpr double kRampReach = 2;

// The value when it is a number at least `floor`, else `floor`.
double AtLeast(double value, double floor) { return value >= floor ? value : floor; }

}  // namespace

LineReach LineReachOf(const LayerLineSettings& settings) {
    LineReach reach;
    // The samples move only where the mask can be scaled: a wave length that is
    // 0 or not a number leaves the lines where they are.
    const double amplitude = settings.waveAmplitude;
    const double waveLength = settings.waveLength;
    if (std::isfinite(amplitude) && std::isfinite(waveLength) && waveLength != 0)
        reach.waveDisplacement = kLargestWobble * std::fabs(amplitude) * kPointsPerMillimetre;
    // The level map turns output percentages into the image factor of widths.
    const int32_t count = std::clamp(settings.levelNodeCount, 0, kMaxLevelNodes);
    for (int32_t i = 0; i < count; ++i)
        reach.widthFactor = AtLeast(settings.levelNodes[i].output / 100.0, reach.widthFactor);
    return reach;
}

double WidestStrokeHalfWidth(HostArt art, int16_t type, double strokeWidth) {
    if (type == kHostArtPath) {
        StrokeWidthProfile profile;
        profile.m_defaultHalfWidth = strokeWidth / 2;
        StrokeWidthProfile::ReadFromArt(art, profile);
        double left = 0, right = 0;
        profile.MaxHalfWidths(left, right);
        return std::max(left, right);
    }
    // Members are drawn with the container's stroke and their own profiles.
    double widest = strokeWidth / 2;
    ForEachChildArt(true, art, [&widest, strokeWidth](HostArt& child) {
        int16_t childType = 0;
        if (suites::Art->GetArtType(child, &childType) == 0 &&
            (childType == kHostArtPath || childType == kHostArtCompoundPath || childType == kHostArtGroup))
            widest = AtLeast(WidestStrokeHalfWidth(child, childType, strokeWidth), widest);
        return true;
    });
    return widest;
}

PathReach PathReachOf(HostArt art, int16_t type, const HostPathStyle& style, const Rect& bounds) {
    PathReach reach;
    reach.strokeWidth = AtLeast(style.strokeWidth, 0);
    reach.widestHalfWidth = AtLeast(WidestStrokeHalfWidth(art, type, reach.strokeWidth), 0);
    if (type == kHostArtPath) {
        const int32_t kind = PathTagKind(art);
        if (kind == kPathTagDashPiece || kind == kPathTagStippleDot) {
            reach.pieceFactor = AtLeast(style.miterLimit, 1);
            reach.pieceLength = std::hypot(bounds.right - bounds.left, bounds.top - bounds.bottom);
        }
    }
    return reach;
}

double StrokeMargin(const LineReach& layer, const PathReach& path) {
    const double halfWidth = path.widestHalfWidth * kEngravedWidthScale * layer.widthFactor * path.pieceFactor;
    const double extension = (path.pieceFactor - 1) * path.pieceLength;
    return AtLeast(kRampReach * halfWidth + extension + layer.waveDisplacement, 0);
}
