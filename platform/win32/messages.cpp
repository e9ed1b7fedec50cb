// Sent messages: SendMessageW calls the window's current procedure at once,
// CallWindowProcW calls a saved one (the links of a subclass chain), and
// DefWindowProcW does what every window does by default. A procedure of a
// module the host cannot bring back is not called: the message answers 0.
#include "win32/module_code.h"
#include "win32/window_store.h"

using win32::FindWindowRecord;
using win32::Window;

extern "C" {

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* record = FindWindowRecord(window);
    if (!record) return 0;
    const WNDPROC proc = record->proc;
    // Bringing the module back may have changed the windows.
    if (!win32::MayCall(proc) || !FindWindowRecord(window)) return 0;
    return proc(window, message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return win32::MayCall(proc) ? proc(window, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* record = FindWindowRecord(window);
    if (!record) return 0;
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_SETTEXT:
            record->text = win32::TextOf(reinterpret_cast<LPCWSTR>(lParam));
            return TRUE;
        case WM_GETTEXT:
            return win32::CopyText(record->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(record->text.size());
        case WM_SETREDRAW:
            record->redraw = wParam != 0;
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_MOUSEWHEEL:
            // Unhandled wheel turns go up to the parent.
            return record->parent ? SendMessageW(record->parent, message, wParam, lParam) : 0;
        default:
            return 0;
    }
}

}  // extern "C"
