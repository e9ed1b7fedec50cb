/*
 * Checks that the plug-in reference is known, then stores the name in the host's one plug-in name,
 * replacing any earlier name.
 */
#include "host/host.h"
#include "host/plugin_module.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr SetPluginName(HostPluginRef plugin, const char* name) {
    if (!PluginModule::FromRef(plugin) || !name) return kHostErrBadParam;
    Host::Current().pluginName = name;
    return kHostOK;
}

}  // namespace

void Install(HostPluginsSuite& table) { table.SetPluginName = &SetPluginName; }

}  // namespace host
