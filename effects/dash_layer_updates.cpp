#include "effects/dash_layer_updates.h"

// Joins with the dash effect.
void ResetDashMode(DashPluginGroup&) {}

// Joins with the dash effect.
HostErr UpdateDashLayers(DashPluginGroup&, const DynArray<HostLayer>&) { return 0; }
