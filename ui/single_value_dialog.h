// The flyout's one-value dialogs: "set stroke interval" and "extend length".
// Each shows one real value in edit 4, in the document's ruler unit, and on OK
// stores it, in points, into the double its caller passed as user data.
#pragma once

#include <cstdint>

#include "ui/toolkit_tables.h"

// The edit that holds the value.
inline constexpr int32_t kSingleValueEdit = 4;

// Init procedure of "set stroke interval": edit 4 in the ruler unit, 0.01 to 400
// points, showing the interval.
void LineIntervalDialogInit(HWND dialog);
// Init procedure of "extend length": edit 4 in the ruler unit, -100 to 100
// points, showing the length.
void ExtendDialogInit(HWND dialog);
// OK procedure of both: stores edit 4's value (points) into the user data.
void SingleValueDialogApply(HWND control, int32_t code);

// Runs the dialog (number before the language offset) with the value as its
// user data; true on OK, when the value holds the accepted one.
bool RunSingleValueDialog(const char* name, int32_t dialogId, DialogInitProc init, double& value);
