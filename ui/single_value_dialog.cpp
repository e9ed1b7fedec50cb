/*
 * Runs the one-value dialogs. RunSingleValueDialog passes a copy of the caller's double to the
 * modal dialog as user data. The init procedure shows that copy in edit 4 with its range and hooks
 * the OK button, and OK's notify procedure writes the edited value back into the copy.
 */
#include "ui/single_value_dialog.h"

#include <cassert>

#include "document/line_interval.h"
#include "shell/plugin_globals.h"
#include "ui/item_funcs.h"

namespace {

// Item id of the OK button whose notify procedure is set; kDialogOk is the result RunModalDialog
// answers when the dialog closes with OK.
constexpr int32_t kOkButton = 1;
constexpr int32_t kDialogOk = 1;

// Edit 4 in the document's ruler unit with the range (points), showing the
// caller's value; OK stores it back.
void InitSingleValue(HWND dialog, float minimum, float maximum) {
    const double* value = static_cast<const double*>(gDialogFuncs->DialogGetUserData(dialog));
    assert(value);
    const HWND edit = gDialogFuncs->DialogGetItem(dialog, kSingleValueEdit);
    // The limits are passed in points; the edit takes the document's ruler unit for showing them.
    ItemInitReal(edit, gDialogFuncs->DialogGetDocumentUnits(dialog), minimum, maximum);
    gItemFuncs->ItemSetRealValue(edit, *value);
    // Only OK's notify procedure stores the value, so closing any other way leaves the user data
    // as the init procedure found it.
    gItemFuncs->ItemSetNotifyProc(gDialogFuncs->DialogGetItem(dialog, kOkButton), &SingleValueDialogApply);
}

}  // namespace

void LineIntervalDialogInit(HWND dialog) { InitSingleValue(dialog, static_cast<float>(kMinStrokeInterval), static_cast<float>(kMaxStrokeInterval)); }

void ExtendDialogInit(HWND dialog) { InitSingleValue(dialog, -100.0f, 100.0f); }

void SingleValueDialogApply(HWND control, int32_t) {
    const HWND dialog = gItemFuncs->ItemGetDialog(control);
    double* value = static_cast<double*>(gDialogFuncs->DialogGetUserData(dialog));
    // A dialog run without user data has nowhere to store the value, so the edit is not read.
    if (!value) return;
    *value = gItemFuncs->ItemGetRealValue(gDialogFuncs->DialogGetItem(dialog, kSingleValueEdit));
}

bool RunSingleValueDialog(const char* name, int32_t dialogId, DialogInitProc init, double& value) {
    // The dialog edits a copy, so the caller's value changes only on OK. For example, 2.5 edited
    // to 3 and then cancelled stays 2.5.
    double edited = value;
    // The dialog number is offset by gLanguageOffset before the resource is looked up.
    if (gDialogFuncs->RunModalDialog(nullptr, name, dialogId + gLanguageOffset, 0, init, &edited, 0) != kDialogOk)
        return false;
    value = edited;
    return true;
}
