// Numeric edits: an edit whose value the arrow keys, Page Up and Page Down and
// the mouse wheel step (ItemSetStep makes an edit one).
#pragma once

#include "win32/windows.h"

LRESULT NumericEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
