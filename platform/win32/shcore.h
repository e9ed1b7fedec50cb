// The monitor scale factor (shcore). Included by win32/windows.h.
#pragma once

#include "win32/user32.h"

typedef int32_t HRESULT;
#define S_OK static_cast<HRESULT>(0)
#define E_INVALIDARG static_cast<HRESULT>(0x80070057)
#define E_FAIL static_cast<HRESULT>(0x80004005)
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// The scale in percent (100, 125, 150, ...).
enum DEVICE_SCALE_FACTOR : int {
    DEVICE_SCALE_FACTOR_INVALID = 0,
    SCALE_100_PERCENT = 100,
    SCALE_125_PERCENT = 125,
    SCALE_150_PERCENT = 150,
    SCALE_200_PERCENT = 200,
};

extern "C" {

// E_INVALIDARG for an unknown monitor or one whose scale a test made fail.
HRESULT GetScaleFactorForMonitor(HMONITOR monitor, DEVICE_SCALE_FACTOR* scale);

}  // extern "C"
