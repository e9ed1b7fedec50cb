// "Extend or Shorten Lines": every selected open path gets longer or shorter
// at its selected end anchors, along its own direction.
#pragma once

#include "sdk/host_types.h"

// Moves the path's selected ends by the length (points; negative shortens):
// a straight end segment along its line (by the whole length), a curved one
// along its own continuation (at most as far again as its cubic reaches) or
// by cutting it. An end segment used up by shortening is
// removed with its end anchor; a path left with fewer than two anchors is
// disposed of. Closed paths, paths of fewer than two anchors and paths with
// no end anchor selected are left alone.
void ExtendOrShortenPath(HostArt path, double length);

// The command: asks for the length in "extend length" (offering the last
// accepted one) and, on OK, applies it to every selected path. Answers 0.
HostErr ExtendOrShortenLines();
