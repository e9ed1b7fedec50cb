// The commands of the Engrave Panel's flyout menu, by item id.
#pragma once

#include <cstdint>

class VelmarPlugin;

// Runs the command of a flyout item; its result is dropped.
void OnPanelFlyoutCommand(VelmarPlugin* object, int32_t itemId);
