// Whether a paint colour is white: how the rasterizer and the effects tell
// white lines from dark ones.
#pragma once

#include "sdk/host_types.h"

// Gray 0, four-colour all 0, or three-colour all 1; any other kind, and any NaN
// component, is not white.
bool IsWhiteColor(const HostColor& color);
