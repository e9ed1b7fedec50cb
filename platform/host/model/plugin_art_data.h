// What plug-in art holds besides its children: its group, bound by internal
// name, its edit and result groups and its plug-in data.
#pragma once

#include <string>

#include "host/model/dictionary.h"
#include "sdk/host_types.h"

namespace host {

class Art;

struct PluginArtData {
    // The largest plug-in data an art may hold.
    static constexpr int64_t kMaxDataSize = int64_t{1} << 26;

    // The group's internal name, as stored in documents; empty until a group is attached.
    std::string groupName;
    // The registered group of that name, null when the host knows none.
    HostPluginGroup group = nullptr;
    // The art the user edits and the art the host shows; owned by the document.
    Art* editGroup = nullptr;
    Art* resultGroup = nullptr;
    Bytes data;
    // The art waits for an update.
    bool dirty = false;
};

}  // namespace host
