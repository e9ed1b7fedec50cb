// What the panel dialog's controls do when the user changes them (WM_COMMAND):
// each change goes into the panel's copy of the current layer's settings and
// is written to the layer at once; the writers' results are not reported.
#pragma once

#include "win32/windows.h"

class VelmarPlugin;

// Runs the change of control `id` with notification `code`: a new selection of
// the combo boxes 6, 7 and 10, a click on check box 23, or an edit losing the
// focus (8, 9, 14, 16, 20, 22, 24). Anything else does nothing.
void OnPanelCommand(VelmarPlugin* object, HWND dialog, int id, int code);
