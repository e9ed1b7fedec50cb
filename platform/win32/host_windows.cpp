// The host application's own windows: its main window with a docked palette
// and a tabbed one inside it, whose class names mark them as the host's
// palettes, and any other window the host makes for itself (a panel's window).
#include "win32/gdi_objects.h"
#include "win32/menus.h"
#include "win32/standin.h"
#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace {

// The class names of the three windows, registered on first use with DefWindowProcW as their
// procedure.
constexpr char16_t kMainClass[] = u"OWL.Application";
constexpr char16_t kDockClass[] = u"OWL.Dock";
constexpr char16_t kTabClass[] = u"OWL.Tab";

// Handles of the three windows, null until first made. All three are remade together when the main
// window is gone.
struct HostWindows {
    HWND main = nullptr;
    HWND dock = nullptr;
    HWND tab = nullptr;
};

HostWindows& Current() {
    static auto* windows = new HostWindows;
    return *windows;
}

// Registers a class only when the name is not known yet, so a class already registered under that
// name keeps its procedure.
void EnsureClass(LPCWSTR name) {
    if (win32::FindWindowClass(name)) return;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

void MakeHostWindows() {
    HostWindows& windows = Current();
    EnsureClass(kMainClass);
    EnsureClass(kDockClass);
    EnsureClass(kTabClass);
    // The main window and the dock split the screen. On a 1920-pixel-wide screen, the main window
    // spans 0 to 1620 and the dock the last 300 pixels; the tab fills the dock.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const int dockWidth = 300;
    windows.main = CreateWindowExW(0, kMainClass, u"Host", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0,
                                   width - dockWidth, height, nullptr, nullptr, nullptr, nullptr);
    // The dock is a popup owned by the main window, and the tab is a child of the dock.
    windows.dock = CreateWindowExW(WS_EX_TOOLWINDOW, kDockClass, u"", WS_POPUP | WS_VISIBLE, width - dockWidth, 0,
                                   dockWidth, height, windows.main, nullptr, nullptr, nullptr);
    windows.tab = CreateWindowExW(0, kTabClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, dockWidth, height, windows.dock,
                                  nullptr, nullptr, nullptr);
}

}  // namespace

extern "C" {

HWND StandInHostMainWindow(void) {
    // Rebuilds all three windows whenever the main window no longer exists, including after it is
    // destroyed. The old dock and tab handles are then overwritten.
    if (!IsWindow(Current().main)) MakeHostWindows();
    return Current().main;
}

HWND StandInHostDockWindow(void) {
    StandInHostMainWindow();
    // Makes the host windows first if needed. Returns null when the dock has since been destroyed
    // on its own.
    return IsWindow(Current().dock) ? Current().dock : nullptr;
}

HWND StandInHostTabWindow(void) {
    StandInHostMainWindow();
    return IsWindow(Current().tab) ? Current().tab : nullptr;
}

HWND StandInCreateHostWindow(LPCWSTR className, HWND parent, int width, int height) {
    // Rejects a null, integer-atom or empty class name before registering anything.
    if (!className || IS_INTRESOURCE(className) || !className[0]) return nullptr;
    EnsureClass(className);
    // With a parent the window is its child. Without one it is a popup owned by the host main
    // window, which is created if missing.
    if (parent) {
        return CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent, nullptr,
                               nullptr, nullptr);
    }
    return CreateWindowExW(0, className, u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, StandInHostMainWindow(),
                           nullptr, nullptr, nullptr);
}

size_t StandInWindowCount(void) {
    return win32::Windows().Count();
}

size_t StandInGdiObjectCount(void) {
    return win32::GdiObjectCount();
}

size_t StandInMenuCount(void) {
    return win32::MenuCount();
}

}  // extern "C"
