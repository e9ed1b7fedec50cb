// AI Matching Art Suite: collects art by type and user attributes.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostMatchingArtSuite = "AI Matching Art Suite";
constexpr int32_t kHostMatchingArtSuiteVersion = 7;

// Art matches when its type equals the spec's and its attributes under the mask
// equal the value; a collection is the union over the specs.
struct HostMatchSpec {
    int16_t type;
    int32_t mask;
    int32_t value;
};

// The matches come as a memory handle (MdMemory Suite) whose data is an array of
// HostArt; dispose it with the MdMemory Suite.
struct HostMatchingArtSuite {
    HostSlot reserved0;
    // 1: the current document's matching art, in document order.
    HostErr (*GetMatchingArt)(const HostMatchSpec* specs, int16_t specCount, HostMemHandle* matches,
                              int32_t* count);
    HostSlot reserved2_5[4];
    // 6: the matching art among the art's descendants.
    HostErr (*GetMatchingArtUnder)(HostArt art, const HostMatchSpec* specs, int16_t specCount,
                                   HostMemHandle* matches, int32_t* count);
    // 7: deselects all art.
    HostErr (*DeselectAll)(void);
};
HOST_SUITE_SLOT(HostMatchingArtSuite, GetMatchingArt, 1);
HOST_SUITE_SLOT(HostMatchingArtSuite, GetMatchingArtUnder, 6);
HOST_SUITE_SLOT(HostMatchingArtSuite, DeselectAll, 7);
HOST_SUITE_SIZE(HostMatchingArtSuite, 8);

// The art array behind a matches handle.
inline HostArt* HostMatchedArt(HostMemHandle matches) {
    return matches ? static_cast<HostArt*>(*matches) : nullptr;
}
