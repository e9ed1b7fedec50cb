/*
 * Scale factors come back as percentages, so 150 becomes 1.5. Failure falls back to 1.0.
 */
#include "ui/monitor_scale.h"

double GetMonitorScale(HWND window) {
    DEVICE_SCALE_FACTOR scale = DEVICE_SCALE_FACTOR_INVALID;
    if (GetScaleFactorForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &scale) != S_OK) return 1.0;
    return static_cast<int>(scale) * 0.01;
}
