// AI Plugin Group Suite: live plug-in art with an edit group, a result group and
// plug-in data.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostPluginGroupSuite = "AI Plugin Group Suite";
constexpr int32_t kHostPluginGroupSuiteVersion = 6;

// Registration data of a plug-in group.
struct HostPluginGroupData {
    int64_t version;          // 1
    const char* description;  // shown to the user
};

struct HostPluginGroupSuite {
    // 0: registers a plug-in group.
    HostErr (*AddPluginGroup)(HostPluginRef plugin, const char* name, const HostPluginGroupData* data,
                              int32_t options, HostPluginGroup* group);
    // 1: makes a new art (type 10) plug-in art of the group; its edit group exists at once.
    HostErr (*AttachPluginGroup)(HostArt art, HostPluginGroup group);
    HostSlot reserved2_12[11];
    // 13: the group of a plug-in art; null for a group the host does not know.
    HostErr (*GetPluginArtGroup)(HostArt art, HostPluginGroup* group);
    HostSlot reserved14;
    // 15: the edit group (the art the user edits).
    HostErr (*GetPluginArtEditArt)(HostArt art, HostArt* editArt);
    HostSlot reserved16;
    // 17: the result group (the art the host shows).
    HostErr (*GetPluginArtResultArt)(HostArt art, HostArt* resultArt);
    HostSlot reserved18;
    // 19: the plug-in data size in bytes, 0 when never written.
    HostErr (*GetPluginArtDataSize)(HostArt art, int32_t* size);
    // 20: sets the plug-in data size.
    HostErr (*SetPluginArtDataSize)(HostArt art, int32_t size);
    // 21: reads count bytes of the plug-in data from an offset.
    HostErr (*GetPluginArtDataRange)(HostArt art, void* buffer, int32_t offset, int32_t count);
    // 22: writes count bytes of plug-in data at an offset, growing the data as needed.
    HostErr (*SetPluginArtDataRange)(HostArt art, const void* buffer, int32_t offset, int32_t count);
    // 23: asks the host to update the art again.
    HostErr (*MarkPluginArtDirty)(HostArt art);
    // 24: the art counts as up to date.
    HostErr (*MarkPluginArtClean)(HostArt art);
};
HOST_SUITE_SLOT(HostPluginGroupSuite, AddPluginGroup, 0);
HOST_SUITE_SLOT(HostPluginGroupSuite, AttachPluginGroup, 1);
HOST_SUITE_SLOT(HostPluginGroupSuite, GetPluginArtGroup, 13);
HOST_SUITE_SLOT(HostPluginGroupSuite, GetPluginArtEditArt, 15);
HOST_SUITE_SLOT(HostPluginGroupSuite, GetPluginArtResultArt, 17);
HOST_SUITE_SLOT(HostPluginGroupSuite, GetPluginArtDataSize, 19);
HOST_SUITE_SLOT(HostPluginGroupSuite, SetPluginArtDataSize, 20);
HOST_SUITE_SLOT(HostPluginGroupSuite, GetPluginArtDataRange, 21);
HOST_SUITE_SLOT(HostPluginGroupSuite, SetPluginArtDataRange, 22);
HOST_SUITE_SLOT(HostPluginGroupSuite, MarkPluginArtDirty, 23);
HOST_SUITE_SLOT(HostPluginGroupSuite, MarkPluginArtClean, 24);
HOST_SUITE_SIZE(HostPluginGroupSuite, 25);
