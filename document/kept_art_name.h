// A name an art had before a command renamed it for a role ("--" for a fixed
// guide, "M" for a crop's cutting shape), kept in the art's dictionary so that
// taking the role away gives the name back, the host's default name included.
#pragma once

#include "sdk/host_types.h"

// Keeps the art's present name, then names it `name`: 0 or the host's code.
HostErr RenameKeepingName(HostArt art, const char* name);
// Whether the art holds a name kept by RenameKeepingName.
bool HasKeptName(HostArt art);
// Gives the art the kept name back (its default name when it had that) and
// forgets it: 0, or the host's code; nothing changes without a kept name.
HostErr GiveKeptNameBack(HostArt art);
