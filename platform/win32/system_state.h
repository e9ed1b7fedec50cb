// System values that tests and scripts set: metrics, the clock, key states,
// monitors and their scales. Internal to platform/win32.
#pragma once

#include "win32/windows.h"

namespace win32 {

// The scale (1.0 = 100 %) of the monitor of the window (the primary monitor for
// none); 1.0 when that monitor's scale cannot be read.
double MonitorScaleOf(HWND window);
// Restores every value to its default.
void ResetSystemState();

}  // namespace win32
