#include "ui/dialog_records.h"

#include "ui/toolkit_dialog_proc.h"

namespace {

constexpr double kNoMinimum = -1e200;
constexpr double kNoMaximum = 1e200;

// Only dialogs run by the toolkit carry a DialogRecord as their user data.
bool IsToolkitDialog(HWND dialog) {
    return dialog && GetWindowLongPtrW(dialog, DWLP_DLGPROC) == reinterpret_cast<LONG_PTR>(&ToolkitDialogProc);
}

}  // namespace

DialogRecord* DialogRecordOf(HWND dialog) {
    if (!IsToolkitDialog(dialog)) return nullptr;
    return reinterpret_cast<DialogRecord*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

ControlRecord* ControlRecordOf(HWND control) {
    if (!control) return nullptr;
    DialogRecord* dialog = DialogRecordOf(GetParent(control));
    if (!dialog) return nullptr;
    // The user data is a record only when it is one of the dialog's own.
    auto* record = reinterpret_cast<ControlRecord*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    for (int32_t i = 0; i < dialog->controlCount; ++i) {
        if (&dialog->controls[i] == record) return record;
    }
    return nullptr;
}

ControlRecord* AttachControlRecord(HWND control) {
    if (ControlRecord* existing = ControlRecordOf(control)) return existing;
    DialogRecord* dialog = control ? DialogRecordOf(GetParent(control)) : nullptr;
    if (!dialog || dialog->controlCount >= kMaxControlRecords) return nullptr;
    ControlRecord* record = &dialog->controls[dialog->controlCount++];
    *record = ControlRecord{nullptr, 0, kNoMinimum, kNoMaximum, 0.0, 1.0};
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
    return record;
}
