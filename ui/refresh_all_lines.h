// "Refresh All Lines": updates the selected live art of every editable,
// visible layer, then the preview.
#pragma once

#include "document/art_walk.h"
#include "sdk/host_types.h"

// Walks the layers from the last to the first, updating every selected plug-in
// art (entered through selected groups) of the layers that are editable and
// visible and not the preview or original layer; the first failing update ends
// the walk and is answered. When every update succeeded, runs an incremental
// preview update and answers its result.
HostErr RefreshAllLines();

// One layer of the walk: special, hidden or not editable layers are skipped.
// Answers whether the walk goes on; a failing update is left in the status.
bool RefreshLayerPluginArt(HostLayer layer, HostErr& status);
// Entry visit: selected art that is neither locked nor hidden is entered when
// it is a group (its children) or plug-in art (its edit group).
ArtWalkFlags RefreshEntryVisitor(HostArt art);
// Exit visit: an entered plug-in art is updated by the group that owns it; a
// failing update, left in the status, stops the walk.
ArtWalkFlags RefreshExitVisitor(HostArt art, HostErr& status);
