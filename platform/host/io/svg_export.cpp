/*
 * Turns the document's line art into SVG text. Layers are walked from the last index to the first,
 * and each layer's shown paths are collected in paint order and kept only when their coordinates
 * and widths are finite. A picture rectangle is then chosen, and each path is written as a <path>
 * whose points are moved into that rectangle with y flipped. The text comes back with the counts
 * of written and skipped paths and the rectangle, and WriteLineArtSvg stores it in a file.
 */
#include "host/io/svg_export.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "host/model/cubic.h"
#include "host/model/document.h"
#include "host/model/path_geometry.h"
#include "host/text.h"

namespace host {

namespace {

// Layer titles and raster names are compared with these tags.
const char16_t kPreviewTag[] = u"[$]";
const char16_t kOriginalTag[] = u"[*]";

bool IsSpecialLayer(const Layer& layer) { return layer.title == kPreviewTag || layer.title == kOriginalTag; }

bool IsHidden(const Art& art) { return (art.Attributes() & kAttrHidden) != 0; }

// The first raster named "[*]" under the art, the art included.
const Art* FindOriginalUnder(const Art& art) {
    // The search is depth first, first child first, and the art itself is tested before its
    // children.
    if (art.Type() == ArtType::raster && art.Name() == kOriginalTag) return &art;
    for (const Art* child = art.FirstChild(); child; child = child->Next())
        if (const Art* found = FindOriginalUnder(*child)) return found;
    return nullptr;
}

// Layers are searched in index order. A "[*]" layer without such a raster is passed over for the
// next one.
const Art* FindOriginalImage(const Document& document) {
    for (int i = 0; i < document.LayerCount(); ++i) {
        const Layer& layer = *document.LayerAt(i);
        if (layer.title != kOriginalTag) continue;
        if (const Art* found = FindOriginalUnder(layer.Group())) return found;
    }
    return nullptr;
}

// Paths and compound paths that show, under the container, in paint order
// (last child first). Plug-in art shows its result group; a hidden sublayer
// and art left out of drawing show nothing.
void CollectShownPaths(const Art& container, std::vector<const Art*>& paths) {
    for (const Art* child = container.LastChild(); child; child = child->Prev()) {
        // The hidden test comes before the type switch, so a hidden group hides everything beneath
        // it. The owner-layer test catches sublayers that are not visible.
        if (IsHidden(*child)) continue;
        if (child->OwnerLayer() && !child->OwnerLayer()->visible) continue;
        switch (child->Type()) {
            case ArtType::path:
            case ArtType::compoundPath:
                if (!child->Excluded()) paths.push_back(child);
                break;
            case ArtType::group:
                CollectShownPaths(*child, paths);
                break;
            case ArtType::plugin:
                // Only the result group is exported. The edit group is never walked.
                if (child->Plugin() && child->Plugin()->resultGroup && !IsHidden(*child->Plugin()->resultGroup))
                    CollectShownPaths(*child->Plugin()->resultGroup, paths);
                break;
            case ArtType::raster:
                break;
        }
    }
}

bool Finite(const HostPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool FiniteAnchors(const PathData& path) {
    return std::all_of(path.anchors.begin(), path.anchors.end(),
                       [](const Anchor& a) { return Finite(a.point) && Finite(a.in) && Finite(a.out); });
}

// The member paths an art draws: itself, or a compound path's shown members
// with at least two anchors.
std::vector<const PathData*> Members(const Art& art) {
    std::vector<const PathData*> members;
    const auto take = [&](const Art& path) {
        // Members with fewer than two anchors are dropped because they give no segment. An art
        // left with none is skipped silently by BuildLineArtSvg and not counted in skippedPaths.
        if (path.Path() && path.Path()->anchors.size() >= 2) members.push_back(path.Path());
    };
    if (art.Type() == ArtType::path) {
        take(art);
    } else {
        for (const Art* child = art.FirstChild(); child; child = child->Next())
            if (!IsHidden(*child)) take(*child);
    }
    return members;
}

// The style an art is painted with: a compound path's is its first member's.
PathStyle StyleOf(const Art& art) {
    // A compound path has no PathData of its own, so its first child's style is used. If there is
    // no child, or the child is no path, the default style is used.
    const Art* source = art.Path() ? &art : art.FirstChild();
    return source && source->Path() ? source->Path()->style : DefaultPathStyle();
}

// The profile's mean total width over the path's length, relative to the
// stroke width (1 for a uniform width); the sides are held beyond the first
// and the last width point.
double AverageWidthFactor(const WidthProfile& profile) {
    // Trapezoid integration over t. Example: points at t 0.25 with total 2 and at t 0.75 with
    // total 4 give 0.25·2 + 0.5·(2+4)/2 + 0.25·4 = 3.
    if (profile.Empty() || !IsValidWidthProfile(profile)) return 1.0;
    const auto total = [](const WidthPoint& p) { return p.left + p.right; };
    const std::vector<WidthPoint>& points = profile.points;
    double sum = points.front().t * total(points.front());
    for (size_t i = 0; i + 1 < points.size(); ++i)
        sum += (points[i + 1].t - points[i].t) * (total(points[i]) + total(points[i + 1])) / 2;
    sum += (1.0 - points.back().t) * total(points.back());
    return sum;
}

double StrokeWidthOf(const Art& art, const PathStyle& style) {
    // Only a plain path has a profile; a compound path uses a factor of 1.
    const WidthProfile* profile = art.Path() ? &art.Path()->widthProfile : nullptr;
    return style.strokeWidth * (profile ? AverageWidthFactor(*profile) : 1.0);
}

bool Drawable(const Art& art, const PathStyle& style) {
    // One non-finite anchor point, in handle or out handle in any member, refuses the whole art,
    // as does a non-finite stroke width.
    if (!std::isfinite(style.strokeWidth)) return false;
    for (const PathData* member : Members(art))
        if (!FiniteAnchors(*member)) return false;
    return true;
}

// A zero width, for example from a profile whose totals are all zero, draws no stroke even when
// stroke paint is on.
bool Strokes(const PathStyle& style, double width) { return style.strokePaint != 0 && width > 0; }

// A number with at most three decimals, without trailing zeros and without "-0";
// beyond 10^15 in magnitude in exponent form, which keeps the text short.
std::string Number(double value) {
    assert(std::isfinite(value));
    char text[64];
    if (std::fabs(value) >= 1e15) {
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }
    // Examples: 1.5 gives "1.500", then "1.5". 2 gives "2.000", then "2". -0.0004 gives "-0.000",
    // then "-0", then "0".
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out(text);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

// NaN and infinities become 0; every other value is clamped to 0..1.
double Unit(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }

// "#rrggbb": gray is ink (1 black), four-colour is CMYK, three-colour RGB;
// other kinds draw black.
std::string ColorText(const Color& color) {
    const auto& c = color.components;
    double r = 0, g = 0, b = 0;
    switch (color.kind) {
        case kColorGray:
            // Gray holds ink, so 0.25 gives 0.75 × 255 = 191.25, rounded to 191, which is
            // "#bfbfbf". In CMYK, cyan 1 with the rest 0 gives "#00ffff".
            r = g = b = 1.0 - Unit(c[0]);
            break;
        case kColorFour:
            r = (1.0 - Unit(c[0])) * (1.0 - Unit(c[3]));
            g = (1.0 - Unit(c[1])) * (1.0 - Unit(c[3]));
            b = (1.0 - Unit(c[2])) * (1.0 - Unit(c[3]));
            break;
        case kColorThree:
            r = Unit(c[0]);
            g = Unit(c[1]);
            b = Unit(c[2]);
            break;
        default:
            break;
    }
    // Eight bytes hold "#", six hex digits and the terminator. Clamped channels never need more
    // than two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(std::lround(r * 255)),
                  static_cast<unsigned>(std::lround(g * 255)), static_cast<unsigned>(std::lround(b * 255)));
    return text;
}

const char* CapText(int32_t cap) {
    switch (cap) {
        case 1:
            return "round";
        case 2:
            return "square";
        default:
            // 0 and every code other than 1 or 2 give a butt cap.
            return "butt";
    }
}

// Values are written inside double quotes, so the apostrophe needs no escape.
std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Document points to the picture's coordinates: x from the left edge, y down
// from the top edge.
struct Flip {
    HostRect bounds;
    std::string Point(const HostPoint& p) const {
        // Example: with left 10 and top 100, the document point (15, 80) becomes "5 20".
        return Number(p.x - bounds.left) + " " + Number(bounds.top - p.y);
    }
};

std::string PathDataText(const std::vector<const PathData*>& members, const Flip& flip) {
    std::string d;
    for (const PathData* path : members) {
        if (!d.empty()) d += " ";
        // Each member opens a subpath at its first anchor. SVG's C command starts from the current
        // point, so only p1, p2 and p3 of each cubic are written.
        d += "M" + flip.Point(path->anchors.front().point);
        for (int i = 0; i < CubicCount(*path); ++i) {
            const HostBezier cubic = SegmentCubic(*path, i);
            d += " C" + flip.Point(cubic.p1) + " " + flip.Point(cubic.p2) + " " + flip.Point(cubic.p3);
        }
        if (path->closed) d += " Z";
    }
    return d;
}

std::string PathElement(const Art& art, const Flip& flip) {
    const PathStyle style = StyleOf(art);
    const double width = StrokeWidthOf(art, style);
    std::string element = "<path d=\"" + PathDataText(Members(art), flip) + "\"";
    if (style.fillPaint != 0) {
        element += " fill=\"" + ColorText(style.fillColor) + "\" fill-rule=\"" +
                   (style.evenOdd != 0 ? "evenodd" : "nonzero") + "\"";
    } else {
        element += " fill=\"none\"";
    }
    if (Strokes(style, width)) {
        // A non-finite miter limit becomes 4, and one below 1 is raised to 1.
        const double miter = std::isfinite(style.miterLimit) ? std::max(1.0, style.miterLimit) : 4.0;
        element += " stroke=\"" + ColorText(style.strokeColor) + "\" stroke-width=\"" + Number(width) +
                   "\" stroke-linecap=\"" + CapText(style.lineCap) + "\" stroke-linejoin=\"miter\" stroke-miterlimit=\"" +
                   Number(miter) + "\"";
    }
    return element + "/>\n";
}

// Written with negations so that NaN edges also count as empty.
bool Empty(const HostRect& r) { return !(r.right > r.left) || !(r.top > r.bottom); }

bool FiniteRect(const HostRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// y runs up, so the union keeps the largest top and the smallest bottom.
void Include(HostRect& into, const HostRect& r) {
    into.left = std::min(into.left, r.left);
    into.top = std::max(into.top, r.top);
    into.right = std::max(into.right, r.right);
    into.bottom = std::min(into.bottom, r.bottom);
}

struct LayerPaths {
    std::string title;
    std::vector<const Art*> paths;
};

// The picture's rectangle: the original image's, else the drawn art's with
// half the widest stroke around it, else one point at the origin.
HostRect PictureBounds(const Document& document, const std::vector<LayerPaths>& layers) {
    if (const Art* original = FindOriginalImage(document)) {
        const HostRect r = ArtBounds(*original, nullptr);
        // The original image's rectangle wins even when drawn paths reach past it.
        if (FiniteRect(r) && !Empty(r)) return r;
    }
    HostRect bounds = kNoArtBounds;
    double widest = 0;
    for (const LayerPaths& layer : layers) {
        for (const Art* art : layer.paths) {
            const HostRect r = ArtBounds(*art, nullptr);
            // Zero-width or zero-height rectangles, such as a straight horizontal line's, are
            // still taken in, unlike with Empty.
            if (FiniteRect(r) && r.right >= r.left && r.top >= r.bottom) Include(bounds, r);
            const PathStyle style = StyleOf(*art);
            const double width = StrokeWidthOf(*art, style);
            if (Strokes(style, width)) widest = std::max(widest, width);
        }
    }
    // A right edge still left of the left edge means no art rectangle was taken in, so the picture
    // falls back to one point at the origin.
    if (bounds.right < bounds.left) return HostRect{0, 1, 1, 0};
    const HostRect widened{bounds.left - widest / 2, bounds.top + widest / 2, bounds.right + widest / 2,
                           bounds.bottom - widest / 2};
    // An area that is still empty, for a flat unstroked line, becomes a 1 × 1 rectangle starting
    // at its left edge and centred on its top.
    return Empty(widened) ? HostRect{widened.left, widened.top + 0.5, widened.left + 1, widened.top - 0.5} : widened;
}

}  // namespace

LineArtSvg BuildLineArtSvg(const Document& document) {
    LineArtSvg svg;
    std::vector<LayerPaths> layers;
    // Layers are taken from the last index down. SVG paints later elements over earlier ones, so
    // layer 0 is painted last.
    for (int i = document.LayerCount() - 1; i >= 0; --i) {
        const Layer& layer = *document.LayerAt(i);
        if (!layer.visible || IsSpecialLayer(layer) || IsHidden(layer.Group())) continue;
        LayerPaths shown{Utf16ToUtf8(layer.title), {}};
        std::vector<const Art*> candidates;
        CollectShownPaths(layer.Group(), candidates);
        for (const Art* art : candidates) {
            // Art without drawable members is passed over without counting. Only art refused by
            // Drawable is counted as skipped.
            if (Members(*art).empty()) continue;
            if (!Drawable(*art, StyleOf(*art))) {
                ++svg.skippedPaths;
                continue;
            }
            shown.paths.push_back(art);
        }
        if (!shown.paths.empty()) layers.push_back(std::move(shown));
    }

    svg.bounds = PictureBounds(document, layers);
    const Flip flip{svg.bounds};
    const std::string width = Number(svg.bounds.right - svg.bounds.left);
    const std::string height = Number(svg.bounds.top - svg.bounds.bottom);
    std::string& out = svg.text;
    out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // width and height are in points and the viewBox uses the same numbers, so one user unit is
    // one point.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "pt\" height=\"" + height +
           "pt\" viewBox=\"0 0 " + width + " " + height + "\">\n";
    for (const LayerPaths& layer : layers) {
        out += "<g data-layer=\"" + EscapeXml(layer.title) + "\">\n";
        for (const Art* art : layer.paths) {
            out += PathElement(*art, flip);
            ++svg.pathCount;
        }
        out += "</g>\n";
    }
    out += "</svg>\n";
    return svg;
}

bool WriteLineArtSvg(const Document& document, const std::string& path, LineArtSvg* written, std::string* error) {
    LineArtSvg svg = BuildLineArtSvg(document);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(svg.text.data(), static_cast<std::streamsize>(svg.text.size()));
    file.close();
    // The stream state is tested once after close, so a failure to open, to write or to close each
    // gives the same error.
    if (!file) {
        *error = "cannot write " + path;
        return false;
    }
    // `written` is filled only on success.
    if (written) *written = std::move(svg);
    return true;
}

}  // namespace host
