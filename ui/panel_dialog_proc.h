// The window procedure of the Engrave Panel's child dialog (template 16083, or
// 17083 in English), created by CreateEngravePanel inside the panel's window.
#pragma once

#include "win32/windows.h"

class VelmarPlugin;

// The dialog's and the level-map list's property holding the plug-in object.
inline constexpr char16_t kPanelObjectProperty[] = u"TPNL";

// The level-map list's own window procedure, kept when the panel's procedure is
// put in its place; null while it has not been. DestroyEngravePanel gives it back.
extern WNDPROC gLevelMapListOwnProc;

// On WM_INITDIALOG keeps lParam (the plug-in object) as the property "TPNL"
// and notes the dialog's controls in the object; otherwise reads the property.
// Without it every message answers 0; with it PanelDialogHandler answers.
INT_PTR PanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog's messages:
// - WM_INITDIALOG: the background brush when there is none (theme colours),
//   the controls (InitPanelControls), no visual theme on the check box 23 and
//   the group boxes 11 and 17; answers 1.
// - WM_CTLCOLORDLG and WM_CTLCOLORSTATIC: the background brush (and, for
//   static text, the panel's text and background colours).
// - WM_MOUSEMOVE: the tooltips; WM_DESTROY: the tooltip window goes.
// - WM_NOTIFY: the tooltips' texts and the level-map cells' texts.
// - WM_COMMAND: the control changes, inside the host's application context.
// Everything else answers 0.
INT_PTR PanelDialogHandler(VelmarPlugin* object, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
