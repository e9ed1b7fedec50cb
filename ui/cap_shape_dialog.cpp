/*
 * The dialog edits a copy of the caller's CapEnd. RunCapShapeDialog passes that copy as the
 * dialog's user data. The init procedure shows the copy's length and shape and hooks the OK button
 * to the apply procedure, which writes the controls' values back into the copy. The caller's cap
 * gets the copy only when the dialog ends with OK, so Cancel leaves it unchanged.
 */
#include "ui/cap_shape_dialog.h"

#include <cassert>

#include "resources/resource_ids.h"
#include "shell/plugin_globals.h"
#include "ui/item_funcs.h"

namespace {

constexpr int32_t kOkButton = 1;
constexpr int32_t kDialogOk = 1;
constexpr int16_t kPlainNumber = 0;
constexpr int32_t kMaxCapLength = 20;

}  // namespace

void CapShapeDialogInit(HWND dialog) {
    const CapEnd* cap = static_cast<const CapEnd*>(gDialogFuncs->DialogGetUserData(dialog));
    assert(cap);
    const HWND length = gDialogFuncs->DialogGetItem(dialog, kCapLengthEdit);
    // The length edit takes plain numbers from 0 to kMaxCapLength, that is 0 to 20.
    ItemInitInt(length, kPlainNumber, 0, kMaxCapLength);
    gItemFuncs->ItemSetIntValue(length, cap->length);
    const HWND list = gItemFuncs->ItemGetList(gDialogFuncs->DialogGetItem(dialog, kCapShapeCombo));
    gListFuncs->ListFillFromMenu(list, kTailCapMenuId);
    // The shape value is used as the list index. A cap without shape selects no entry.
    if (cap->shape == kCapRound || cap->shape == kCapSharp)
        gEntryFuncs->EntrySelect(gListFuncs->ListGetEntry(list, cap->shape), true);
    gItemFuncs->ItemSetNotifyProc(gDialogFuncs->DialogGetItem(dialog, kOkButton), &CapShapeDialogApply);
}

void CapShapeDialogApply(HWND control, int32_t) {
    const HWND dialog = gItemFuncs->ItemGetDialog(control);
    CapEnd* cap = static_cast<CapEnd*>(gDialogFuncs->DialogGetUserData(dialog));
    if (!cap) return;
    // Apply also runs when the dialog was opened without user data; the null check then skips it.
    cap->length = gItemFuncs->ItemGetIntValue(gDialogFuncs->DialogGetItem(dialog, kCapLengthEdit));
    const int32_t shape = ItemGetSelectedIndex(gDialogFuncs->DialogGetItem(dialog, kCapShapeCombo));
    // Any other index, including having no selection, reads as no cap (kCapNone).
    cap->shape = shape == kCapRound || shape == kCapSharp ? shape : kCapNone;
}

bool RunCapShapeDialog(CapEnd& cap) {
    CapEnd edited = cap;
    // Adding gLanguageOffset picks the dialog resource for the interface language.
    if (gDialogFuncs->RunModalDialog(nullptr, "set cap shape", kCapShapeDialogId + gLanguageOffset, 0,
                                     &CapShapeDialogInit, &edited, 0) != kDialogOk)
        return false;
    cap = edited;
    return true;
}
