// The flyout's "Dash" commands on the selected dash art.
#pragma once

#include "sdk/host_types.h"

class VelmarPlugin;

// "Dash" > "Refresh": updates every selected dash art, then the preview (an
// incremental update). Answers the preview update's result.
HostErr RefreshSelectedDashArt(VelmarPlugin* object);
// "Dash" > "Ungroup": every selected dash art of several members becomes one
// dash art per member. Answers 0.
HostErr UngroupSelectedDashArt(VelmarPlugin* object);
