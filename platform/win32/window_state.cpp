// A window's relations, visibility, enabled state, text, window longs and
// properties.
#include <algorithm>
#include <string>

#include "win32/window_store.h"

using win32::FindWindowRecord;
using win32::Window;

namespace {

// A property name: a text, or an atom written "#n".
std::u16string PropertyKey(LPCWSTR name) {
    // An integer atom becomes "#" followed by its decimal value, so atom 42 and the text "#42"
    // name the same property.
    if (IS_INTRESOURCE(name)) {
        const auto atom = static_cast<unsigned>(reinterpret_cast<uintptr_t>(name));
        const std::string digits = "#" + std::to_string(atom);
        return std::u16string(digits.begin(), digits.end());
    }
    return std::u16string(name);
}

bool IsDialogLong(const Window& window, int index) {
    // Only windows with dialog data have the DWLP slots. On other windows these indices go on to
    // the switch in GetWindowLongPtrW and SetWindowLongPtrW.
    return window.dialog && (index == DWLP_MSGRESULT || index == DWLP_DLGPROC || index == DWLP_USER);
}

}  // namespace

extern "C" {

HWND GetParent(HWND window) {
    const Window* record = FindWindowRecord(window);
    if (!record) return nullptr;
    // A child answers its parent and a popup its owner. Any other top-level window answers null,
    // even when it has an owner.
    if (record->style & WS_CHILD) return record->parent;
    return (record->style & WS_POPUP) ? record->owner : nullptr;
}

HWND GetAncestor(HWND window, UINT flags) {
    const Window* record = FindWindowRecord(window);
    if (!record) return nullptr;
    switch (flags) {
        case GA_PARENT:
            // A top-level window's parent is the desktop window, which is created here if it does
            // not exist yet.
            return record->parent ? record->parent : GetDesktopWindow();
        case GA_ROOT:
            return win32::TopLevelOf(window);
        // From the root, owners are followed until one has none: when A owns B, the root owner of
        // a child of B is A.
        case GA_ROOTOWNER: {
            HWND root = win32::TopLevelOf(window);
            for (const Window* top = FindWindowRecord(root); top && top->owner; top = FindWindowRecord(top->owner)) {
                root = top->owner;
            }
            return root;
        }
        default:
            return nullptr;
    }
}

HWND GetWindow(HWND window, UINT command) {
    const Window* record = FindWindowRecord(window);
    if (!record) return nullptr;
    if (command == GW_OWNER) return record->owner;
    // GW_CHILD answers the first entry of the children list.
    if (command == GW_CHILD) return record->children.empty() ? nullptr : record->children.front();
    const Window* parent = FindWindowRecord(record->parent);
    // Siblings are the parent's children or, for a top-level window, the store's top-level list.
    const std::vector<HWND>& siblings = parent ? parent->children : win32::Windows().TopLevel();
    if (siblings.empty()) return nullptr;
    // `at` ends at the window's place. If the window is not in the list it ends at the list size,
    // and next and previous both answer null.
    size_t at = 0;
    while (at < siblings.size() && siblings[at] != window) ++at;
    switch (command) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return at + 1 < siblings.size() ? siblings[at + 1] : nullptr;
        case GW_HWNDPREV:
            return at > 0 && at < siblings.size() ? siblings[at - 1] : nullptr;
        default:
            return nullptr;
    }
}

BOOL IsChild(HWND parent, HWND window) {
    // A window is not its own child here, though IsSelfOrDescendant counts it.
    return parent != window && win32::IsSelfOrDescendant(parent, window) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    const Window* record = FindWindowRecord(dialog);
    if (!record) return nullptr;
    // Only direct children are searched. When two controls share an id, the earlier one in the
    // list is found.
    for (HWND child : record->children) {
        const Window* control = FindWindowRecord(child);
        if (control && control->id == id) return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    const Window* record = FindWindowRecord(window);
    // Only a child has a control id; a top-level window answers 0 whatever its id field holds.
    return record && (record->style & WS_CHILD) ? record->id : 0;
}

BOOL ShowWindow(HWND window, int command) {
    Window* record = FindWindowRecord(window);
    if (!record) return FALSE;
    const bool wasVisible = (record->style & WS_VISIBLE) != 0;
    // Every command but SW_HIDE shows the window, SW_MINIMIZE included.
    const bool show = command != SW_HIDE;
    // Without a change nothing is sent. The answer is always the previous visibility.
    if (show == wasVisible) return wasVisible ? TRUE : FALSE;
    if (show) {
        record->style |= WS_VISIBLE;
    } else {
        record->style &= ~static_cast<DWORD>(WS_VISIBLE);
    }
    SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // The focus is released only after WM_SHOWWINDOW, so that handler still runs with the old
    // focus.
    if (!show) win32::ReleaseFocusWithin(window);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    const Window* record = FindWindowRecord(window);
    if (!record) return FALSE;
    // A window is visible only when it and every ancestor carry WS_VISIBLE; its own flag alone is
    // not enough.
    for (; record; record = FindWindowRecord(record->parent)) {
        if (!(record->style & WS_VISIBLE)) return FALSE;
    }
    return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    Window* record = FindWindowRecord(window);
    if (!record) return FALSE;
    const bool wasDisabled = (record->style & WS_DISABLED) != 0;
    // The answer is the previous disabled state, so disabling an enabled window answers FALSE. A
    // call that changes nothing sends no WM_ENABLE.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
        record->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        record->style |= WS_DISABLED;
        // A window that is disabled loses the keyboard focus.
        win32::ReleaseFocusWithin(window);
    }
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    const Window* record = FindWindowRecord(window);
    return record && !(record->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    if (!FindWindowRecord(window)) return FALSE;
    // The answer is the window procedure's answer to WM_SETTEXT.
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    // A null text becomes an empty one before conversion from the code page.
    const std::u16string wide = win32::FromCodePage(text ? text : "");
    return SetWindowTextW(window, wide.c_str());
}

int GetWindowTextW(HWND window, LPWSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // The buffer holds an empty string even when the window is unknown.
    buffer[0] = 0;
    if (!FindWindowRecord(window)) return 0;
    // The size goes in wParam so the procedure can bound what it writes.
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextA(HWND window, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    // The whole text is fetched first, since the UTF-8 length of a prefix is known only after
    // conversion.
    const int length = GetWindowTextLengthW(window);
    std::u16string wide(static_cast<size_t>(length) + 1, u'\0');
    wide.resize(static_cast<size_t>(GetWindowTextW(window, wide.data(), length + 1)));
    const std::string bytes = win32::ToCodePage(wide);
    // Whole characters only: cut before a UTF-8 sequence that does not fit.
    size_t copied = std::min(bytes.size(), static_cast<size_t>(size) - 1);
    while (copied < bytes.size() && copied > 0 && (static_cast<unsigned char>(bytes[copied]) & 0xC0) == 0x80) --copied;
    // The cut steps back over continuation bytes (10xxxxxx). With size 3 and the text aé, the
    // bytes are 61 C3 A9: copied starts at 2, lands on A9 and drops to 1, so only "a" is written.
    bytes.copy(buffer, copied);
    buffer[copied] = '\0';
    // The count excludes the terminator.
    return static_cast<int>(copied);
}

int GetWindowTextLengthW(HWND window) {
    if (!FindWindowRecord(window)) return 0;
    // The length is whatever the window procedure answers to WM_GETTEXTLENGTH; an unknown window
    // gives 0.
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    // A missing control gives a null handle, and so FALSE.
    return SetWindowTextW(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, size));
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
    const Window* record = FindWindowRecord(window);
    if (!record) return 0;
    if (IsDialogLong(*record, index)) {
        // DWLP_USER is the remaining case and is answered last.
        if (index == DWLP_MSGRESULT) return record->dialog->messageResult;
        if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(record->dialog->proc);
        return record->dialog->user;
    }
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(record->proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(record->instance);
        case GWLP_HWNDPARENT:
            // GWLP_HWNDPARENT answers the parent of a child and the owner of a top-level window.
            return reinterpret_cast<LONG_PTR>(record->parent ? record->parent : record->owner);
        case GWLP_ID:
            return record->id;
        case GWL_STYLE:
            return static_cast<LONG_PTR>(record->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(record->exStyle);
        case GWLP_USERDATA:
            return record->userData;
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    Window* record = FindWindowRecord(window);
    if (!record) return 0;
    // The old value is read through GetWindowLongPtrW first, so each set answers what a get would
    // have given just before.
    const LONG_PTR old = GetWindowLongPtrW(window, index);
    if (IsDialogLong(*record, index)) {
        if (index == DWLP_MSGRESULT) record->dialog->messageResult = value;
        if (index == DWLP_DLGPROC) record->dialog->proc = reinterpret_cast<DLGPROC>(value);
        if (index == DWLP_USER) record->dialog->user = value;
        return old;
    }
    switch (index) {
        case GWLP_WNDPROC:
            if (!value) return 0;  // a window always has a procedure
            record->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWLP_HINSTANCE:
            record->instance = reinterpret_cast<HINSTANCE>(value);
            break;
        case GWLP_ID:
            record->id = static_cast<int>(value);
            break;
        // The style is stored exactly as given; no message is sent.
        case GWL_STYLE:
            record->style = static_cast<DWORD>(value);
            break;
        case GWL_EXSTYLE:
            record->exStyle = static_cast<DWORD>(value);
            break;
        case GWLP_USERDATA:
            record->userData = value;
            break;
        // Indices not listed, GWLP_HWNDPARENT among them, change nothing and answer 0.
        default:
            return 0;
    }
    return old;
}

LONG GetWindowLongW(HWND window, int index) {
    // The value is cut to LONG, so the upper half of a pointer-sized value is lost.
    return static_cast<LONG>(GetWindowLongPtrW(window, index));
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(window, index, value));
}

BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data) {
    Window* record = FindWindowRecord(window);
    if (!record || !name) return FALSE;
    const std::u16string key = PropertyKey(name);
    // A property with a matching name is replaced in place; otherwise the new one is appended, so
    // each name appears once.
    for (auto& property : record->properties) {
        if (win32::NamesEqual(property.first, key)) {
            property.second = data;
            return TRUE;
        }
    }
    record->properties.emplace_back(key, data);
    return TRUE;
}

HANDLE GetPropW(HWND window, LPCWSTR name) {
    const Window* record = FindWindowRecord(window);
    if (!record || !name) return nullptr;
    const std::u16string key = PropertyKey(name);
    for (const auto& property : record->properties) {
        if (win32::NamesEqual(property.first, key)) return property.second;
    }
    return nullptr;
}

HANDLE RemovePropW(HWND window, LPCWSTR name) {
    Window* record = FindWindowRecord(window);
    if (!record || !name) return nullptr;
    const std::u16string key = PropertyKey(name);
    // The first match is removed and its handle answered. A null answer means either no property
    // matched or the stored handle was null.
    for (auto it = record->properties.begin(); it != record->properties.end(); ++it) {
        if (win32::NamesEqual(it->first, key)) {
            HANDLE data = it->second;
            record->properties.erase(it);
            return data;
        }
    }
    return nullptr;
}

// The rectangle and erase flag are ignored; the whole window becomes invalid.
BOOL InvalidateRect(HWND window, const RECT* /*rect*/, BOOL /*erase*/) {
    Window* record = FindWindowRecord(window);
    if (!record) return FALSE;
    record->invalid = true;
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    Window* record = FindWindowRecord(window);
    if (!record) return FALSE;
    if (record->invalid) {
        // The flag is cleared before WM_PAINT, so a handler that invalidates again leaves the
        // window invalid for the next UpdateWindow. `paints` counts each WM_PAINT sent here.
        record->invalid = false;
        ++record->paints;
        SendMessageW(window, WM_PAINT, 0, 0);
    }
    return TRUE;
}

}  // extern "C"
