// The "change steps" dialog (16004, English 17004, "Blend"): edit 4 takes the
// number of steps of a blend segment, a plain number from 1 to 400.
#pragma once

#include <cstdint>

#include "win32/windows.h"

inline constexpr int32_t kChangeStepsEdit = 4;

// Init procedure: edit 4 shows the caller's float (the dialog's user data);
// OK gets ChangeStepsDialogApply.
void ChangeStepsDialogInit(HWND dialog);
// OK's notify procedure: stores edit 4's value into the caller's float.
void ChangeStepsDialogApply(HWND control, int32_t code);

// Runs the dialog on the steps; answers the dialog's end code (1 OK).
int32_t RunChangeStepsDialog(float& steps);
