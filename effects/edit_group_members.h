// Filling a new crop or crop-with-image art's edit group with the selection.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// Moves the art into the edit group (last inside it). Dash art gives up its
// members instead, first child first, and stays where it was, empty. Adds the
// number of arts moved to `moved`; answers the first failing host code, the
// moves after a failure still being tried.
HostErr MoveIntoEditGroup(HostArt art, HostArt editGroup, int32_t& moved);
