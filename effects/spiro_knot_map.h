// The "spiro" entry of a cross-curve's dictionary: one int16 per spiro knot,
// the index of the path anchor that holds the knot.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// The entries a knot map buffer holds, and so the most rails a blend may have.
inline constexpr int32_t kSpiroMapCapacity = 128;

// count = the entries read into map (at most kSpiroMapCapacity; a longer
// entry is read up to that many values). 0 without an entry. Answers 0.
HostErr ReadSpiroMap(HostArt path, int16_t* map, int32_t& count);
// Stores count entries of map on the path.
HostErr WriteSpiroMap(HostArt path, const int16_t* map, int32_t count);
