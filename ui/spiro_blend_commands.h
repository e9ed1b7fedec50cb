// Spline Blend > New: a spiro blend between the two selected cross-curves,
// with the number of steps asked in the "change steps" dialog.
#pragma once

#include "sdk/host_types.h"

// Needs exactly two selected paths; two that are no cross-curves of a blend
// (no knot map) are refused with an alert, before the dialog. Cancel makes
// nothing.
HostErr NewSpiroBlend();
