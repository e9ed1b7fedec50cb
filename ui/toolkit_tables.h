// The dialog toolkit's four tables of functions, each reached through a
// process-wide pointer: dialogs (DialogFuncs), controls (ItemFuncs), combo
// lists (ListFuncs) and list entries (EntryFuncs). Dialog code reaches dialogs
// and controls only through them. Values cross the tables in points; a control
// shows and stores them in its own unit.
#pragma once

#include <cstdint>

#include "win32/windows.h"

// A control's notify procedure: (control, notification code).
typedef void (*ItemNotifyProc)(HWND control, int32_t code);
// A dialog's init procedure, called once with the dialog window.
typedef void (*DialogInitProc)(HWND dialog);

// An entry of a combo list. The list functions answer the address of one shared
// instance, overwritten by the next such call.
struct EntryRef {
    HWND list;
    int32_t index;
};

struct DialogFuncs {
    int32_t (*RunModalDialog)(HWND owner, const char* dialogName, int32_t resourceId, int32_t reserved,
                              DialogInitProc init, void* userData, int32_t reserved2);
    void* (*DialogGetUserData)(HWND dialog);
    HWND (*DialogGetItem)(HWND dialog, int32_t id);
    int16_t (*DialogGetDocumentUnits)(HWND dialog);
};

struct ItemFuncs {
    void (*ItemSetNotifyProc)(HWND control, ItemNotifyProc proc);
    void (*ItemReserved1)(HWND control, int32_t value);
    int32_t (*ItemGetId)(HWND control);
    HWND (*ItemGetDialog)(HWND control);
    HWND (*ItemGetList)(HWND control);
    void (*ItemShow)(HWND control, int32_t showCommand);
    bool (*ItemIsVisible)(HWND control);
    void (*ItemEnable)(HWND control, bool enable);
    bool (*ItemIsEnabled)(HWND control);
    void (*ItemActivate)(HWND control);
    bool (*ItemIsActive)(HWND control);
    void (*ItemSetBounds)(HWND control, const RECT* bounds);
    void (*ItemGetBounds)(HWND control, RECT* bounds);
    void (*ItemMoveTo)(HWND control, int32_t x, int32_t y);
    void (*ItemSelectAllText)(HWND control);
    void (*ItemSetStep)(HWND control, double step);
    void (*ItemSetUnits)(HWND control, int16_t unit);
    int16_t (*ItemGetUnits)(HWND control);
    void (*ItemReserved18)(HWND control, int32_t value);
    void (*ItemReserved19)(HWND control, int32_t value);
    void (*ItemSetChecked)(HWND control, bool checked);
    bool (*ItemIsChecked)(HWND control);
    void (*ItemSetIntValue)(HWND control, int32_t points);
    int32_t (*ItemGetIntValue)(HWND control);
    void (*ItemSetRealValue)(HWND control, double points);
    double (*ItemGetRealValue)(HWND control);
    void (*ItemSetIntMin)(HWND control, int32_t points);
    int32_t (*ItemGetIntMin)(HWND control);
    void (*ItemSetIntMax)(HWND control, int32_t points);
    int32_t (*ItemGetIntMax)(HWND control);
    void (*ItemSetRealMin)(HWND control, double points);
    double (*ItemGetRealMin)(HWND control);
    void (*ItemSetRealMax)(HWND control, double points);
    double (*ItemGetRealMax)(HWND control);
    void (*ItemSetPicture)(HWND control, int32_t bitmapId);
    void (*ItemSetTextW)(HWND control, const char16_t* text);
    void (*ItemGetTextW)(HWND control, char16_t* buffer, int32_t size);
    void (*ItemSetTextA)(HWND control, const char* text);
    void (*ItemGetTextA)(HWND control, char* buffer, int32_t size);
    bool (*ItemCommitText)(HWND control);
};

struct ListFuncs {
    void (*ListFillFromMenu)(HWND list, int32_t menuId);
    EntryRef* (*ListGetEntry)(HWND list, int32_t index);
    EntryRef* (*ListGetEntryAt)(HWND list, int32_t index);
    EntryRef* (*ListGetSelectedEntry)(HWND list);
    EntryRef* (*ListInsertTextA)(HWND list, int32_t index, const char* text);
    EntryRef* (*ListInsertTextW)(HWND list, int32_t index, const char16_t* text);
    void (*ListDeselectAll)(HWND list);
    void (*ListClear)(HWND list);
};

struct EntryFuncs {
    int32_t (*EntryGetIndex)(const EntryRef* entry);
    intptr_t (*EntryGetData)(const EntryRef* entry);
    void (*EntryReserved2)(const EntryRef* entry, int32_t value);
    void (*EntrySelect)(const EntryRef* entry, bool select);
    bool (*EntryIsSelected)(const EntryRef* entry);
    void (*EntryGetTextA)(const EntryRef* entry, char* buffer, int32_t size);
    int32_t (*EntryGetTextLength)(const EntryRef* entry);
};

static_assert(sizeof(DialogFuncs) == 4 * sizeof(void*), "DialogFuncs has 4 slots");
static_assert(sizeof(ItemFuncs) == 40 * sizeof(void*), "ItemFuncs has 40 slots");
static_assert(sizeof(ListFuncs) == 8 * sizeof(void*), "ListFuncs has 8 slots");
static_assert(sizeof(EntryFuncs) == 7 * sizeof(void*), "EntryFuncs has 7 slots");

extern const DialogFuncs* gDialogFuncs;
extern const ItemFuncs* gItemFuncs;
extern const ListFuncs* gListFuncs;
extern const EntryFuncs* gEntryFuncs;
