/*
 * Runs the crop-with-image commands and rebuilds the art. MakeImageCropArt collects the selection,
 * publishes it in gImageCropSelection with gImageCropArt cleared, and runs the threshold dialog,
 * whose first apply makes the art. Edit points gImageCropArt at existing art first. Update notes
 * what the art is drawn from, empties the result group, and fills it with pieces cut from the edit
 * group's visible paths.
 */
#include "effects/image_crop_plugin_group.h"

#include <cmath>

#include "document/art_walk.h"
#include "document/line_interval.h"
#include "effects/cut_path_by_darkness.h"
#include "effects/image_crop_dialog.h"
#include "effects/image_crop_params.h"
#include "resources/resource_ids.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "ui/toolkit_tables.h"

namespace {

// The dialog result on which RunThresholdDialog undoes to the start of the step.
constexpr int32_t kDialogCancel = 2;

// Runs the threshold dialog on the threshold; anything but OK undoes what the
// dialog did (a dialog that could not be shown did nothing).
void RunThresholdDialog(const char* name, double threshold) {
    // The threshold's address is the dialog's user data, read by ImageCropDialogInit; it lives on
    // this frame for the whole modal run.
    const int32_t result = gDialogFuncs->RunModalDialog(nullptr, name, kImageCropDialogId + gLanguageOffset, 0,
                                                        &ImageCropDialogInit, &threshold, 0);
    if (result == kDialogCancel) suites::Undo->UndoToStepStart();
}

}  // namespace

float ImageCropMinimumPieceLength() {
    double interval = 0;
    ReadStrokeInterval(interval);
    // An interval of 0.5 gives 1.0; zero, negative, infinite or NaN intervals give 0.
    return std::isfinite(interval) && interval > 0 ? static_cast<float>(interval * 2) : 0.0f;
}

HostErr ImageCropPluginGroup::MakeImageCropArt() {
    ArtMatcher selection;
    // Compound paths as the crop collects them: a selected compound path goes in
    // whole, its members with it, and each member is cut as a path.
    selection.AddSpec(kHostArtPath, 0x80801, kHostArtSelected);
    selection.AddSpec(kHostArtCompoundPath, 0x80001, kHostArtSelected);
    selection.AddSpec(kHostArtPlugin, kHostArtSelected, kHostArtSelected);
    selection.CollectFromDocument();
    if (selection.Count() == 0) return 0;
    // Points at the local selection only while the dialog runs; the null art makes the first apply
    // build the art.
    gImageCropSelection = &selection;
    gImageCropArt = nullptr;
    RunThresholdDialog("image clip", kDefaultImageCropThreshold);
    gImageCropSelection = nullptr;
    return 0;
}

HostErr ImageCropPluginGroup::Edit(HostArt art) {
    gImageCropArt = art;
    RunThresholdDialog("image crop", ReadImageCropThreshold(art));
    return 0;
}

HostErr ImageCropPluginGroup::Update(HostArt art) {
    NoteDrawn(art);
    const float minimumLength = ImageCropMinimumPieceLength();
    int32_t size = 0;
    if (HostErr err = suites::PluginGroup->GetPluginArtDataSize(art, &size)) return err;
    // Stored as a percent and passed as a fraction: 30 becomes 0.3.
    const double threshold = ReadImageCropThreshold(art) * 0.01;
    HostArt edit = nullptr, result = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;
    // The old pieces go before the walk, so each update starts from an empty result group.
    if (HostErr err = DisposeChildArt(result)) return err;

    HostErr first = 0;
    WalkArtTree(0, edit, [&](HostArt& a) -> ArtWalkFlags {
        if (IsHiddenArt(a)) return kArtWalkGoOn | kArtWalkEnterResult;
        int16_t type = 0;
        suites::Art->GetArtType(a, &type);
        if (type == kHostArtGroup) return kArtWalkGoOn | kArtWalkEnterGroup;
        if (type != kHostArtPath && type != kHostArtCompoundPath) return kArtWalkGoOn | kArtWalkEnterResult;
        const HostErr err =
            gOriginalImage.m_raster
                ? CutPathByDarkness(a, gOriginalImage, static_cast<float>(threshold), minimumLength,
                                    kHostPlaceInsideLast, result)
                : suites::Art->DuplicateArt(a, kHostPlaceInsideLast, result, nullptr);
        // A failed path is recorded and the walk goes on; the first failure is answered.
        if (first == 0) first = err;
        return kArtWalkGoOn | kArtWalkEnterResult;
    });
    return first;
}
