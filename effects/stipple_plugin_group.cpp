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
#include "engine/preview_memory.h"
#include "geometry/scan_converter.h"
#include "resources/resource_ids.h"
#include "shell/localized_string.h"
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

// Empties the result group and names it "[..]" unless the user named it.
HostErr EmptyResult(HostArt result) {
    if (HostErr err = DisposeChildArt(result)) return err;
    NameResultGroup(result);
    return 0;
}

// What the dots are made from: the stipple art, its source, the original
// image, and whether the source's stroke is white (dots by lightness).
struct DotSource {
    HostArt art;
    HostArt source;
    int16_t sourceType;
    HostArt original;
    bool white;
};

// The dots over the window into the store: the image read (darkness, or
// lightness for a white stroke), cleared outside the source and under other
// line art, then placed and relaxed. Answers the first failure.
HostErr PlaceDots(StipplePluginGroup& handler, const DotSource& from, const StippleWindow& window,
                  StipplePointStore& store) {
    const int32_t w = window.width, h = window.height;
    StippleBuffers buffers;
    if (HostErr err = FetchImagePixels(from.original, window, buffers.window)) return err;
    const int64_t pixels = window.Pixels();
    if (!from.white)
        for (int64_t i = 0; i < pixels; ++i) buffers.window[i] = static_cast<uint8_t>(255 - buffers.window[i]);

    HostBlock owners = nullptr;
    if (HostErr err = suites::Blocks->AllocateBlock(static_cast<size_t>(pixels) * sizeof(int32_t), "stencile", &owners))
        return err;
    if (!owners) return kErrBlockAlloc;
    buffers.owners = static_cast<int32_t*>(owners);
    Matrix q = window.matrix;
    if (!Matrix::InvertFlipY(q)) return kErrImageNotUpright;
    // Nothing outside the source, nothing under other line art.
    if (HostErr err = gScanConverter.FillArtBytes(from.source, from.sourceType, q, buffers.window, w,
                                                  IntRect{0, 0, w, h}, kFillOutside, 0))
        return err;
    if (HostErr err = RasterizeStencilArt(handler, gScanConverter, q, buffers.window, w, h, from.art)) return err;

    if (HostErr err = buffers.placer.Init(w, h, kStippleCellSize)) return err;
    buffers.placer.Reset(buffers.window);
    GenerateStipples(buffers.owners, buffers.placer, store, buffers.window, w, h);
    return 0;
}

}  // namespace

double StippleDotPitch(double interval, double strokeWidth) {
    const double i = interval > 0 && std::isfinite(interval) ? interval : kDefaultStrokeInterval;
    const double tenWidths = 10 * strokeWidth;
    if (i / 2 > tenWidths || !(tenWidths > 0)) return i / 2;
    return std::min(2 * i, tenWidths);
}

HostPathStyle StippleDotStyle(const HostPathStyle& source, double pitch) {
    HostPathStyle dot = source;
    dot.strokePaint = 1;
    dot.lineCap = 1;
    dot.strokeWidth = pitch * 0.1;
    // A dot is a point: a dash pattern of the source would only make the
    // layer's dash setting take the dots for lines to dash.
    dot.dashCount = 0;
    return dot;
}

double StipplePieceFactor(float radius) {
    const double factor = (static_cast<double>(radius) + 1) / 3;
    if (!(factor > 1)) return 1;
    return std::ceil(factor * 4) / 4;
}

HostErr StipplePluginGroup::Update(HostArt art) {
    const HostArt original = FindOriginalImage();
    if (!original) return 0;
    NoteMaskUse(art, StippleMaskSum(art));
    HostArt edit = nullptr, result = nullptr, source = nullptr;
    int16_t sourceType = 0;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;
    if (HostErr err = FirstSource(edit, source, sourceType)) return err;
    // The source removed (cut, deleted) takes its dots with it: dots kept
    // without a source could never follow anything again.
    if (!source) return EmptyResult(result);

    HostPathStyle style{};
    if (HostErr err = suites::PathStyle->GetPathStyle(source, &style, nullptr)) return err;
    if (!style.strokePaint) return EmptyResult(result);

    double interval = kDefaultStrokeInterval;
    ReadStrokeInterval(interval);
    const double pitch = StippleDotPitch(interval, style.strokeWidth);
    HostRect hostBounds{};
    if (HostErr err = suites::Art->GetArtBounds(source, &hostBounds)) return err;
    const Rect bounds = std::bit_cast<Rect>(hostBounds);
    StippleWindow window;
    if (HostErr err = PlanImageWindow(original, bounds, kPixelsPerPitch / pitch, window)) {
        EmptyResult(result);
        if (err == kErrImageNotUpright) ShowLocalizedAlert(kStrStippleImageNotUpright);
        return err;
    }
    if (window.Empty()) return EmptyResult(result);  // the source lies off the image
    // Refused before any work: the dots the art has stay.
    const uint64_t needed = StippleMemoryNeed(window), bound = StippleMemoryBound();
    if (window.Pixels() > kMaxStippleWindowPixels || needed > bound)
        return AlertLiveArtTooLarge(kStrStippleTooLarge, interval, bounds.right - bounds.left,
                                    bounds.top - bounds.bottom, needed, bound);

    StipplePointStore store;
    const DotSource dots{art, source, sourceType, original, IsWhiteColor(style.strokeColor)};
    if (HostErr err = PlaceDots(*this, dots, window, store)) return err;
    if (HostErr err = EmptyResult(result)) return err;

    Matrix p = window.matrix;
    p.d = -p.d;  // window pixels (y down) to document points
    return WriteStippleDots(result, store, p, StippleDotStyle(style, pitch));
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
