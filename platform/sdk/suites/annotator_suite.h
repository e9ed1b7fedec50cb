// AI Annotator Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostAnnotatorSuite = "AI Annotator Suite";
constexpr int32_t kHostAnnotatorSuiteVersion = 6;

struct HostAnnotatorSuite {
    // 0: adds an annotator; it draws on "AI Annotation"/"AI Draw" messages.
    HostErr (*AddAnnotator)(HostPluginRef plugin, const char* name, HostAnnotator* annotator);
    HostSlot reserved1_2[2];
    // 3: makes the annotator active (1) or inactive (0).
    HostErr (*SetAnnotatorActive)(HostAnnotator annotator, int32_t active);
    HostSlot reserved4_6[3];
    // 7: invalidates a rectangle of view pixels so that annotations are drawn again.
    HostErr (*InvalidateRect)(const HostRect* pixels);
};
HOST_SUITE_SLOT(HostAnnotatorSuite, AddAnnotator, 0);
HOST_SUITE_SLOT(HostAnnotatorSuite, SetAnnotatorActive, 3);
HOST_SUITE_SLOT(HostAnnotatorSuite, InvalidateRect, 7);
HOST_SUITE_SIZE(HostAnnotatorSuite, 8);
