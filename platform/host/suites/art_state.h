// What the art suite answers about an art's state beyond its own record:
// AI Art Suite function 19, and the selection a plug-in art shows while art
// in its edit group is selected.
#pragma once

#include "sdk/host_types.h"

namespace host {

class Art;

// 1 while the art is an art of the open document, else 0 (a disposed or
// unknown handle, no document). Handles are never reused, so an art once
// disposed stays invalid.
int32_t ValidArt(HostArt art, int32_t searchAllLayers);

// The selected bit for a plug-in art some art of whose edit group is
// selected (the user edits it through that art), else 0.
int32_t ContentSelection(const Art& art);

}  // namespace host
