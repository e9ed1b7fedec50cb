// What the art suite answers about an art's state beyond its own record:
// AI Art Suite function 19.
#pragma once

#include "sdk/host_types.h"

namespace host {

// 1 while the art is an art of the open document, else 0 (a disposed or
// unknown handle, no document). Handles are never reused, so an art once
// disposed stays invalid.
int32_t ValidArt(HostArt art, int32_t searchAllLayers);

}  // namespace host
