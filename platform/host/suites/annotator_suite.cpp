/*
 * Installs the annotator suite. AddAnnotator makes an active record carrying the host's next order
 * number and answers the handle the host's annotator table issues for it. SetAnnotatorActive sets
 * that record's flag, any nonzero value meaning active. Rect invalidation comes from
 * annotator_invalidation.
 */
#include "host/host.h"
#include "host/plugin_module.h"
#include "host/suites/annotator_invalidation.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr AddAnnotator(HostPluginRef plugin, const char* name, HostAnnotator* annotator) {
    if (!PluginModule::FromRef(plugin) || !name || !annotator) return kHostErrBadParam;
    Host& host = Host::Current();
    auto record = std::make_unique<AnnotatorRecord>();
    record->plugin = plugin;
    record->name = name;
    record->active = true;
    record->order = host.NextOrder();
    *annotator = host.annotators.Add<HostAnnotator>(std::move(record));
    return kHostOK;
}

HostErr SetAnnotatorActive(HostAnnotator annotator, int32_t active) {
    AnnotatorRecord* record = Host::Current().annotators.Find(annotator);
    if (!record) return kHostErrBadHandle;
    record->active = active != 0;
    return kHostOK;
}

}  // namespace

void Install(HostAnnotatorSuite& table) {
    table.AddAnnotator = &AddAnnotator;
    table.SetAnnotatorActive = &SetAnnotatorActive;
    table.InvalidateRect = &InvalidateAnnotationRect;
}

}  // namespace host
