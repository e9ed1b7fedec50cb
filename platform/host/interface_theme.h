// The host's interface brightness: light or dark, the colours of its theme
// elements, and the switch between them that plug-ins are told about.
#pragma once

#include <cstdint>

#include "sdk/suites/user_interface_theme_suite.h"

namespace host {

// The colour of a theme element in the current brightness; false for an element
// the host does not know.
bool ThemeColorOf(int32_t element, HostThemeColor* color);

// Switches the interface to dark or light. When the brightness changes, every
// "AI UI Brightness Changed Notifier" of the started module receives "AI
// Notifier"/"AI Notify"; answers how many did.
int SetInterfaceBrightness(bool dark);

}  // namespace host
