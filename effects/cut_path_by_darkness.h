// Cutting a path into the stretches that lie over dark parts of an image.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

struct CGrayImage;

// Samples the path every 0.2 points or so and copies each run of samples whose
// darkness reaches the threshold (0..1), up to and including the first sample
// below it, into a new path placed by (order, target), when the run is longer
// than the minimum length. Each piece takes the path's style and its head and
// tail caps. On a closed path a dark run across the start point becomes one
// piece. A path of no segment gives nothing; each member of a compound path is
// cut as a path. Answers 0 or the first failing
// host code; a piece that could not be copied is disposed of.
// The most samples a path is cut with: some 840,000 points of line (about 300
// metres). A longer path (a damaged file, or more than any canvas holds) is
// copied whole into the target, as it is while no original image is loaded.
constexpr int64_t kMostDarknessSamples = int64_t{1} << 22;

HostErr CutPathByDarkness(HostArt path, const CGrayImage& image, float threshold, float minimumLength, int16_t order,
                          HostArt target);
