// The seed of the random jitter of one path segment's samples.
#pragma once

#include <cstdint>

// The segment's start x times 123456, truncated toward zero to a 32-bit
// integer; beyond the 32-bit range (starts farther than about 17,000 points
// from the origin) the low 32 bits of the truncated value; 0 for a start that
// is not a finite number.
int32_t DashSegmentSeed(double x);
