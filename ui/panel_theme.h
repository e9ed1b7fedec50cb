// The Engrave Panel's look in the host's interface brightness: the colours and
// background brush of its child dialog, and its icon.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"
#include "win32/windows.h"

class VelmarPlugin;

// A theme element's colour (0 static background, 1 static text) as a COLORREF;
// a colour the host cannot give reads as black.
COLORREF ReadThemeColor(int32_t element);

// Takes the static background and text colours again, makes the background
// brush anew from the background colour, then sets the icon; answers the
// icon's result.
HostErr UpdatePanelThemeColors(VelmarPlugin* object);

// Sets the icon of the interface's brightness (16201 dark, 16200 light: images
// of the module) unless it is the icon last set; answers the host's result, 0
// when nothing was set. The id is remembered even when the host refuses it.
HostErr SetPanelThemeIcon(VelmarPlugin* object);

// Forgets the icon last set, for a panel that has none yet.
void ForgetPanelThemeIcon();
