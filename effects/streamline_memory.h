// How much memory a streamline art takes, held to the bound the preview has
// (engine/preview_memory.h): an interval too fine for the guides' size is
// refused with an alert before any work, and the "Stream Lines" dialog offers
// no interval finer than the guides allow.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "sdk/host_types.h"

// The bytes an update over guides with the bounds takes at the interval: the
// direction field, and the cells, stripe image and region mask of its phase
// grid, however many cells it has. Infinite (as a double) for an interval that
// gives no grid.
double StreamlineMemoryNeed(const Rect& bounds, double interval);
// The most an update may take: the preview's bound, or what a grid of
// kMaxStreamlineCells needs, whichever is less.
uint64_t StreamlineMemoryBound();
// Whether the lines over the bounds can be made at the interval: a grid of at
// most kMaxStreamlineCells within the bound.
bool StreamlinesFit(const Rect& bounds, double interval);
// The finest interval from lowest up to highest that fits, rounded up to a
// hundredth of a point; highest when none does.
double FinestStreamlineInterval(const Rect& bounds, double lowest, double highest);
// Shows the alert that the lines cannot be made at the interval over the
// bounds, with what they need and the bound; answers '!MEM'.
HostErr AlertStreamlinesTooLarge(const Rect& bounds, double interval);
