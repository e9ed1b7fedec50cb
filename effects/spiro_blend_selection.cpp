/*
 * Forwards selection changes to the spiro blend tool's own handling.
 */
#include "effects/spiro_blend_selection.h"

void OnSpiroBlendSelectionChanged(SpiroBlendTool& tool) { tool.OnSelectionChanged(); }
