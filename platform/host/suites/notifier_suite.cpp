/*
 * Registers a plug-in's notifier. The name and type are copied into a record stamped with the
 * host's next order value and kept in the host's notifier table, whose handle is the answer.
 */
#include "host/host.h"
#include "host/plugin_module.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr AddNotifier(HostPluginRef plugin, const char* name, const char* type, HostNotifier* notifier) {
    if (!PluginModule::FromRef(plugin) || !name || !type || !notifier) return kHostErrBadParam;
    Host& host = Host::Current();
    auto record = std::make_unique<NotifierRecord>();
    record->plugin = plugin;
    record->name = name;
    record->type = type;
    // The handle is written only after every check has passed.
    record->order = host.NextOrder();
    *notifier = host.notifiers.Add<HostNotifier>(std::move(record));
    return kHostOK;
}

}  // namespace

void Install(HostNotifierSuite& table) { table.AddNotifier = &AddNotifier; }

}  // namespace host
