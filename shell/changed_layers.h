// The layers that hold the art of an art-objects-changed notification's list.
#pragma once

#include "document/dyn_array.h"
#include "sdk/host_types.h"

// Appends the layers of the list's art, in list order, without repeats: art
// that no longer exists, the preview raster, art outside any layer and art of
// the layers "[$]" and "[*]" are passed over. A list with a count of 0 or less,
// or without identities, adds nothing. Throws std::bad_alloc when the layer
// list cannot grow.
void CollectChangedLayers(const HostUUIDList& list, DynArray<HostLayer>& layers);
