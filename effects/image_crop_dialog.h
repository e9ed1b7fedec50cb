// The threshold dialog of crop with image (16188, English 17188): edit 4 holds
// the darkness threshold in percent (1 to 99); OK and Preview (1001) apply it
// to the art being edited, or make that art from the selection first.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"
#include "win32/windows.h"

class ArtMatcher;

inline constexpr int32_t kImageCropThresholdEdit = 4;
inline constexpr int32_t kImageCropPreviewButton = 1001;

// The art the open dialog's OK and Preview act on; null while "New" has not
// made it yet.
extern HostArt gImageCropArt;
// The selection "New" makes its art from, while its dialog runs.
extern const ArtMatcher* gImageCropSelection;

// Init procedure: edit 4 set up for the threshold and showing the caller's
// double (the dialog's user data); OK and Preview get ImageCropDialogApply.
void ImageCropDialogInit(HWND dialog);
// Notify procedure of OK and Preview.
void ImageCropDialogApply(HWND control, int32_t code);

// What ImageCropDialogApply does with a threshold: write it into gImageCropArt
// when it differs from the stored one, or make the art from gImageCropSelection
// first; then the host updates the art again and redraws. Answers the first
// failure.
HostErr ApplyImageCropThreshold(double threshold);
