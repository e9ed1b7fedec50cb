// AI Art Style Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostArtStyleSuite = "AI Art Style Suite";
constexpr int32_t kHostArtStyleSuiteVersion = 8;

struct HostArtStyleSuite {
    // 0: the art the style produces; the art itself when it has no styled result.
    HostErr (*GetStyledArt)(HostArt art, HostArt* styled);
    // 1: non-zero when the art has a styled result of its own.
    HostErr (*HasStyledArt)(HostArt art, int32_t* hasStyled);
};
HOST_SUITE_SLOT(HostArtStyleSuite, GetStyledArt, 0);
HOST_SUITE_SLOT(HostArtStyleSuite, HasStyledArt, 1);
HOST_SUITE_SIZE(HostArtStyleSuite, 2);
