// The dialog procedure of every modal dialog the toolkit runs: placement,
// the init procedure, and the routing of control notifications to the
// controls' notify procedures or to the live preview.
#pragma once

#include <cstdint>

#include "win32/windows.h"

INT_PTR ToolkitDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Calls the control's notify procedure with the code. True when one was
// called, and also while the dialog is not initialised (nothing is called
// then); false when the control has no record or no notify procedure.
bool CallItemNotifyProc(HWND dialog, int32_t id, HWND control, int32_t code);
// With the preview check box (1002) checked, re-runs the OK button's notify
// procedure with (control, 0) to preview the dialog's values.
void RunPreview(HWND dialog, HWND control);

// The ids with a meaning of their own.
inline constexpr int32_t kPreviewButtonId = 1001;
inline constexpr int32_t kPreviewCheckBoxId = 1002;
inline constexpr int32_t kAlternateOkId = 1004;
