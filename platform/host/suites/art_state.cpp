#include "host/suites/art_state.h"

#include "host/suites/document_access.h"

namespace host {

namespace {

bool AnySelected(const Art& art) {
    if (art.Attributes() & kAttrSelected) return true;
    for (const Art* child = art.FirstChild(); child; child = child->Next())
        if (AnySelected(*child)) return true;
    if (const PluginArtData* plugin = art.Plugin()) return plugin->editGroup && AnySelected(*plugin->editGroup);
    return false;
}

}  // namespace

int32_t ValidArt(HostArt art, int32_t) { return art && FindOpenArt(art) ? 1 : 0; }

int32_t ContentSelection(const Art& art) {
    const PluginArtData* plugin = art.Plugin();
    return plugin && plugin->editGroup && AnySelected(*plugin->editGroup) ? kAttrSelected : 0;
}

}  // namespace host
