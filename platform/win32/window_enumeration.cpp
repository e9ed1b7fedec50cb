// The thread's windows in turn: EnumThreadWindows over the top-level windows,
// EnumChildWindows over every descendant. Both walk a snapshot taken before
// the first call, so the callback may create or destroy windows.
#include <unistd.h>

#include "win32/module_code.h"
#include "win32/window_store.h"

namespace {

void CollectDescendants(HWND parent, std::vector<HWND>* out) {
    const win32::Window* record = win32::FindWindowRecord(parent);
    if (!record) return;
    for (HWND child : record->children) {
        out->push_back(child);
        CollectDescendants(child, out);
    }
}

}  // namespace

extern "C" {

DWORD GetCurrentThreadId(void) {
    return win32::CurrentThreadId();
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
    const win32::Window* record = win32::FindWindowRecord(window);
    if (!record) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());
    return record->threadId;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
    if (!win32::MayCall(proc)) return FALSE;
    std::vector<HWND> windows;
    for (HWND top : win32::Windows().TopLevel()) {
        const win32::Window* record = win32::FindWindowRecord(top);
        if (record && record->threadId == threadId) windows.push_back(top);
    }
    if (windows.empty()) return FALSE;
    for (HWND window : windows) {
        if (IsWindow(window) && !proc(window, lParam)) return FALSE;
    }
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!win32::MayCall(proc)) return FALSE;
    std::vector<HWND> windows;
    if (parent) {
        CollectDescendants(parent, &windows);
    } else {
        for (HWND top : win32::Windows().TopLevel()) windows.push_back(top);
    }
    for (HWND window : windows) {
        if (IsWindow(window) && !proc(window, lParam)) return FALSE;
    }
    return TRUE;
}

}  // extern "C"
