// The commands of the Engrave Panel's flyout menu, by item id.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

class VelmarPlugin;

// Runs the command of a flyout item inside the host's application context; its
// result is dropped and no exception leaves it. Ids without a command do nothing.
void OnPanelFlyoutCommand(VelmarPlugin* object, int32_t itemId);

// The command's own result: 0, a host code or one of the plug-in's codes.
HostErr RunFlyoutCommand(VelmarPlugin* object, int32_t itemId);
