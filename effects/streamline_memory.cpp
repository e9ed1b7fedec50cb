#include "effects/streamline_memory.h"

#include <algorithm>
#include <cmath>

#include "effects/streamline_cells.h"
#include "effects/streamline_field.h"
#include "engine/preview_memory.h"
#include "resources/resource_ids.h"

namespace {

// A cell's record, and its 8 x 8 pixels of the stripe image (float) and of the
// region mask (byte).
constexpr double kBytesPerGridCell = sizeof(StreamlineCell) + 64 * (sizeof(float) + sizeof(uint8_t));
// A direction field cell: the mask byte and the two tangent components.
constexpr double kBytesPerFieldCell = sizeof(uint8_t) + 2 * sizeof(float);
// Intervals are searched and offered in hundredths of a point.
constexpr double kIntervalStep = 0.01;

double FieldBytes(const Rect& bounds) {
    const double side = DirectionFieldSide(std::max(bounds.right - bounds.left, bounds.top - bounds.bottom));
    return side * side * kBytesPerFieldCell;
}

}  // namespace

double StreamlineMemoryNeed(const Rect& bounds, double interval) {
    if (!(interval > 0)) return HUGE_VAL;
    const double cells = StreamlineGridCells(bounds.right - bounds.left, bounds.top - bounds.bottom, interval);
    return cells * kBytesPerGridCell + FieldBytes(bounds);
}

uint64_t StreamlineMemoryBound() {
    const double most = static_cast<double>(kMaxStreamlineCells) * kBytesPerGridCell +
                        static_cast<double>(kMaxDirectionFieldSide) * kMaxDirectionFieldSide * kBytesPerFieldCell;
    return std::min(PreviewMemoryBound(), static_cast<uint64_t>(most));
}

bool StreamlinesFit(const Rect& bounds, double interval) {
    const double cells = interval > 0 ? StreamlineGridCells(bounds.right - bounds.left, bounds.top - bounds.bottom,
                                                            interval)
                                      : HUGE_VAL;
    return cells <= static_cast<double>(kMaxStreamlineCells) &&
           StreamlineMemoryNeed(bounds, interval) <= static_cast<double>(StreamlineMemoryBound());
}

double FinestStreamlineInterval(const Rect& bounds, double lowest, double highest) {
    if (StreamlinesFit(bounds, lowest)) return lowest;
    if (!StreamlinesFit(bounds, highest)) return highest;
    // The need falls as the interval grows: halve the gap between an interval
    // that does not fit and one that does down to a step.
    double coarse = highest, fine = lowest;
    while (coarse - fine > kIntervalStep / 2) {
        const double middle = (coarse + fine) / 2;
        (StreamlinesFit(bounds, middle) ? coarse : fine) = middle;
    }
    const double rounded = std::ceil(coarse / kIntervalStep - 1e-9) * kIntervalStep;
    return std::min(highest, StreamlinesFit(bounds, rounded) ? rounded : rounded + kIntervalStep);
}

HostErr AlertStreamlinesTooLarge(const Rect& bounds, double interval) {
    const double needed = StreamlineMemoryNeed(bounds, interval);
    const uint64_t neededBytes = needed >= 0x1p63 ? UINT64_MAX : static_cast<uint64_t>(needed);
    return AlertLiveArtTooLarge(kStrStreamlinesTooLarge, interval, bounds.right - bounds.left,
                                bounds.top - bounds.bottom, neededBytes, StreamlineMemoryBound());
}
