// Where a new dash setting of a layer reaches the layer's dash art.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// After the "dash" entry of the layer's group art was written: the dash effect
// forgets its dash mode, then wraps the layer's dash-patterned paths anew and
// marks its dash art for an update (level above 0), or releases the layer's
// dash art (level 0). Answers the first failure.
HostErr FollowDashSetting(HostArt layerGroup, int32_t dashLevel);
