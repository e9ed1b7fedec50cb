// The control operations that are plain window calls: ids, relations,
// visibility, enabled state, activation, bounds, check state, pictures, texts
// and notify procedures.
#include "ui/item_funcs.h"

#include "ui/dialog_records.h"
#include "ui/list_funcs.h"
#include "shell/plugin_globals.h"

// The proc is stored in the control's record; when AttachControlRecord gives no record, the proc
// is dropped.
void ItemSetNotifyProc(HWND control, ItemNotifyProc proc) {
    if (ControlRecord* record = AttachControlRecord(control)) record->notifyProc = proc;
}

// Reserved slots take their value and ignore it, so callers such as ItemInitReal can call them
// without effect.
void ItemReserved1(HWND, int32_t) {}

int32_t ItemGetId(HWND control) {
    return control ? GetDlgCtrlID(control) : 0;
}

HWND ItemGetDialog(HWND control) {
    return control ? GetParent(control) : nullptr;
}

// A control serves as its own list, and that is what ItemGetSelectedIndex passes to
// ListGetSelectedEntry.
HWND ItemGetList(HWND control) {
    return control;
}

void ItemShow(HWND control, int32_t showCommand) {
    if (control) ShowWindow(control, showCommand);
}

bool ItemIsVisible(HWND control) {
    return control && IsWindowVisible(control);
}

void ItemEnable(HWND control, bool enable) {
    if (control) EnableWindow(control, enable ? TRUE : FALSE);
}

bool ItemIsEnabled(HWND control) {
    return control && IsWindowEnabled(control);
}

void ItemActivate(HWND control) {
    if (control) SetActiveWindow(control);
}

bool ItemIsActive(HWND control) {
    return control && GetActiveWindow() == control;
}

void ItemSetBounds(HWND control, const RECT* bounds) {
    if (!control || !bounds) return;
    // Edges become a size: bounds {10, 20, 110, 45} place the control at (10, 20) at 100 by 25.
    MoveWindow(control, bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top, TRUE);
}

void ItemGetBounds(HWND control, RECT* bounds) {
    if (!control || !bounds) return;
    GetWindowRect(control, bounds);
    // GetWindowRect answers screen coordinates; the RECT is read as its two corner POINTs, and
    // both are mapped into the parent's client area.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(bounds), 2);
}

void ItemMoveTo(HWND control, int32_t x, int32_t y) {
    if (!control) return;
    RECT bounds{};
    GetWindowRect(control, &bounds);
    // Only the size is taken from the window rectangle, so the control keeps its size while its
    // corner moves to x, y.
    MoveWindow(control, x, y, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
}

void ItemSelectAllText(HWND control) {
    if (control) SendMessageW(control, EM_SETSEL, 0, -1);
}

void ItemReserved18(HWND, int32_t) {}

void ItemReserved19(HWND, int32_t) {}

void ItemSetChecked(HWND control, bool checked) {
    // The check is set through the parent and the control's id, not on the control itself.
    if (control) CheckDlgButton(GetParent(control), GetDlgCtrlID(control), checked ? BST_CHECKED : BST_UNCHECKED);
}

bool ItemIsChecked(HWND control) {
    // Only BST_CHECKED counts, so an indeterminate three-state button reads as unchecked.
    return control && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ItemSetPicture(HWND control, int32_t bitmapId) {
    if (!control) return;
    // The bitmap is loaded from this module on each call, and it is kept in the parent dialog's
    // record only while that record has room below kMaxDialogBitmaps.
    const HBITMAP bitmap = LoadBitmapW(gModuleHandle, MAKEINTRESOURCEW(bitmapId));
    SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    DialogRecord* dialog = DialogRecordOf(GetParent(control));
    if (bitmap && dialog && dialog->bitmapCount < kMaxDialogBitmaps) dialog->bitmaps[dialog->bitmapCount++] = bitmap;
}

void ItemSetTextW(HWND control, const char16_t* text) {
    if (control) SetWindowTextW(control, text);
}

void ItemGetTextW(HWND control, char16_t* buffer, int32_t size) {
    if (control) GetWindowTextW(control, buffer, size);
}

void ItemSetTextA(HWND control, const char* text) {
    if (control) SetWindowTextA(control, text);
}

void ItemGetTextA(HWND control, char* buffer, int32_t size) {
    if (control) GetWindowTextA(control, buffer, size);
}

int32_t ItemGetSelectedIndex(HWND control) {
    return EntryGetIndex(ListGetSelectedEntry(ItemGetList(control)));
}
