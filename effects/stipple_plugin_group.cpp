#include "effects/stipple_plugin_group.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "document/art_name.h"
#include "document/line_interval.h"
#include "document/name_tags.h"
#include "document/white_color.h"
#include "effects/stipple_placer.h"
#include "effects/stipple_point_store.h"
#include "geometry/scan_converter.h"
#include "shell/module_objects.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// One dot pitch is this many window pixels.
constexpr double kPixelsPerPitch = 6;

// The update's host blocks, released however it ends.
struct StippleBuffers {
    uint8_t* window = nullptr;
    int32_t* owners = nullptr;
    StipplePlacer placer;
    ~StippleBuffers() {
        if (window) suites::Blocks->FreeBlock(window);
        if (owners) suites::Blocks->FreeBlock(owners);
    }
};

HostErr FirstSource(HostArt edit, HostArt& source, int16_t& type) {
    source = nullptr;
    if (HostErr err = suites::Art->GetArtLastChild(edit, &source)) return err;
    if (!source) return 0;
    return suites::Art->GetArtType(source, &type);
}

// Names the result group "[..]" unless the user named it.
void NameResultGroup(HostArt result) {
    std::string name;
    int32_t isDefault = 0;
    if (ReadArtName(result, name, isDefault) == 0 && isDefault) TagStippleGroup(result);
}

// A zero-length two-anchor path at the point, topmost in the result group. A
// dot that cannot be made whole is taken out again.
HostErr WriteDot(HostArt result, const Vec2& at, HostPathStyle style, double pieceFactor) {
    HostArt dot = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtPath, kHostPlaceInsideFirst, result, &dot)) return err;
    const HostPoint p{at.x, at.y};
    const HostSegment anchors[2] = {{p, p, p, 1}, {p, p, p, 1}};
    style.miterLimit = pieceFactor;
    HostErr err = suites::Path->SetAnchors(dot, 0, 2, anchors);
    if (err == 0) err = suites::PathStyle->SetPathStyle(dot, &style);
    if (err == 0) err = TagStippleDot(dot);
    if (err != 0) suites::Art->DisposeArt(dot);
    return err;
}

}  // namespace

double StippleDotPitch(double interval, double strokeWidth) {
    const double i = interval > 0 && std::isfinite(interval) ? interval : kDefaultStrokeInterval;
    const double tenWidths = 10 * strokeWidth;
    if (i / 2 > tenWidths || !(tenWidths > 0)) return i / 2;
    return std::min(2 * i, tenWidths);
}

double StipplePieceFactor(float radius) {
    const double factor = (static_cast<double>(radius) + 1) / 3;
    if (!(factor > 1)) return 1;
    return std::ceil(factor * 4) / 4;
}

HostErr StipplePluginGroup::Update(HostArt art) {
    const HostArt original = FindOriginalImage();
    if (!original) return 0;
    HostArt edit = nullptr, result = nullptr, source = nullptr;
    int16_t sourceType = 0;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;
    if (HostErr err = FirstSource(edit, source, sourceType)) return err;
    if (!source) return 0;
    if (HostErr err = DisposeChildArt(result)) return err;
    NameResultGroup(result);

    HostPathStyle style{};
    if (HostErr err = suites::PathStyle->GetPathStyle(source, &style, nullptr)) return err;
    if (!style.strokePaint) return 0;

    double interval = kDefaultStrokeInterval;
    ReadStrokeInterval(interval);
    const double pitch = StippleDotPitch(interval, style.strokeWidth);
    const double s = kPixelsPerPitch / pitch;
    HostPathStyle dotStyle = style;
    dotStyle.strokePaint = 1;
    dotStyle.lineCap = 1;
    dotStyle.strokeWidth = pitch * 0.1;
    // A dot is a point: a dash pattern of the source would only make the
    // layer's dash setting take the dots for lines to dash.
    dotStyle.dashCount = 0;
    const bool white = IsWhiteColor(style.strokeColor);

    HostRect hostBounds{};
    if (HostErr err = suites::Art->GetArtBounds(source, &hostBounds)) return err;
    StippleBuffers buffers;
    int32_t w = 0, h = 0;
    Matrix p{};
    if (HostErr err = FetchImagePixels(original, std::bit_cast<Rect>(hostBounds), s, buffers.window, w, h, p))
        return err;
    if (!buffers.window) return 0;  // the source lies off the image
    const int64_t pixels = int64_t{w} * h;
    if (!white)
        for (int64_t i = 0; i < pixels; ++i) buffers.window[i] = static_cast<uint8_t>(255 - buffers.window[i]);

    HostBlock owners = nullptr;
    if (HostErr err = suites::Blocks->AllocateBlock(static_cast<size_t>(pixels) * sizeof(int32_t), "stencile", &owners))
        return err;
    buffers.owners = static_cast<int32_t*>(owners);
    Matrix q = p;
    if (!Matrix::InvertFlipY(q)) return kErrImageNotUpright;
    // Nothing outside the source, nothing under other line art.
    if (HostErr err = gScanConverter.FillArtBytes(source, sourceType, q, buffers.window, w, IntRect{0, 0, w, h},
                                                  kFillOutside, 0))
        return err;
    if (HostErr err = RasterizeStencilArt(*this, gScanConverter, q, buffers.window, w, h, art)) return err;

    if (HostErr err = buffers.placer.Init(w, h, kStippleCellSize)) return err;
    buffers.placer.Reset(buffers.window);
    StipplePointStore store;
    GenerateStipples(buffers.owners, buffers.placer, store, buffers.window, w, h);

    p.d = -p.d;  // window pixels (y down) to document points
    HostErr last = 0;
    for (int32_t i = 0; i < store.Count(); ++i) {
        const StipplePoint& dot = store.At(i);
        Vec2 at{dot.x, dot.y};
        Vec2::Transform(at, p);
        last = WriteDot(result, at, dotStyle, StipplePieceFactor(dot.radius));
    }
    return last;
}

HostErr StipplePluginGroup::MakeStippleArt(HostArt path, const StippleParams& params) {
    HostArt art = nullptr, edit = nullptr;
    HostErr err = suites::Art->NewArt(kHostArtPlugin, kHostPlaceAbove, path, &art);
    if (err == 0) err = suites::PluginGroup->AttachPluginGroup(art, Group());
    if (err == 0) err = suites::PluginGroup->GetPluginArtEditArt(art, &edit);
    if (err == 0) err = suites::Art->ReorderArt(path, kHostPlaceInsideLast, edit);
    if (err == 0) err = suites::PluginGroup->SetPluginArtDataSize(art, sizeof(StippleParams));
    if (err == 0) err = suites::PluginGroup->SetPluginArtDataRange(art, &params, 0, sizeof(StippleParams));
    if (err != 0) suites::Undo->UndoToStepStart();
    return err;
}
