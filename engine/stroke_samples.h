// The point records the flatteners produce: polyline points in pixels for the
// black/white ribbons, and stroke samples for variable-width strokes.
#pragma once

#include <cstdint>

#include "document/dyn_array.h"

// A polyline point in pixels with its cumulative arc length and a free value.
struct PolylinePoint {
    double x;
    double y;
    double arc;
    double value;
};

using PolylinePointArray = DynArray<PolylinePoint>;

// One sample of a stroke: position (document points when sampled, pixels once
// the stroke renderer has transformed it), the cumulative chord and displaced
// lengths, the two half-widths and the image factor.
struct StrokeSample {
    double x;
    double y;
    double chordLength;      // measured to each undisplaced end point
    double displacedLength;  // measured along the displaced samples
    double rightHalfWidth;   // preset 1.0
    double leftHalfWidth;    // preset 1.0
    double imageFactor;      // 1.0, or the level-mapped darkness under the sample
};
static_assert(sizeof(StrokeSample) == 56);

// The samples of one stroke range. Every slot's three factors (the two
// half-widths and the image factor) are preset to 1.0 when the array grows.
struct StrokeSampleArray : DynArray<StrokeSample> {
    // Reallocates to capacity slots (never below count), presetting the factors
    // of every slot. Throws std::bad_alloc when the block cannot be had.
    void Grow(int32_t newCapacity);
    // Stores the sample at index count; grows to 4, then doubles.
    // The sample is copied before the array grows: it may be one of its own.
    void Append(const StrokeSample& sample) {
        if (count == capacity) {
            const StrokeSample copy = sample;
            GrowForAppend();
            items[count++] = copy;
            return;
        }
        items[count++] = sample;
    }
    void Clear() { count = 0; }

private:
    void GrowForAppend();
};

// The direction a sample's wave moves it across (along its left normal), and
// its length as the host answers it.
struct SampleDirection {
    double x, y;
    double length;
};
using SampleDirectionArray = DynArray<SampleDirection>;
