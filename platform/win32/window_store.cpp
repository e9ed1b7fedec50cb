/*
 * Keeps every window record of the thread in a map keyed by handle, and links each record into its
 * parent's child list or into the top-level list. Add must come before Link, since Link reads the
 * handle that Add assigns. The free functions walk parent chains through FindWindowRecord to
 * answer ancestry, reachability and screen position. Remove drops a handle from the lists and the
 * focus, active and desktop slots before deleting its record. The remaining helpers compare names
 * and copy or convert 16-bit text.
 */
#include "win32/window_store.h"

#include <algorithm>
#include <cassert>

#include "win32/utf.h"

namespace win32 {

Window* WindowStore::Find(HWND handle) const {
    if (!handle) return nullptr;
    const auto found = windows_.find(handle);
    return found == windows_.end() ? nullptr : found->second.get();
}

HWND WindowStore::Add(std::unique_ptr<Window> window) {
    assert(window);
    // The counter grows before use, so the first handle is 0x10004 and later ones step by 4;
    // handles are not reused.
    nextHandle_ += 4;
    const HWND handle = reinterpret_cast<HWND>(nextHandle_);
    window->handle = handle;
    windows_.emplace(handle, std::move(window));
    return handle;
}

void WindowStore::Link(Window& window) {
    if (Window* parent = Find(window.parent)) {
        parent->children.push_back(window.handle);
    } else {
        topLevel_.push_back(window.handle);
    }
}

void WindowStore::Remove(HWND handle) {
    Window* window = Find(handle);
    if (!window) return;
    // Erase-remove drops every copy of the handle from the list.
    auto unlink = [handle](std::vector<HWND>& list) { list.erase(std::remove(list.begin(), list.end(), handle), list.end()); };
    if (Window* parent = Find(window->parent)) unlink(parent->children);
    // Runs whatever the parent is, because Link put any window with an unknown parent on the
    // top-level list.
    unlink(topLevel_);
    if (focus == handle) focus = nullptr;
    if (active == handle) active = nullptr;
    if (desktop == handle) desktop = nullptr;
    windows_.erase(handle);
}

std::vector<HWND> WindowStore::AllHandles() const {
    std::vector<HWND> handles;
    handles.reserve(windows_.size());
    for (const auto& entry : windows_) handles.push_back(entry.first);
    return handles;
}

WindowStore& Windows() {
    // Allocated and never freed, so the store outlives static destructors.
    static WindowStore* store = new WindowStore;
    return *store;
}

bool IsSelfOrDescendant(HWND ancestor, HWND window) {
    if (!ancestor) return false;
    // The walk starts at the window itself and stops at the first parent handle that no longer
    // resolves.
    for (const Window* record = FindWindowRecord(window); record; record = FindWindowRecord(record->parent)) {
        if (record->handle == ancestor) return true;
    }
    return false;
}

HWND TopLevelOf(HWND window) {
    const Window* record = FindWindowRecord(window);
    while (record && record->parent) {
        const Window* parent = FindWindowRecord(record->parent);
        if (!parent) break;
        record = parent;
    }
    return record ? record->handle : nullptr;
}

bool IsReachable(HWND window) {
    const Window* record = FindWindowRecord(window);
    if (!record) return false;
    for (; record; record = FindWindowRecord(record->parent)) {
        if ((record->style & WS_DISABLED) || !(record->style & WS_VISIBLE)) return false;
    }
    return true;
}

RECT ScreenRectOf(const Window& window) {
    RECT rect = window.rect;
    // Each rect is in its parent's client coordinates, so adding every ancestor's offset reaches
    // the screen: a child at (5,5) in a top-level window at (100,50) lands at (105,55).
    for (const Window* parent = FindWindowRecord(window.parent); parent; parent = FindWindowRecord(parent->parent)) {
        rect.left += parent->rect.left;
        rect.right += parent->rect.left;
        rect.top += parent->rect.top;
        rect.bottom += parent->rect.top;
    }
    return rect;
}

void NotifyParentCommand(HWND control, int code) {
    const Window* window = FindWindowRecord(control);
    if (!window || !window->parent) return;
    SendMessageW(window->parent, WM_COMMAND, MAKEWPARAM(window->id, code), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, NMHDR* header, UINT code) {
    const Window* window = FindWindowRecord(control);
    if (!window || !window->parent) return 0;
    header->hwndFrom = control;
    header->idFrom = static_cast<UINT_PTR>(window->id);
    header->code = code;
    return SendMessageW(window->parent, WM_NOTIFY, static_cast<WPARAM>(window->id), reinterpret_cast<LPARAM>(header));
}

namespace {
char16_t FoldAscii(char16_t c) {
    // Only ASCII a to z fold; other letters compare exactly.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}
}  // namespace

bool NamesEqual(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

std::u16string TextOf(LPCWSTR text) {
    return text ? std::u16string(text) : std::u16string();
}

int CopyText(std::u16string_view text, LPWSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // One unit is kept for the terminator, so size 1 writes only the terminator.
    const size_t copied = Utf16PrefixLength(text, static_cast<size_t>(size) - 1);
    text.copy(buffer, copied);
    buffer[copied] = 0;
    return static_cast<int>(copied);
}

std::u16string FromCodePage(std::string_view text) {
    return Utf8ToUtf16(text);
}

std::string ToCodePage(std::u16string_view text) {
    // Three UTF-8 bytes per UTF-16 unit is the most any text needs, and the string is then shrunk
    // to the bytes written.
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(Utf16ToUtf8Prefix(text, bytes.data(), bytes.size()));
    return bytes;
}

}  // namespace win32
