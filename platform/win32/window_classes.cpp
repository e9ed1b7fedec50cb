// RegisterClassW, UnregisterClassW and GetClassNameW over one list of classes
// that starts with the built-in ones.
#include "win32/window_classes.h"

#include <vector>

#include "win32/window_store.h"

namespace win32 {

namespace {

// The list is allocated once and never freed, so it stays valid for the whole run. The built-in
// entries come first and carry builtIn = true.
std::vector<WindowClass>& Classes() {
    static auto* classes = new std::vector<WindowClass>{
        {u"Edit", &EditProc, nullptr, nullptr, true},
        {u"Button", &ButtonProc, nullptr, nullptr, true},
        {u"Static", &StaticProc, nullptr, nullptr, true},
        {u"ComboBox", &ComboBoxProc, nullptr, nullptr, true},
        {u"ComboBoxEx32", &ComboBoxExProc, nullptr, nullptr, true},
        {u"SysListView32", &ListViewProc, nullptr, nullptr, true},
        {u"tooltips_class32", &TooltipProc, nullptr, nullptr, true},
        {kDialogClassName, &DefDlgProcW, nullptr, nullptr, true},
    };
    return *classes;
}

}  // namespace

const WindowClass* FindWindowClass(std::u16string_view name) {
    // A linear search in registration order; the first name that NamesEqual matches wins.
    for (const WindowClass& windowClass : Classes()) {
        if (NamesEqual(windowClass.name, name)) return &windowClass;
    }
    return nullptr;
}

}  // namespace win32

extern "C" {

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
    using namespace win32;
    // Rejects a missing descriptor or procedure, and a class name that is null, an integer atom or
    // empty.
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        IS_INTRESOURCE(windowClass->lpszClassName) || !windowClass->lpszClassName[0]) {
        return 0;
    }
    // Any existing name, built-in ones included, makes registration fail with 0.
    if (FindWindowClass(windowClass->lpszClassName)) return 0;  // already registered
    auto& classes = Classes();
    classes.push_back(WindowClass{windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->hInstance,
                                  windowClass->hbrBackground, false});
    // The atom follows the list size: with the eight built-ins, the first registration answers
    // 0xC009.
    return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE /*instance*/) {
    using namespace win32;
    if (!className || IS_INTRESOURCE(className)) return FALSE;
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        // Built-in classes are never removed, and the instance argument plays no part in the
        // match.
        if (!it->builtIn && NamesEqual(it->name, className)) {
            classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

int GetClassNameW(HWND window, LPWSTR buffer, int size) {
    const win32::Window* record = win32::FindWindowRecord(window);
    // An unknown window gives 0 without touching the buffer.
    if (!record) return 0;
    return win32::CopyText(record->className, buffer, size);
}

}  // extern "C"
