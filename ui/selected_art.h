// The selections the flyout commands work on, as specs {art type, attribute
// mask, attribute value} for an ArtMatcher.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

class ArtMatcher;

struct SelectionSpec {
    int16_t type;
    int32_t mask;
    int32_t value;
};

// Selected paths without the stored bit 0x800: the lines the commands edit.
inline constexpr SelectionSpec kSelectedLines{kHostArtPath, 0x801, kHostArtSelected};
// Any selected path.
inline constexpr SelectionSpec kAnySelectedPath{kHostArtPath, kHostArtSelected, kHostArtSelected};
// Selected plug-in art.
inline constexpr SelectionSpec kSelectedPluginArt{kHostArtPlugin, kHostArtSelected, kHostArtSelected};
// Selected raster art.
inline constexpr SelectionSpec kSelectedRasters{kHostArtRaster, kHostArtSelected, kHostArtSelected};

// Collects the document's art matching the match spec into the matcher, replacing
// its specs and matches; answers the host's code (no matches on failure).
HostErr CollectSelected(ArtMatcher& matcher, const SelectionSpec& spec);
