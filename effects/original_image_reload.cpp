// The shared gray copy of the original image follows the document: the
// raster named "[*]" in the layer "[*]", or nothing when there is none. The
// live art drawn from the image (dash, crop with image, stipple) follows it
// too: when the image is assigned, moved, removed or its pixels change, each
// such art is updated at once, before the preview that follows the image is
// drawn.
#include "document/name_tags.h"
#include "effects/dash_layer_updates.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

// Whether the copy holds the image of the open document as the live art
// was last drawn from: not before the first load of a document.
bool gImageKnown = false;
// The document the copy was loaded for. Another document made current (opened
// while one is open, or its window brought to the front) has its live art
// drawn from its own image: its first load marks nothing.
HostDocument gImageDocument = nullptr;

HostDocument CurrentDocument() {
    HostDocument document = nullptr;
    if (suites::Document->GetCurrentDocument(&document) != 0) return nullptr;
    return document;
}

HostErr UpdateImageArt() {
    if (HostErr err = gDashGroup.UpdateEveryArt()) return err;
    if (HostErr err = gImageCropGroup.UpdateEveryArt()) return err;
    return gStippleGroup.UpdateEveryArt();
}

}  // namespace

HostErr ReloadOriginalImage() {
    const HostArt raster = gOriginalImage.m_raster;
    const uintptr_t stamp = gOriginalImage.m_stamp;
    // A failed load leaves the copy empty; the sampler then says so, and the
    // next reload tries again.
    gOriginalImage.LoadFromRaster(FindOriginalImage());
    const bool changed = gOriginalImage.m_raster != raster || (raster && gOriginalImage.m_stamp != stamp);
    const HostDocument document = CurrentDocument();
    const bool known = gImageKnown && document == gImageDocument;
    gImageKnown = true;
    gImageDocument = document;
    if (!known) {
        // The document's own art was drawn from its own image.
        gImageCropGroup.NoteEveryArtDrawn();
        return 0;
    }
    return changed ? UpdateImageArt() : 0;
}

void ForgetOriginalImage() { gImageKnown = false; }
