// Bringing the Engrave Panel's controls in line with the current layer.
#pragma once

class VelmarPlugin;

// Shows the current layer's line settings in the panel's controls: level map,
// drawing mode, caps, dash, wave, fusing and divider name. Does nothing while
// the panel has no child dialog.
void RefreshEngravePanel(VelmarPlugin* object);
