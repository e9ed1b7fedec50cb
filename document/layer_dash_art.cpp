#include "document/layer_dash_art.h"

// SEAM: see the header. Nothing to do until the dash effect's group can reset,
// wrap and release dash art.
void FollowDashSetting(HostArt /*layerGroup*/, int32_t /*dashLevel*/) {}
