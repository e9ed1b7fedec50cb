// The window procedure of the Engrave Panel's child dialog (template 16083, or
// 17083 in English), created by CreateEngravePanel inside the panel's window.
#pragma once

#include "win32/windows.h"

// The dialog's and the level-map list's property holding the plug-in object.
inline constexpr char16_t kPanelObjectProperty[] = u"TPNL";

// The level-map list's own window procedure, kept when the panel's procedure is
// put in its place; null while it has not been. DestroyEngravePanel gives it back.
extern WNDPROC gLevelMapListOwnProc;

// On WM_INITDIALOG keeps lParam (the plug-in object) as the property "TPNL"
// and notes the dialog's controls in the object. Without that property every
// message answers 0. Mouse movement registers the tooltips, whose texts it
// answers (TTN_GETDISPINFOW); the tooltip window goes with the dialog.
INT_PTR PanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
