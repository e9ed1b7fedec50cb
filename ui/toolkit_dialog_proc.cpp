/*
 * Dialog procedure shared by the toolkit's modal dialogs. On init it places the dialog, keeps the
 * DialogRecord passed in lParam as the window's user data, runs the init procedure and only then
 * marks the record initialised. OK and its alternate commit the focused edit, end the dialog and
 * call OK's notify procedure. Cancel ends the dialog, and the preview button and check box have
 * fixed actions. Other controls are routed by window class to their own notify procedure or, when
 * they have none, to a preview that reruns OK's procedure while the preview check box is checked.
 */
#include "ui/toolkit_dialog_proc.h"

#include <algorithm>
#include <string_view>

#include "ui/dialog_records.h"
#include "ui/item_funcs.h"

namespace {

// Notification codes are defined per control class, so RouteByClass decides by class which of
// these codes a control's notification means.
constexpr WORD kCodeClicked = BN_CLICKED;
constexpr WORD kCodeSelectionChanged = CBN_SELCHANGE;
constexpr WORD kCodeEdited = CBN_EDITCHANGE;
constexpr WORD kCodeLostFocus = EN_KILLFOCUS;
// List-view notifications arrive through WM_NOTIFY; only those with this code are passed on.
constexpr int32_t kCodeListClick = -2;

std::u16string_view ClassOf(HWND window, char16_t (&buffer)[64]) {
    // GetClassNameW answers 0 on failure, and the max turns that into an empty name that matches
    // no class. Longer names are cut to 63 characters.
    const int length = GetClassNameW(window, buffer, 64);
    return std::u16string_view(buffer, static_cast<size_t>(std::max(length, 0)));
}

bool IsEdit(std::u16string_view name) {
    return name == u"Edit" || name == u"EDIT";
}

bool IsCombo(std::u16string_view name) {
    return name == u"ComboBoxEx32" || name == u"ComboBox";
}

bool IsButton(std::u16string_view name) {
    return name == u"Button" || name == u"BUTTON";
}

// The dialog is placed over its parent's client area (the desktop's when it has
// none): centred across, with a third of the free height above it, shifted left
// by the width of a caption button, and kept on the screen.
void PlaceDialog(HWND dialog) {
    HWND parent = GetParent(dialog);
    if (!parent) parent = GetDesktopWindow();
    RECT client{};
    GetClientRect(parent, &client);
    POINT topLeft{client.left, client.top};
    POINT bottomRight{client.right, client.bottom};
    ClientToScreen(parent, &topLeft);
    ClientToScreen(parent, &bottomRight);
    RECT window{};
    GetWindowRect(dialog, &window);
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    const int size = GetSystemMetrics(SM_CXSIZE);
    // A dialog with a system menu is shifted by a whole caption button. For a button 18 wide, the
    // shift is 18 with the menu and 18 - 6 = 12 without it.
    const int offset = (GetWindowLongPtrW(dialog, GWL_STYLE) & WS_SYSMENU) ? size : size - size / 3;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Example: a client area 800 wide at screen x 100 and a dialog 300 wide give x = 100 + 500 / 2
    // - 18 = 332. A client 600 high at y 50 and a dialog 240 high give y = 50 + 360 / 3 = 170.
    int x = topLeft.x + std::max(0, static_cast<int>(bottomRight.x - topLeft.x) - w) / 2 - offset;
    if (x + w > screenWidth) x = std::max(0, screenWidth - w);
    int y = topLeft.y + std::max(0, static_cast<int>(bottomRight.y - topLeft.y) - h) / 3;
    if (y + h > screenHeight) y = std::max(0, screenHeight - h);
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

INT_PTR InitDialog(HWND dialog, DialogRecord* record) {
    PlaceDialog(dialog);
    if (!record) return 0;
    // The record must be stored before the init procedure runs, because the toolkit functions it
    // calls look the record up from the window.
    SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
    if (record->initProc) record->initProc(dialog);
    // Set only after initProc, so notifications raised while initProc fills the controls reach no
    // procedure and no preview.
    record->initialised = 1;
    return 0;
}

// A control with no notify procedure of its own falls back to the preview; the preview still needs
// the check box to be checked.
void NotifyOrPreview(HWND dialog, int32_t id, HWND control, int32_t code) {
    if (!CallItemNotifyProc(dialog, id, control, code)) RunPreview(dialog, control);
}

// Typed text reaches a control's value when its edit loses the focus. Enter
// presses OK without moving the focus, so the edit that has it commits here,
// as if it had lost the focus, before the OK procedure reads the values.
void CommitFocusedEdit(HWND dialog) {
    const HWND focus = GetFocus();
    if (!focus || GetParent(focus) != dialog) return;
    char16_t buffer[64];
    if (!IsEdit(ClassOf(focus, buffer))) return;
    // Only a commit that changed the value notifies, with the same code a real loss of focus would
    // send.
    if (ItemCommitText(focus)) NotifyOrPreview(dialog, GetDlgCtrlID(focus), focus, kCodeLostFocus);
}

void RouteByClass(HWND dialog, int32_t id, HWND control, WORD code) {
    char16_t buffer[64];
    const std::u16string_view name = ClassOf(control, buffer);
    if (IsEdit(name)) {
        if (code == kCodeLostFocus && ItemCommitText(control)) NotifyOrPreview(dialog, id, control, code);
    } else if (IsCombo(name)) {
        if (code == kCodeSelectionChanged || code == kCodeEdited) NotifyOrPreview(dialog, id, control, code);
    } else if (IsButton(name)) {
        if (code == kCodeClicked) NotifyOrPreview(dialog, id, control, code);
    } else {
        // Controls of other classes get every routed code directly, without the preview fallback.
        CallItemNotifyProc(dialog, id, control, code);
    }
}

void OnCommand(HWND dialog, int32_t id, WORD code) {
    const HWND control = GetDlgItem(dialog, id);
    switch (id) {
        case IDOK:
        case kAlternateOkId:
            if (code != kCodeClicked || !control) return;
            CommitFocusedEdit(dialog);
            // The dialog is destroyed only after this returns: the OK procedure
            // still reads the controls.
            EndDialog(dialog, id);
            // OK's notify procedure gets code 0, as in RunPreview, so one procedure serves both
            // committing and previewing.
            CallItemNotifyProc(dialog, id, control, 0);
            return;
        case IDCANCEL:
            if (code == kCodeClicked) EndDialog(dialog, IDCANCEL);
            return;
        case kPreviewButtonId:
            if (code == kCodeClicked) CallItemNotifyProc(dialog, id, control, 0);
            return;
        case kPreviewCheckBoxId:
            // Toggling the check box previews at once; when it is unchecked, RunPreview does
            // nothing.
            if (code == kCodeClicked) RunPreview(dialog, control);
            return;
        default:
            break;
    }
    // Other notifications, such as an edit's text changes before it loses focus, are dropped here.
    if (code == kCodeClicked || code == kCodeSelectionChanged || code == kCodeEdited || code == kCodeLostFocus) {
        RouteByClass(dialog, id, control, code);
    }
}

void OnNotify(HWND dialog, const NMHDR* header) {
    if (!header || static_cast<int32_t>(header->code) != kCodeListClick) return;
    char16_t buffer[64];
    if (ClassOf(header->hwndFrom, buffer) != u"SysListView32") return;
    CallItemNotifyProc(dialog, static_cast<int32_t>(header->idFrom), header->hwndFrom, kCodeListClick);
}

void DeleteBitmaps(HWND dialog) {
    DialogRecord* record = DialogRecordOf(dialog);
    // Deletes the record's bitmaps from last to first, leaving bitmapCount at 0 so a second call
    // deletes nothing.
    if (!record) return;
    while (record->bitmapCount > 0) DeleteObject(record->bitmaps[--record->bitmapCount]);
}

}  // namespace

bool CallItemNotifyProc(HWND dialog, int32_t /*id*/, HWND control, int32_t code) {
    const DialogRecord* record = DialogRecordOf(dialog);
    // Answering true before initialisation also keeps NotifyOrPreview from previewing.
    if (!record || !record->initialised) return true;
    const ControlRecord* item = ControlRecordOf(control);
    if (!item || !item->notifyProc) return false;
    item->notifyProc(control, code);
    return true;
}

void RunPreview(HWND dialog, HWND control) {
    const DialogRecord* record = DialogRecordOf(dialog);
    if (!record || !record->initialised) return;
    const HWND preview = GetDlgItem(dialog, kPreviewCheckBoxId);
    if (!preview || !ItemIsChecked(preview)) return;
    const ControlRecord* ok = ControlRecordOf(GetDlgItem(dialog, IDOK));
    // The OK procedure receives the changed control, not the OK button.
    if (ok && ok->notifyProc) ok->notifyProc(control, 0);
}

INT_PTR ToolkitDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return InitDialog(dialog, reinterpret_cast<DialogRecord*>(lParam));
        case WM_COMMAND:
            OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY:
            OnNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
            return 1;
        case WM_DESTROY:
            DeleteBitmaps(dialog);
            return 1;
        default:
            return 0;
    }
}
