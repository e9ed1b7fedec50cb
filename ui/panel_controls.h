// Setting up the panel dialog's controls when the dialog starts, and the
// window procedures put on its edits.
#pragma once

#include "sdk/host_types.h"
#include "win32/windows.h"

class VelmarPlugin;

// Answered when a column of the level-map list cannot be added.
constexpr HostErr kErrListColumn = HostFourCC('l', 'i', 's', 't');

// The level-map list's columns, property and procedure (the list starts
// disabled); the entries, item heights, width and clipping region of the
// combo boxes 6, 7 and 10; the procedures of the edits. Leaves the whole
// dialog disabled until a refresh finds a document. Answers 0, or
// kErrListColumn when a column could not be added (no later column is).
HostErr InitPanelControls(VelmarPlugin* object, HWND dialog);

// Edits 8 and 9 (cap lengths): Enter moves the focus to the other one; Up and
// Down step the shown number within 0..10. The value is taken when the edit
// loses the focus.
LRESULT CapLengthEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
// Edits 14, 16, 20, 22 and 24: Enter gives the focus to the dialog, so that the
// edit loses it and its value is taken.
LRESULT PanelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
