// What the spiro blend tool does when the selection changes while it is the
// selected tool.
#pragma once

#include "effects/spiro_blend_tool.h"

void OnSpiroBlendSelectionChanged(SpiroBlendTool& tool);
