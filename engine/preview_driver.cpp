// The preview update driver's entry points: when and how much to render, and
// the first creation of the preview raster "[$]".
#include "document/line_interval.h"
#include "document/name_tags.h"
#include "engine/halftone_engine.h"
#include "engine/preview_driver_raster.h"
#include "engine/working_grid.h"
#include "shell/cpu_features.h"
#include "shell/suites.h"

namespace {

// Joins the update's changes to the current undo step unless a bracket is
// already open; the bracket opened here closes with the object.
class UndoBracket {
public:
    UndoBracket() {
        int32_t open = 0;
        suites::Undo->GetUndoBracket(&open);
        if (open == 0) opened_ = suites::Undo->SetUndoBracket(1) == 0;
    }
    ~UndoBracket() {
        if (opened_) suites::Undo->SetUndoBracket(0);
    }
    UndoBracket(const UndoBracket&) = delete;
    UndoBracket& operator=(const UndoBracket&) = delete;

private:
    bool opened_ = false;
};

// The document's line interval, 1 point when it stores none.
double CurrentLineInterval() {
    double interval = kDefaultStrokeInterval;
    ReadStrokeInterval(interval);
    return interval;
}

}  // namespace

HostErr HalftoneEngine::UpdatePreview(UpdateMode mode) {
    if (!HasAvx2()) return kPreviewNeedsAvx2;
    HostArt preview = nullptr;
    int32_t shown = 0;
    FindPreviewImage(preview, shown);
    if (mode == kUpdateChanges && shown != m_previewShown) mode = kUpdateRefit;
    // The grid's resolution follows the line interval: one set since the grid
    // was fit (by "Set Line Interval", or an undo) refits it as Show Engrave
    // does. On the old grid a finer interval may come to a pixel or less, and
    // the lines drown in gray.
    if (mode != kUpdateRefit && m_gridLineInterval > 0 && GridLineInterval(CurrentLineInterval()) != m_gridLineInterval)
        mode = kUpdateRefit;
    m_previewShown = shown;
    if (!shown) return 0;
    const HostArt original = FindOriginalImage();
    if (!original) return 0;

    UndoBracket bracket;
    if (mode == kUpdateRefit) {
        int32_t force = 1;
        renewOriginalImage(original, force);
        if (HostErr err = FitPreviewRaster(*this, preview, preview)) return err;
        return RenderPreview(preview, 1);
    }
    return RenderPreview(preview, mode == kUpdateChanges ? 0 : 1);
}

HostErr HalftoneEngine::CreatePreviewImage(HostArt originalImage, HostArt placement) {
    // The render below runs the solver's AVX2 kernels.
    if (!HasAvx2()) return kPreviewNeedsAvx2;
    HostArt raster = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtRaster, kHostPlaceInsideFirst, placement, &raster)) return err;
    TagPreviewImage(raster);
    suites::Art->SetArtUserAttr(raster, kHostArtLocked, kHostArtLocked);

    int32_t force = 1;
    renewOriginalImage(originalImage, force);
    if (HostErr err = FitPreviewRaster(*this, raster, originalImage)) return err;
    if (m_width > 0 && m_height > 0) {
        if (HostErr err = WriteGrayRect(raster, m_originalData, m_stride, IntRect{0, 0, m_width, m_height}))
            return err;
    }
    return RenderPreview(raster, 1);
}
