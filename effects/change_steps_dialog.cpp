/*
 * Lets the user edit a blend's step count in a modal dialog. RunChangeStepsDialog hands the
 * address of the caller's float to the host as the dialog's user data, and both procedures read it
 * back from there. The init procedure bounds the edit to kMinBlendSteps..kMaxBlendSteps, shows the
 * current value and hooks the OK button to the apply procedure. Only the apply procedure writes
 * the float, after bounding it with BoundedBlendSteps.
 */
#include "effects/change_steps_dialog.h"

#include <cassert>

#include "effects/blend_steps.h"
#include "resources/resource_ids.h"
#include "shell/plugin_globals.h"
#include "ui/item_funcs.h"
#include "ui/toolkit_tables.h"

namespace {
constexpr int32_t kOkButton = 1;
constexpr int16_t kPlainNumber = 0;
}  // namespace

void ChangeStepsDialogInit(HWND dialog) {
    const float* steps = static_cast<const float*>(gDialogFuncs->DialogGetUserData(dialog));
    assert(steps);
    const HWND edit = gDialogFuncs->DialogGetItem(dialog, kChangeStepsEdit);
    // Limits typed entries to the blend step range before the current value is shown.
    ItemInitReal(edit, kPlainNumber, kMinBlendSteps, kMaxBlendSteps);
    gItemFuncs->ItemSetRealValue(edit, *steps);
    // Item 1 is the OK button, so the caller's float is only written when OK notifies.
    gItemFuncs->ItemSetNotifyProc(gDialogFuncs->DialogGetItem(dialog, kOkButton), &ChangeStepsDialogApply);
}

void ChangeStepsDialogApply(HWND control, int32_t) {
    const HWND dialog = gItemFuncs->ItemGetDialog(control);
    float* steps = static_cast<float*>(gDialogFuncs->DialogGetUserData(dialog));
    assert(steps);
    // The edit answers a double; it is narrowed to float and passed through BoundedBlendSteps
    // before it is stored.
    const double value = gItemFuncs->ItemGetRealValue(gDialogFuncs->DialogGetItem(dialog, kChangeStepsEdit));
    *steps = BoundedBlendSteps(static_cast<float>(value));
}

// The resource id is shifted by gLanguageOffset to pick the language's copy of the dialog. The
// float stays valid because the modal run ends before this call returns.
int32_t RunChangeStepsDialog(float& steps) {
    return gDialogFuncs->RunModalDialog(nullptr, "change steps", kChangeStepsDialogId + gLanguageOffset, 0,
                                        &ChangeStepsDialogInit, &steps, 0);
}
