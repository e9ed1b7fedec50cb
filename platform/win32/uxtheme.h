// Visual themes (UxTheme). Included by win32/windows.h. Nothing is drawn: the
// stand-in records the call on the window (StandInWindowTheme in
// win32/standin.h).
#pragma once

#include "win32/shcore.h"

extern "C" {

HRESULT SetWindowTheme(HWND window, LPCWSTR subAppName, LPCWSTR subIdList);

}  // extern "C"
