// The scale factor of the monitor a window is on.
#pragma once

#include "win32/windows.h"

// The scale (1.0 = 100 %) of the monitor nearest to the window; 1.0 when the
// system cannot say.
double GetMonitorScale(HWND window);
