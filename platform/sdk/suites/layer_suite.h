// AI Layer Suite: the document's layers. Index 0 is the topmost layer.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostLayerSuite = "AI Layer Suite";
constexpr int32_t kHostLayerSuiteVersion = 13;

struct HostLayerSuite {
    // 0: the number of top-level layers.
    HostErr (*CountLayers)(int32_t* count);
    // 1: the top-level layer at an index.
    HostErr (*GetNthLayer)(int32_t index, HostLayer* layer);
    // 2: the current layer.
    HostErr (*GetCurrentLayer)(HostLayer* layer);
    // 3: makes the layer current.
    HostErr (*SetCurrentLayer)(HostLayer layer);
    HostSlot reserved4;
    // 5: the next (lower) layer among its siblings, null after the last.
    HostErr (*GetNextLayer)(HostLayer layer, HostLayer* next);
    // 6: inserts a new layer relative to the reference (HostPaintOrder; 5 top, 6 bottom without one).
    HostErr (*InsertLayer)(HostLayer reference, int16_t placement, HostLayer* layer);
    HostSlot reserved7;
    // 8: the layer's title, as a new string the caller releases.
    HostErr (*GetLayerTitle)(HostLayer layer, HostUString* title);
    // 9: sets the layer's title.
    HostErr (*SetLayerTitle)(HostLayer layer, HostUString title);
    HostSlot reserved10_11[2];
    // 12: non-zero when the layer is visible.
    HostErr (*GetLayerVisible)(HostLayer layer, int32_t* visible);
    // 13: shows (1) or hides (0) the layer.
    HostErr (*SetLayerVisible)(HostLayer layer, int32_t visible);
    HostSlot reserved14_15[2];
    // 16: non-zero when the layer is editable.
    HostErr (*GetLayerEditable)(HostLayer layer, int32_t* editable);
    // 17: makes the layer editable (1) or not (0).
    HostErr (*SetLayerEditable)(HostLayer layer, int32_t editable);
    HostSlot reserved18_23[6];
    // 24: the layer with that title, null when none; the out comes first.
    HostErr (*FindLayerByTitle)(HostLayer* layer, HostUString title);
    HostSlot reserved25_33[9];
    // 34: the layer's first sublayer, null when none.
    HostErr (*GetFirstSublayer)(HostLayer layer, HostLayer* sublayer);
};
HOST_SUITE_SLOT(HostLayerSuite, CountLayers, 0);
HOST_SUITE_SLOT(HostLayerSuite, GetNthLayer, 1);
HOST_SUITE_SLOT(HostLayerSuite, GetCurrentLayer, 2);
HOST_SUITE_SLOT(HostLayerSuite, SetCurrentLayer, 3);
HOST_SUITE_SLOT(HostLayerSuite, GetNextLayer, 5);
HOST_SUITE_SLOT(HostLayerSuite, InsertLayer, 6);
HOST_SUITE_SLOT(HostLayerSuite, GetLayerTitle, 8);
HOST_SUITE_SLOT(HostLayerSuite, SetLayerTitle, 9);
HOST_SUITE_SLOT(HostLayerSuite, GetLayerVisible, 12);
HOST_SUITE_SLOT(HostLayerSuite, SetLayerVisible, 13);
HOST_SUITE_SLOT(HostLayerSuite, GetLayerEditable, 16);
HOST_SUITE_SLOT(HostLayerSuite, SetLayerEditable, 17);
HOST_SUITE_SLOT(HostLayerSuite, FindLayerByTitle, 24);
HOST_SUITE_SLOT(HostLayerSuite, GetFirstSublayer, 34);
HOST_SUITE_SIZE(HostLayerSuite, 35);
