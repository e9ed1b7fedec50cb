// AI Transform Art Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostTransformArtSuite = "AI Transform Art Suite";
constexpr int32_t kHostTransformArtSuiteVersion = 3;

struct HostTransformArtSuite {
    // 0: transforms the art by the matrix; callers pass line scale 1.0 and flags 1.
    HostErr (*TransformArt)(HostArt art, const HostMatrix* matrix, double lineScale, int32_t flags);
};
HOST_SUITE_SLOT(HostTransformArtSuite, TransformArt, 0);
HOST_SUITE_SIZE(HostTransformArtSuite, 1);
