#include "effects/spiro_blend_selection.h"

// Joins with the spiro blend tool.
void OnSpiroBlendSelectionChanged(SpiroBlendTool&) {}
