// The art-objects-changed notification, and the layer-options flag that ties it
// to a change of layer options.
//
// A change of layer options re-renders the preview at once and sets the flag.
// The host follows it with an art-objects-changed notification that lists only
// changed art, the art of the layers whose options changed; that follow-up is
// answered by marking each of its art modified instead of a second update.
// Only the follow-up takes the flag: the art-objects-changed notification that
// comes next, with no art made or disposed. Any other notification in between,
// or one that reports art made or disposed, clears the flag, and that
// notification is handled in full: a real edit is never swallowed.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// Set by a change of layer options, taken by its follow-up; 0 at load.
extern int32_t gLayerOptionsFlag;

// The layers of the changed and made art have their fusing links, dash art and
// preview pixels brought up to date, and so has the dash art of the layers
// that cut at them as divider, and so has the stipple art whose masking art
// changed, inside an undo bracket that is closed on
// every way out. Null data reads as three empty lists. Answers the link or dash
// update's failure, else 0.
HostErr OnArtObjectsChanged(const HostArtChanges* changes);
