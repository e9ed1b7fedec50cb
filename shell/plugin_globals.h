// Process-wide values set at start-up and read everywhere resources or the
// plug-in reference are needed.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"
#include "win32/windows.h"

// The host's reference to this plug-in.
extern HostPluginRef gPluginRef;
// The module's own instance handle, used by every resource load.
extern HMODULE gModuleHandle;
// 0 for a Chinese host interface, 1000 otherwise: added to every string id and
// every modal dialog id.
extern int32_t gLanguageOffset;

constexpr int32_t kEnglishLanguageOffset = 1000;
