// Writing a stretch of a path into another path art.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// Replaces the target's anchors by the stretch of the path from segment
// startSegment at startT to segment endSegment at endT (both t in [0, 1]). A
// start at t = 1 begins on the next segment and an end at t = 0 stops on the
// previous one, as long as the stretch still spans a segment. t is always the
// segment's own parameter, the one the host reads. With the straighten flag
// every straight segment of the copy has its handles at the thirds of its
// chord. A stretch within one segment gives two corner anchors; a longer one
// gives smooth anchors joining the segments. Answers kErrBadSegment for a
// stretch that runs backwards, a t outside [0, 1] or a negative segment,
// kErrSegmentCount for a stretch of more anchors than a path holds, else 0 or
// the first failing host code.
HostErr CopySubPath(HostArt path, int16_t startSegment, double startT, int16_t endSegment, double endT,
                    HostArt target, int32_t straighten);
