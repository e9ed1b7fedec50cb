// AI Draw Art Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostDrawArtSuite = "AI Draw Art Suite";
constexpr int32_t kHostDrawArtSuiteVersion = 11;

// A colour of 16-bit components, 0xFFFF full.
struct HostColor16 {
    uint16_t red, green, blue;
};

struct HostDrawArtSuite {
    HostSlot reserved0_3[4];
    // 4: draws the art highlighted into the view being annotated, during "AI Annotation"/"AI Draw".
    HostErr (*DrawArtHighlight)(HostArt art, const HostColor16* color, double width);
};
HOST_SUITE_SLOT(HostDrawArtSuite, DrawArtHighlight, 4);
HOST_SUITE_SIZE(HostDrawArtSuite, 5);
