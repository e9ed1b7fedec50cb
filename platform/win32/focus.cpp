// The keyboard focus and the active window. A focus change sends WM_KILLFOCUS
// to the window that had it, then WM_SETFOCUS to the window that takes it; the
// window that takes it activates its top-level window.
#include "win32/window_store.h"

namespace win32 {

void ReleaseFocusWithin(HWND window) {
    if (IsSelfOrDescendant(window, Windows().focus)) SetFocus(nullptr);
}

}  // namespace win32

extern "C" {

HWND SetFocus(HWND window) {
    using namespace win32;
    WindowStore& store = Windows();
    if (window && !FindWindowRecord(window)) return nullptr;
    if (window == store.focus) return window;
    if (window) {
        const HWND top = TopLevelOf(window);
        if (store.active != top) SetActiveWindow(top);
    }
    // Activation may already have taken the focus from its holder.
    const HWND old = store.focus;
    if (window == old) return old;
    store.focus = window;
    if (FindWindowRecord(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The window that lost the focus may have moved it on; then this change is over.
    if (store.focus == window && window) SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return FindWindowRecord(old) ? old : nullptr;
}

HWND GetFocus(void) {
    return win32::Windows().focus;
}

HWND SetActiveWindow(HWND window) {
    using namespace win32;
    WindowStore& store = Windows();
    const Window* record = FindWindowRecord(window);
    if (window && (!record || record->parent)) return nullptr;  // only top-level windows are active
    const HWND old = store.active;
    if (old == window) return old;
    store.active = window;
    if (FindWindowRecord(old)) SendMessageW(old, WM_ACTIVATE, 0, reinterpret_cast<LPARAM>(window));
    if (window && store.active == window) SendMessageW(window, WM_ACTIVATE, 1, reinterpret_cast<LPARAM>(old));
    if (store.focus && !IsSelfOrDescendant(window, store.focus)) SetFocus(nullptr);
    return FindWindowRecord(old) ? old : nullptr;
}

HWND GetActiveWindow(void) {
    return win32::Windows().active;
}

}  // extern "C"

