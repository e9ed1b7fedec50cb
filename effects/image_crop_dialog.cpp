/*
 * Runs the crop-with-image threshold dialog's procedures and applies its value. MakeImageCropArt
 * and Edit set gImageCropSelection and gImageCropArt before the modal dialog runs.
 * ImageCropDialogInit reads the caller's double through the dialog's user data, and each OK or
 * Preview reads edit 4 and passes it to ApplyImageCropThreshold. The first apply with no art makes
 * that art from the selection; later ones rewrite its threshold.
 */
#include "effects/image_crop_dialog.h"

#include <cassert>

#include "effects/edit_group_members.h"
#include "effects/image_crop_params.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/result_codes.h"
#include "shell/suites.h"
#include "ui/item_funcs.h"
#include "ui/toolkit_tables.h"

HostArt gImageCropArt = nullptr;
const ArtMatcher* gImageCropSelection = nullptr;

namespace {

constexpr int32_t kOkButton = 1;
constexpr int16_t kPercentUnit = 6;

// A new art above the first selected art, holding the threshold and the
// selection. A failure skips the rest; the art made so far stays in
// gImageCropArt.
HostErr MakeArtFromSelection(double threshold) {
    if (!gImageCropSelection || gImageCropSelection->Count() == 0) return kErrNoSelection;
    HostArt art = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtPlugin, kHostPlaceAbove, gImageCropSelection->At(0), &art))
        return err;
    // Set as soon as the art exists, so a later Preview or OK rewrites this art rather than making
    // a second one, even when a step below fails.
    gImageCropArt = art;
    if (HostErr err = suites::PluginGroup->AttachPluginGroup(art, gImageCropGroup.Group())) return err;
    if (HostErr err = WriteImageCropThreshold(art, threshold)) return err;
    HostArt edit = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    int32_t moved = 0;
    return MoveSelectionIntoEditGroup(*gImageCropSelection, edit, moved, true);
}

}  // namespace

void ImageCropDialogInit(HWND dialog) {
    const double* threshold = static_cast<const double*>(gDialogFuncs->DialogGetUserData(dialog));
    assert(threshold);
    const HWND edit = gDialogFuncs->DialogGetItem(dialog, kImageCropThresholdEdit);
    // The edit accepts 1 to 99, in the percent unit.
    ItemInitReal(edit, kPercentUnit, static_cast<float>(kSmallestImageCropThreshold),
                 static_cast<float>(kLargestImageCropThreshold));
    gItemFuncs->ItemSetRealValue(edit, *threshold);
    gItemFuncs->ItemSetNotifyProc(gDialogFuncs->DialogGetItem(dialog, kOkButton), &ImageCropDialogApply);
    gItemFuncs->ItemSetNotifyProc(gDialogFuncs->DialogGetItem(dialog, kImageCropPreviewButton), &ImageCropDialogApply);
}

HostErr ApplyImageCropThreshold(double threshold) {
    HostErr first = 0;
    if (gImageCropArt) {
        // Compared exactly: an unchanged threshold is not rewritten, yet the art is still marked
        // dirty and redrawn below.
        if (ReadImageCropThreshold(gImageCropArt) != threshold) first = WriteImageCropThreshold(gImageCropArt, threshold);
        if (first) return first;
    } else {
        first = MakeArtFromSelection(threshold);
    }
    // Without an art there is nothing to update or show.
    if (!gImageCropArt) return first;
    // Both calls are made whatever failed before; the first failure in order is answered.
    const HostErr marked = suites::PluginGroup->MarkPluginArtDirty(gImageCropArt);
    const HostErr redrawn = suites::Document->RedrawDocument();
    if (first == 0) first = marked;
    if (first == 0) first = redrawn;
    return first;
}

void ImageCropDialogApply(HWND control, int32_t) {
    const HWND dialog = gItemFuncs->ItemGetDialog(control);
    // The answered code is not used here.
    ApplyImageCropThreshold(gItemFuncs->ItemGetRealValue(gDialogFuncs->DialogGetItem(dialog, kImageCropThresholdEdit)));
}
