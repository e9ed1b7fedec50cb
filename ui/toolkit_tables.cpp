// The four tables of the toolkit and the process-wide pointers to them.
#include "ui/toolkit_tables.h"

#include "ui/dialog_funcs.h"
#include "ui/item_funcs.h"
#include "ui/list_funcs.h"

namespace {

// Aggregate initialisation is positional, so each table lists its functions in the struct's slot
// order; the static_asserts check only the slot counts.
constexpr DialogFuncs kDialogFuncs{
    &RunModalDialog,
    &DialogGetUserData,
    &DialogGetItem,
    &DialogGetDocumentUnits,
};

// The reserved entries keep their slots so the functions after them stay at their positions.
constexpr ItemFuncs kItemFuncs{
    &ItemSetNotifyProc, &ItemReserved1,    &ItemGetId,       &ItemGetDialog,    &ItemGetList,
    &ItemShow,          &ItemIsVisible,    &ItemEnable,      &ItemIsEnabled,    &ItemActivate,
    &ItemIsActive,      &ItemSetBounds,    &ItemGetBounds,   &ItemMoveTo,       &ItemSelectAllText,
    &ItemSetStep,       &ItemSetUnits,     &ItemGetUnits,    &ItemReserved18,   &ItemReserved19,
    &ItemSetChecked,    &ItemIsChecked,    &ItemSetIntValue, &ItemGetIntValue,  &ItemSetRealValue,
    &ItemGetRealValue,  &ItemSetIntMin,    &ItemGetIntMin,   &ItemSetIntMax,    &ItemGetIntMax,
    &ItemSetRealMin,    &ItemGetRealMin,   &ItemSetRealMax,  &ItemGetRealMax,   &ItemSetPicture,
    &ItemSetTextW,      &ItemGetTextW,     &ItemSetTextA,    &ItemGetTextA,     &ItemCommitText,
};

// ListGetEntry fills both the ListGetEntry and ListGetEntryAt slots, so the two slots behave
// alike.
constexpr ListFuncs kListFuncs{
    &ListFillFromMenu, &ListGetEntry,    &ListGetEntry,    &ListGetSelectedEntry,
    &ListInsertTextA,  &ListInsertTextW, &ListDeselectAll, &ListClear,
};

// EntryReserved2 fills the third slot, keeping EntrySelect and the later entries in place.
constexpr EntryFuncs kEntryFuncs{
    &EntryGetIndex,   &EntryGetData,  &EntryReserved2,     &EntrySelect,
    &EntryIsSelected, &EntryGetTextA, &EntryGetTextLength,
};

}  // namespace

// These pointers hold addresses of constexpr objects, so they are constant-initialized and point
// to their tables before any dynamic initialization runs.
const DialogFuncs* gDialogFuncs = &kDialogFuncs;
const ItemFuncs* gItemFuncs = &kItemFuncs;
const ListFuncs* gListFuncs = &kListFuncs;
const EntryFuncs* gEntryFuncs = &kEntryFuncs;
