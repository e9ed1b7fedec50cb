// AI Art Suite: the art tree.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostArtSuite = "AI Art Suite";
constexpr int32_t kHostArtSuiteVersion = 21;

struct HostArtSuite {
    // 0: new art of a type placed relative to the reference (HostPaintOrder).
    HostErr (*NewArt)(int16_t type, int16_t paintOrder, HostArt reference, HostArt* art);
    // 1: disposes the art with its contents.
    HostErr (*DisposeArt)(HostArt art);
    // 2: moves the art relative to the reference.
    HostErr (*ReorderArt)(HostArt art, int16_t paintOrder, HostArt reference);
    // 3: duplicates the art relative to the reference; the out may be null.
    HostErr (*DuplicateArt)(HostArt art, int16_t paintOrder, HostArt reference, HostArt* copy);
    // 4: the group art holding a layer's art.
    HostErr (*GetFirstArtOfLayer)(HostLayer layer, HostArt* group);
    // 5: the layer that holds the art, null when none.
    HostErr (*GetLayerOfArt)(HostArt art, HostLayer* layer);
    // 6: the art type (HostArtType).
    HostErr (*GetArtType)(HostArt art, int16_t* type);
    // 7: the user attributes under the mask.
    HostErr (*GetArtUserAttr)(HostArt art, int32_t mask, int32_t* attributes);
    // 8: sets the user attributes under the mask.
    HostErr (*SetArtUserAttr)(HostArt art, int32_t mask, int32_t value);
    HostSlot reserved9;
    // 10: the first (topmost) child, null when none.
    HostErr (*GetArtFirstChild)(HostArt art, HostArt* child);
    // 11: the next sibling toward the bottom, null after the last.
    HostErr (*GetArtSibling)(HostArt art, HostArt* sibling);
    // 12: the previous sibling, null before the first.
    HostErr (*GetArtPriorSibling)(HostArt art, HostArt* sibling);
    // 13: the art's bounds in document points.
    HostErr (*GetArtBounds)(HostArt art, HostRect* bounds);
    HostSlot reserved14_16[3];
    // 17: the art's bounds through a matrix (or none) with option flags.
    HostErr (*GetArtTransformBounds)(HostArt art, const HostMatrix* matrix, int32_t flags, HostRect* bounds);
    HostSlot reserved18;
    // 19: answers non-zero while the art is a valid art of the document (flag 1).
    int32_t (*ValidArt)(HostArt art, int32_t searchAllLayers);
    // 20: of two linked paths, answers 2 for exactly one of them.
    HostErr (*GetPathPairOrder)(HostArt path, HostArt partner, int16_t* order);
    HostSlot reserved21_31[11];
    // 32: the art's dictionary; release it with the Dictionary Suite.
    HostErr (*GetDictionary)(HostArt art, HostDictionary* dictionary);
    HostSlot reserved33_34[2];
    // 35: sets the art's name; an empty or default text restores the default name.
    HostErr (*SetArtName)(HostArt art, HostUString name);
    // 36: the art's name as a new string, and whether it is the host's default name.
    HostErr (*GetArtName)(HostArt art, HostUString* name, int32_t* isDefaultName);
    // 37: non-zero when the group is a layer's group art.
    HostErr (*IsArtLayerGroup)(HostArt art, int32_t* isLayerGroup);
    HostSlot reserved38_42[5];
    // 43: the last (bottom) child, null when none.
    HostErr (*GetArtLastChild)(HostArt art, HostArt* child);
    HostSlot reserved44_69[26];
    // 70: a modification stamp that changes whenever the art changes.
    HostErr (*GetArtTimeStamp)(HostArt art, int32_t selector, uintptr_t* stamp);
    HostSlot reserved71_73[3];
    // 74: marks the art as changed.
    HostErr (*MarkArtModified)(HostArt art, int32_t flags);
    HostSlot reserved75_76[2];
    // 77: the host's default name for the art, as a new string.
    HostErr (*GetDefaultArtName)(HostArt art, HostUString* name);
};
HOST_SUITE_SLOT(HostArtSuite, NewArt, 0);
HOST_SUITE_SLOT(HostArtSuite, DisposeArt, 1);
HOST_SUITE_SLOT(HostArtSuite, ReorderArt, 2);
HOST_SUITE_SLOT(HostArtSuite, DuplicateArt, 3);
HOST_SUITE_SLOT(HostArtSuite, GetFirstArtOfLayer, 4);
HOST_SUITE_SLOT(HostArtSuite, GetLayerOfArt, 5);
HOST_SUITE_SLOT(HostArtSuite, GetArtType, 6);
HOST_SUITE_SLOT(HostArtSuite, GetArtUserAttr, 7);
HOST_SUITE_SLOT(HostArtSuite, SetArtUserAttr, 8);
HOST_SUITE_SLOT(HostArtSuite, GetArtFirstChild, 10);
HOST_SUITE_SLOT(HostArtSuite, GetArtSibling, 11);
HOST_SUITE_SLOT(HostArtSuite, GetArtPriorSibling, 12);
HOST_SUITE_SLOT(HostArtSuite, GetArtBounds, 13);
HOST_SUITE_SLOT(HostArtSuite, GetArtTransformBounds, 17);
HOST_SUITE_SLOT(HostArtSuite, ValidArt, 19);
HOST_SUITE_SLOT(HostArtSuite, GetPathPairOrder, 20);
HOST_SUITE_SLOT(HostArtSuite, GetDictionary, 32);
HOST_SUITE_SLOT(HostArtSuite, SetArtName, 35);
HOST_SUITE_SLOT(HostArtSuite, GetArtName, 36);
HOST_SUITE_SLOT(HostArtSuite, IsArtLayerGroup, 37);
HOST_SUITE_SLOT(HostArtSuite, GetArtLastChild, 43);
HOST_SUITE_SLOT(HostArtSuite, GetArtTimeStamp, 70);
HOST_SUITE_SLOT(HostArtSuite, MarkArtModified, 74);
HOST_SUITE_SLOT(HostArtSuite, GetDefaultArtName, 77);
HOST_SUITE_SIZE(HostArtSuite, 78);
