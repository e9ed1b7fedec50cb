#include "ui/assign_original.h"

#include <cstdio>

#include "document/name_tags.h"
#include "effects/dash_layer_updates.h"
#include "resources/resource_ids.h"
#include "shell/art_matcher.h"
#include "shell/localized_string.h"
#include "shell/plugin_globals.h"
#include "shell/result_codes.h"
#include "shell/suites.h"
#include "ui/kept_current_layer.h"
#include "ui/selected_art.h"

namespace {

// Alert texts hold at most this many characters.
constexpr int kAlertSize = 128;

// A failed read leaves the preset colour space, which is not gray.
bool IsGrayRecord(HostArt raster) {
    HostRasterRecord record{};
    record.colorSpace = 255;
    record.bitsPerPixel = 255;
    suites::Raster->GetRasterRecord(raster, &record);
    return record.colorSpace == kHostRasterGray;
}

void ShowNoGrayImage() {
    if (!ShowLocalizedAlert(kStrNoGrayImageSelected)) ShowErrorWithCode(kStrUnknownError, kStrNoGrayImageSelected);
}

// The first selected raster that is not the engraving preview, which is drawn
// from the original image and cannot stand for it (the user selects it with
// Unlock All); null when the preview is the only one.
HostArt FirstImageOtherThanThePreview(const ArtMatcher& rasters) {
    HostArt preview = nullptr;
    int32_t shown = 0;
    FindPreviewImage(preview, shown);
    for (int32_t i = 0; i < rasters.Count(); ++i)
        if (rasters.At(i) != preview) return rasters.At(i);
    return nullptr;
}

// The original layer, made on request; its group art and the original image it
// already holds, if any.
struct OriginalPlace {
    HostLayer layer = nullptr;
    HostArt group = nullptr;
    HostArt image = nullptr;
};

HostErr FindOrMakeOriginalPlace(OriginalPlace& place) {
    place.layer = FindOriginalLayer();
    if (!place.layer) {
        if (HostErr err = suites::Layer->InsertLayer(nullptr, kHostPlaceLayerBottom, &place.layer)) return err;
        if (!place.layer) return kErrBadArt;
        TagOriginalLayer(place.layer);
    }
    if (HostErr err = suites::Art->GetFirstArtOfLayer(place.layer, &place.group)) return err;
    if (!place.group) return kErrBadArt;
    place.image = FindOriginalImageUnder(place.group);
    return 0;
}

// The raster replaces the layer's original image. When it already is that
// image it is kept (disposing it and then moving it would move a disposed art)
// and is only tagged and locked again.
HostErr PlaceOriginal(HostArt raster, const OriginalPlace& place) {
    HostErr result = 0;
    if (place.image != raster) {
        if (place.image) result = suites::Art->DisposeArt(place.image);
        if (HostErr err = suites::Art->ReorderArt(raster, kHostPlaceInsideFirst, place.group)) return err;
    }
    TagOriginalImage(raster);
    suites::Art->SetArtUserAttr(raster, kHostArtLocked, kHostArtLocked);
    suites::Layer->SetLayerEditable(place.layer, 0);
    return result;
}

}  // namespace

HostErr AssignAsOriginal() {
    ArtMatcher rasters;
    if (CollectSelected(rasters, kSelectedRasters) != 0 || rasters.Count() == 0) return 0;
    const HostArt raster = FirstImageOtherThanThePreview(rasters);
    if (!raster) {
        ShowLocalizedAlert(kStrPreviewIsNoOriginal);
        return 0;
    }
    if (!IsGrayRecord(raster)) {
        ShowNoGrayImage();
        return 0;
    }

    // A new original layer would stay current.
    const KeptCurrentLayer keep;
    OriginalPlace place;
    HostErr result = FindOrMakeOriginalPlace(place);
    if (result == 0) result = PlaceOriginal(raster, place);
    // The stroke sampler and the effects read the new original from here on.
    if (result == 0) ReloadOriginalImage();
    return result;
}

void ShowErrorWithCode(int32_t stringId, int32_t number) {
    char text[kAlertSize] = {};
    LoadLocalizedStringA(gModuleHandle, static_cast<uint32_t>(stringId), text, kAlertSize);
    char alert[kAlertSize] = {};
    // A longer text is cut to the 127 characters an alert holds.
    if (std::snprintf(alert, sizeof alert, "%s%d", text, number) < 0) return;
    ShowAlertText(alert);
}
