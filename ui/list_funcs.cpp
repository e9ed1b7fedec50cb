/*
 * Wraps ComboBoxEx controls for the toolkit's list and entry tables. Every call that answers an
 * entry overwrites and returns one static EntryRef, so a caller must use an answer before making
 * the next such call. Text passes between the system code page and UTF-16, with room for 32 units
 * per entry including the terminator.
 */
#include "ui/list_funcs.h"

#include <algorithm>
#include <string>

#include "shell/plugin_globals.h"

namespace {

// The one entry reference the list functions hand out.
EntryRef gEntry{nullptr, -1};

// An entry therefore holds at most 31 characters' worth of UTF-16 units.
constexpr int kEntryUnits = 32;      // an entry's text and its terminator
constexpr int kMenuTextUnits = 128;  // a menu item's text and its terminator

EntryRef* Answer(HWND list, int32_t index) {
    // The previous answer is overwritten here.
    gEntry = EntryRef{list, index};
    return &gEntry;
}

void InsertText(HWND list, int32_t index, const char16_t* text) {
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<char16_t*>(text);
    SendMessageW(list, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

bool HasList(const EntryRef* entry) {
    return entry && entry->list;
}

// The longest prefix of at most `limit` units that does not split a surrogate pair.
size_t WholeUnits(const std::u16string& text, size_t limit) {
    if (text.size() <= limit) return text.size();
    // If the cut would end on a high surrogate, that unit is dropped too: with a limit of 31 and a
    // high surrogate at index 30, 30 units are kept.
    return (text[limit - 1] >= 0xD800 && text[limit - 1] <= 0xDBFF) ? limit - 1 : limit;
}

}  // namespace

void ListFillFromMenu(HWND list, int32_t menuId) {
    if (!list) return;
    const HMENU menu = LoadMenuW(gModuleHandle, MAKEINTRESOURCEW(menuId));
    if (!menu) return;
    const HMENU items = GetSubMenu(menu, 0);
    if (items) {
        // Redraw is turned off during the inserts so the list paints once at the end.
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        const int count = GetMenuItemCount(items);
        for (int k = 0; k < count; ++k) {
            char16_t text[kMenuTextUnits] = {};
            // The zeroed buffer means an item with no string is inserted as empty text. Longer
            // texts are cut to 127 units.
            GetMenuStringW(items, static_cast<UINT>(k), text, kMenuTextUnits, MF_BYPOSITION);
            InsertText(list, k, text);
        }
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    }
    // The loaded menu is freed whether or not it had a submenu.
    DestroyMenu(menu);
}

EntryRef* ListGetEntry(HWND list, int32_t index) {
    return list ? Answer(list, index) : nullptr;
}

EntryRef* ListGetSelectedEntry(HWND list) {
    if (!list) return nullptr;
    // With no selection, CB_GETCURSEL answers -1, which gives an entry with index -1.
    return Answer(list, static_cast<int32_t>(SendMessageW(list, CB_GETCURSEL, 0, 0)));
}

EntryRef* ListInsertTextA(HWND list, int32_t index, const char* text) {
    if (!list) return nullptr;
    std::u16string wide;
    if (text) {
        // The first call asks for the length, terminator included. A failed conversion gives 0 and
        // an empty text.
        const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        wide.resize(static_cast<size_t>(needed > 0 ? needed : 0));
        if (needed > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), needed);
        if (!wide.empty()) wide.pop_back();  // the terminator
    }
    // A longer text is cut to what an entry holds.
    wide.resize(WholeUnits(wide, kEntryUnits - 1));
    InsertText(list, index, wide.c_str());
    return Answer(list, index);
}

EntryRef* ListInsertTextW(HWND list, int32_t index, const char16_t* text) {
    if (!list) return nullptr;
    InsertText(list, index, text ? text : u"");
    return Answer(list, index);
}

void ListDeselectAll(HWND list) {
    // An index of -1 clears the selection.
    if (list) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void ListClear(HWND list) {
    if (!list) return;
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // The current selection is cleared again after the reset.
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

int32_t EntryGetIndex(const EntryRef* entry) {
    return HasList(entry) ? entry->index : -1;
}

intptr_t EntryGetData(const EntryRef* entry) {
    if (!HasList(entry)) return -1;
    const LRESULT count = SendMessageW(entry->list, CB_GETCOUNT, 0, 0);
    // The index is checked against the current count, so a stale entry answers -1.
    if (entry->index < 0 || entry->index >= count) return -1;
    return SendMessageW(entry->list, CB_GETITEMDATA, static_cast<WPARAM>(entry->index), 0);
}

// Accepts its arguments and does nothing.
void EntryReserved2(const EntryRef*, int32_t) {}

void EntrySelect(const EntryRef* entry, bool select) {
    if (!HasList(entry) || entry->index < 0) return;
    // Deselecting clears whatever is selected, not only this entry.
    SendMessageW(entry->list, CB_SETCURSEL, select ? static_cast<WPARAM>(entry->index) : static_cast<WPARAM>(-1), 0);
}

bool EntryIsSelected(const EntryRef* entry) {
    if (!HasList(entry) || entry->index < 0) return false;
    // The entry counts as selected exactly when the current selection equals its index.
    return SendMessageW(entry->list, CB_GETCURSEL, 0, 0) == entry->index;
}

void EntryGetTextA(const EntryRef* entry, char* buffer, int32_t size) {
    if (!buffer || size <= 0) return;
    buffer[0] = '\0';
    if (!HasList(entry)) return;
    char16_t wide[kEntryUnits] = {};
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT;
    item.iItem = entry->index;
    item.pszText = wide;
    item.cchTextMax = kEntryUnits;
    // If the item cannot be read, the buffer stays empty.
    if (!SendMessageW(entry->list, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return;
    const int needed = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // The string has at least one byte, so the find below always finds a NUL.
    std::string bytes(static_cast<size_t>(needed > 0 ? needed : 1), '\0');
    if (needed > 0) WideCharToMultiByte(CP_ACP, 0, wide, -1, bytes.data(), needed, nullptr, nullptr);
    bytes.resize(bytes.find('\0'));
    // Whole characters only: never end inside a UTF-8 sequence.
    size_t copied = std::min(bytes.size(), static_cast<size_t>(size) - 1);
    while (copied > 0 && copied < bytes.size() && (static_cast<unsigned char>(bytes[copied]) & 0xC0) == 0x80) --copied;
    // copied was moved back over UTF-8 continuation bytes (10xxxxxx), so a cut drops a character
    // whole: "a", C3, A9 with size 3 gives copied 2, then 1, and the buffer holds "a".
    bytes.copy(buffer, copied);
    buffer[copied] = '\0';
}

int32_t EntryGetTextLength(const EntryRef* entry) {
    if (!HasList(entry) || entry->index < 0) return 0;
    // CB_ERR and other negative answers become 0.
    const LRESULT length = SendMessageW(entry->list, CB_GETLBTEXTLEN, static_cast<WPARAM>(entry->index), 0);
    return length > 0 ? static_cast<int32_t>(length) : 0;
}
