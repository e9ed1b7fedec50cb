#include "effects/image_crop_params.h"

#include <algorithm>
#include <cmath>

#include "shell/suites.h"

double ReadImageCropThreshold(HostArt art) {
    int32_t size = 0;
    if (suites::PluginGroup->GetPluginArtDataSize(art, &size) != 0 || size < static_cast<int32_t>(sizeof(ImageCropParams)))
        return kDefaultImageCropThreshold;
    ImageCropParams params{kDefaultImageCropThreshold};
    if (suites::PluginGroup->GetPluginArtDataRange(art, &params, 0, sizeof params) != 0 || !std::isfinite(params.threshold))
        return kDefaultImageCropThreshold;
    // The dialog takes 1 to 99; a stored value beyond (a damaged file) cuts at
    // the bound the dialog shows for it.
    return std::clamp(params.threshold, kSmallestImageCropThreshold, kLargestImageCropThreshold);
}

HostErr WriteImageCropThreshold(HostArt art, double threshold) {
    const ImageCropParams params{threshold};
    if (HostErr err = suites::PluginGroup->SetPluginArtDataSize(art, sizeof params)) return err;
    return suites::PluginGroup->SetPluginArtDataRange(art, &params, 0, sizeof params);
}
