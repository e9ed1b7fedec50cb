#include "ui/flyout_commands.h"

// No command is part of this build yet: every item does nothing.
void OnPanelFlyoutCommand(VelmarPlugin*, int32_t) {}
