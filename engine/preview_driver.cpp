// The preview update driver's entry points: when and how much to render, and
// the first creation of the preview raster "[$]".
#include "document/line_interval.h"
#include "document/name_tags.h"
#include "engine/halftone_engine.h"
#include "engine/preview_driver_raster.h"
#include "engine/working_grid.h"
#include "shell/cpu_features.h"
#include "shell/module_objects.h"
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

// The stamp selector of a raster's pixels.
constexpr int32_t kPreviewPixelStamp = 4;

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
    if (mode != kUpdateRefit && shown && !PreviewAsWritten(preview)) mode = kUpdateRefit;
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
    if (!SameGridOriginal(ReadGridOriginal(original), m_gridOriginal)) mode = kUpdateRefit;

    UndoBracket bracket;
    HostErr result = 0;
    if (mode == kUpdateRefit) {
        gOriginalImage.LoadFromRaster(original);
        int32_t force = 1;
        renewOriginalImage(original, force);
        if (HostErr err = FitPreviewRaster(*this, preview, preview)) return err;
        result = RenderPreview(preview, 1);
    } else {
        result = RenderPreview(preview, mode == kUpdateChanges ? 0 : 1);
    }
    NoteWrittenPreview(preview);
    return result;
}

bool HalftoneEngine::ShownPreviewOutdated() const {
    if (!m_gridOriginal.raster) return false;
    HostArt preview = nullptr;
    int32_t shown = 0;
    FindPreviewImage(preview, shown);
    if (!shown || !preview || preview != m_writtenPreview) return false;
    // An undo or redo puts back this raster as an earlier step left it: drawn
    // for the grid and the line interval of then, not of the view now.
    if (!PreviewAsWritten(preview)) return true;
    if (m_gridLineInterval > 0 && GridLineInterval(CurrentLineInterval()) != m_gridLineInterval) return true;
    return !SameGridOriginal(ReadGridOriginal(FindOriginalImage()), m_gridOriginal);
}

void HalftoneEngine::NoteWrittenPreview(HostArt previewRaster) {
    uintptr_t stamp = 0;
    const bool read = suites::Art->GetArtTimeStamp(previewRaster, kPreviewPixelStamp, &stamp) == 0;
    m_writtenPreview = read ? previewRaster : nullptr;
    m_writtenPreviewStamp = stamp;
}

bool HalftoneEngine::PreviewAsWritten(HostArt previewRaster) const {
    uintptr_t stamp = 0;
    if (!previewRaster || previewRaster != m_writtenPreview) return false;
    return suites::Art->GetArtTimeStamp(previewRaster, kPreviewPixelStamp, &stamp) == 0 &&
           stamp == m_writtenPreviewStamp;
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
    const HostErr result = RenderPreview(raster, 1);
    NoteWrittenPreview(raster);
    return result;
}
