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
HostErr CutPathByDarkness(HostArt path, const CGrayImage& image, float threshold, float minimumLength, int16_t order,
                          HostArt target);
