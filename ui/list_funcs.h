// Combo lists (the ListFuncs table) and their entries (the EntryFuncs table).
// A list is a "ComboBoxEx32" control. The functions that answer an entry answer
// the address of one shared EntryRef, valid until the next such call; null for
// a null list.
#pragma once

#include <cstdint>

#include "ui/toolkit_tables.h"

// Inserts the texts of the first submenu of the module's menu resource, item k
// at index k; nothing when the menu or its first submenu is missing.
void ListFillFromMenu(HWND list, int32_t menuId);
EntryRef* ListGetEntry(HWND list, int32_t index);
EntryRef* ListGetSelectedEntry(HWND list);
// The text in the system code page, as at most 31 UTF-16 units.
EntryRef* ListInsertTextA(HWND list, int32_t index, const char* text);
EntryRef* ListInsertTextW(HWND list, int32_t index, const char16_t* text);
void ListDeselectAll(HWND list);
void ListClear(HWND list);

// -1 for none.
int32_t EntryGetIndex(const EntryRef* entry);
// The entry's item data, -1 for an index outside the list.
intptr_t EntryGetData(const EntryRef* entry);
void EntryReserved2(const EntryRef* entry, int32_t value);
void EntrySelect(const EntryRef* entry, bool select);
bool EntryIsSelected(const EntryRef* entry);
// The entry's text (at most 31 units) in the system code page, cut to whole
// characters that fit the buffer, terminated.
void EntryGetTextA(const EntryRef* entry, char* buffer, int32_t size);
int32_t EntryGetTextLength(const EntryRef* entry);
