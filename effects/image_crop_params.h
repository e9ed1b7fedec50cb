// The plug-in data of a crop-with-image art: the darkness threshold.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// 8 bytes, little-endian, written with a data count of exactly 8.
struct ImageCropParams {
    double threshold;  // darkness in percent, 1 to 99 as entered
};
static_assert(sizeof(ImageCropParams) == 8);

// The threshold of a new art and of art whose data cannot be read.
inline constexpr double kDefaultImageCropThreshold = 30.0;
// The thresholds the dialog accepts.
inline constexpr double kSmallestImageCropThreshold = 1.0;
inline constexpr double kLargestImageCropThreshold = 99.0;

// The art's threshold: the stored 8 bytes when the art holds at least 8 bytes
// of data and they read as a finite number, held to 1 .. 99; else the default 30.
double ReadImageCropThreshold(HostArt art);
// Sets the data count to 8 and writes the threshold; the first failure is answered.
HostErr WriteImageCropThreshold(HostArt art, double threshold);
