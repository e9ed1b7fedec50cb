// Running the plug-in's modal dialogs (the DialogFuncs table).
#pragma once

#include <cstdint>

#include "ui/toolkit_tables.h"

// Runs the dialog resource modally with ToolkitDialogProc, the host's palettes
// disabled for its length; only the resource id (language offset already
// added), the init procedure and the user data are used. Answers the end code:
// 1 OK, 2 Cancel, 1004, or -1 when the dialog cannot be created.
int32_t RunModalDialog(HWND owner, const char* dialogName, int32_t resourceId, int32_t reserved, DialogInitProc init,
                       void* userData, int32_t reserved2);
void* DialogGetUserData(HWND dialog);
HWND DialogGetItem(HWND dialog, int32_t id);
// The current document's ruler unit as a toolkit unit.
int16_t DialogGetDocumentUnits(HWND dialog);

// Disables or enables every window of the host's user-interface thread, and
// below, whose class name contains "OWL.Dock" or "OWL.Tab".
void EnableHostPaletteWindows(HWND hostWindow, bool enable);
