// Where a new dash setting of a layer reaches the layer's dash art.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// After the "dash" entry of the layer's group art was written: the dash effect
// resets its dash mode, then wraps the layer's stroked paths anew (level above
// 0) or releases the layer's dash art (level 0).
//
// SEAM: the dash effect's group does not do this yet; until it does, the
// layer's dash art is left as it is. Fill this in with
// gDashGroup.ResetDashMode(), then ApplyDashInTree(group, 1, 1, 0) for a level
// above 0, else ReleaseDashArtInTree(group).
void FollowDashSetting(HostArt layerGroup, int32_t dashLevel);
