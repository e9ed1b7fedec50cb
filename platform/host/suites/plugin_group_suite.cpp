// AI Plugin Group Suite: plug-in groups and plug-in art. The dirty flag is kept
// on the art; delivering updates is the work of host/notification_delivery.
#include <algorithm>

#include "host/byte_copy.h"
#include "host/io/document_file.h"
#include "host/plugin_module.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

HostErr AddPluginGroup(HostPluginRef plugin, const char* name, const HostPluginGroupData* data, int32_t options,
                       HostPluginGroup* group) {
    if (!PluginModule::FromRef(plugin) || !name || !*name || !data || !group) return kHostErrBadParam;
    Host& host = Host::Current();
    auto record = std::make_unique<PluginGroupRecord>();
    record->plugin = plugin;
    record->name = name;
    record->description = data->description ? data->description : "";
    record->version = data->version;
    record->options = options;
    record->order = host.NextOrder();
    *group = host.pluginGroups.Add<HostPluginGroup>(std::move(record));
    // Plug-in art of the open document that waits for a group of this name
    // (a document opened before the plug-in started) is bound to it now.
    if (Document* document = host.CurrentDocument()) BindToRegisteredGroups(host, *document);
    return kHostOK;
}

// The plug-in art behind a handle: kHostErrBadHandle for an unknown handle,
// kHostErrWrongType for art of another type.
HostErr FindPluginArt(HostArt art, Art** found) {
    Art* candidate = FindOpenArt(art);
    if (!candidate) return kHostErrBadHandle;
    if (!candidate->Plugin()) return kHostErrWrongType;
    *found = candidate;
    return kHostOK;
}

HostErr AttachPluginGroup(HostArt art, HostPluginGroup group) {
    Art* found = nullptr;
    if (HostErr err = FindPluginArt(art, &found)) return err;
    const PluginGroupRecord* record = Host::Current().pluginGroups.Find(group);
    if (!record) return kHostErrBadHandle;
    return OpenDocumentOrNull()->AttachPluginGroup(*found, group, record->name);
}

// Art whose group is no longer registered answers null, until a group of its
// name is registered again (its plug-in started again).
HostErr GetPluginArtGroup(HostArt art, HostPluginGroup* group) {
    if (!group) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPluginArt(art, &found)) return err;
    *group = Host::Current().RegisteredGroup(found->Plugin()->group, found->Plugin()->groupName);
    return kHostOK;
}

template <Art* PluginArtData::*Part>
HostErr GetPart(HostArt art, HostArt* part) {
    if (!part) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPluginArt(art, &found)) return err;
    *part = (found->Plugin()->*Part)->Handle();
    return kHostOK;
}

HostErr GetPluginArtDataSize(HostArt art, int32_t* size) {
    if (!size) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPluginArt(art, &found)) return err;
    *size = static_cast<int32_t>(found->Plugin()->data.size());
    return kHostOK;
}

HostErr SetPluginArtDataSize(HostArt art, int32_t size) {
    Art* found = nullptr;
    if (HostErr err = FindPluginArt(art, &found)) return err;
    return OpenDocumentOrNull()->SetPluginDataSize(*found, size);
}

// Copies the stored bytes of the range; a range reaching beyond the data leaves
// the rest of the buffer untouched and answers kHostErrBadParam.
HostErr GetPluginArtDataRange(HostArt art, void* buffer, int32_t offset, int32_t count) {
    if (offset < 0 || count < 0 || (count > 0 && !buffer)) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindPluginArt(art, &found)) return err;
    const Bytes& data = found->Plugin()->data;
    const int64_t end = int64_t{offset} + count;
    const int64_t stored = static_cast<int64_t>(data.size());
    if (offset < stored) {
        const auto available = static_cast<size_t>(std::min(end, stored) - offset);
        CopyBytes(buffer, data.data() + offset, available);
    }
    return end <= stored ? kHostOK : kHostErrBadParam;
}

HostErr SetPluginArtDataRange(HostArt art, const void* buffer, int32_t offset, int32_t count) {
    Art* found = nullptr;
    if (HostErr err = FindPluginArt(art, &found)) return err;
    return OpenDocumentOrNull()->WritePluginData(*found, offset, buffer, count);
}

// 23: the art waits for an update, which the host sends when the outermost
// call into the plug-in ends (or Document fn 19 redraws). Asked during the
// art's own update, it makes the host update the art once more in the next
// round; other changes an update makes to its own art do not.
HostErr MarkPluginArtDirty(HostArt art) {
    Art* found = nullptr;
    if (HostErr err = FindPluginArt(art, &found)) return err;
    found->Plugin()->dirty = true;
    Host& host = Host::Current();
    if (host.updatingArt == found->HandleValue()) host.updateAgain = true;
    return kHostOK;
}

// 24: the art counts as up to date.
HostErr MarkPluginArtClean(HostArt art) {
    Art* found = nullptr;
    if (HostErr err = FindPluginArt(art, &found)) return err;
    found->Plugin()->dirty = false;
    Host& host = Host::Current();
    if (host.updatingArt == found->HandleValue()) host.updateAgain = false;
    return kHostOK;
}

}  // namespace

void Install(HostPluginGroupSuite& table) {
    table.AddPluginGroup = &Guarded<&AddPluginGroup>::Call;
    table.AttachPluginGroup = &Guarded<&AttachPluginGroup>::Call;
    table.GetPluginArtGroup = &Guarded<&GetPluginArtGroup>::Call;
    table.GetPluginArtEditArt = &Guarded<&GetPart<&PluginArtData::editGroup>>::Call;
    table.GetPluginArtResultArt = &Guarded<&GetPart<&PluginArtData::resultGroup>>::Call;
    table.GetPluginArtDataSize = &Guarded<&GetPluginArtDataSize>::Call;
    table.SetPluginArtDataSize = &Guarded<&SetPluginArtDataSize>::Call;
    table.GetPluginArtDataRange = &Guarded<&GetPluginArtDataRange>::Call;
    table.SetPluginArtDataRange = &Guarded<&SetPluginArtDataRange>::Call;
    table.MarkPluginArtDirty = &Guarded<&MarkPluginArtDirty>::Call;
    table.MarkPluginArtClean = &Guarded<&MarkPluginArtClean>::Call;
}

}  // namespace host
