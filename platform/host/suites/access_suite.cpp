/*
 * Installs the access suite, where a plug-in reference and an access reference are both the
 * PluginModule's address, cast in each direction. AcquirePlugin adds one lock and ReleasePlugin
 * removes one, so calls must pair. GetPluginAccess answers the same address without taking a lock.
 */
#include "host/host.h"
#include "host/plugin_module.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr AcquirePlugin(HostPluginRef plugin, HostAccessRef* access) {
    PluginModule* module = PluginModule::FromRef(plugin);
    if (!module || !access) return kHostErrBadParam;
    module->AddLock(1);
    *access = reinterpret_cast<HostAccessRef>(module);
    return kHostOK;
}

HostErr ReleasePlugin(HostAccessRef access) {
    PluginModule* module = PluginModule::FromRef(reinterpret_cast<HostPluginRef>(access));
    // With no lock held, release answers kHostErrBadHandle rather than taking the count below
    // zero.
    if (!module || module->LockCount() == 0) return kHostErrBadHandle;
    module->AddLock(-1);
    return kHostOK;
}

HostErr GetPluginAccess(HostPluginRef plugin, HostAccessRef* access) {
    PluginModule* module = PluginModule::FromRef(plugin);
    if (!module || !access) return kHostErrBadParam;
    *access = reinterpret_cast<HostAccessRef>(module);
    return kHostOK;
}

HostErr GetPlatformHandles(HostAccessRef access, HostPlatformHandles* handles) {
    PluginModule* module = PluginModule::FromRef(reinterpret_cast<HostPluginRef>(access));
    if (!module || !handles) return kHostErrBadParam;
    // Both platform handles are the module's instance.
    handles->first = module->Instance();
    handles->second = module->Instance();
    return kHostOK;
}

}  // namespace

void Install(HostAccessSuite& table) {
    table.AcquirePlugin = &AcquirePlugin;
    table.ReleasePlugin = &ReleasePlugin;
    table.GetPluginAccess = &GetPluginAccess;
    table.GetPlatformHandles = &GetPlatformHandles;
}

}  // namespace host
