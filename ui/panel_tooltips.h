// Tooltips of the panel dialog's controls: the tooltip window with its tools,
// and the text each control's tip shows.
#pragma once

#include <cstdint>

#include "win32/windows.h"

class VelmarPlugin;

// Makes the tooltip window (owned by the panel dialog) the first time and
// registers the inner combo boxes of 7, 10 and 6, then the controls 4, 8, 9,
// 14, 16, 20, 22, 23 and 24, each asking for its text when its tip shows. Tips
// wrap at 500 pixels and stay up to 10 seconds. Nothing once the window exists.
void AddPanelTooltips(VelmarPlugin* object, HWND dialog);

// The tip of a control of the panel dialog, by control id, in the interface's
// language (at most 254 units); "..." for a control without one. The text
// stays valid until the next call.
const char16_t* PanelTooltipText(int32_t controlId);
