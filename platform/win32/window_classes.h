// Window classes: those a program registers and the built-in ones (the
// controls and the dialog class "#32770"). Internal to platform/win32.
#pragma once

#include <string>
#include <string_view>

#include "win32/windows.h"

namespace win32 {

struct WindowClass {
    std::u16string name;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HBRUSH background = nullptr;
    bool builtIn = false;
};

inline constexpr char16_t kDialogClassName[] = u"#32770";

// The class of that name (compared without regard to case), or null.
const WindowClass* FindWindowClass(std::u16string_view name);

// The procedures of the built-in classes.
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxExProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TooltipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win32
