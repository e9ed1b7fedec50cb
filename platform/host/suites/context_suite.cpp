/*
 * Plug-ins enter nested contexts and leave them innermost first; the host counts every entry
 * separately from the current depth, and only the innermost handle can be left.
 */
#include "host/host.h"
#include "host/plugin_module.h"
#include "host/suites/installers.h"
#include "host/suites/main_window.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr GetMainWindow(HostWindow* window) {
    if (!window) return kHostErrBadParam;
    *window = MainWindowOfHost();
    return kHostOK;
}

// A context handle is the depth it was entered at, plus one.
HostErr EnterContext(HostPluginRef plugin, HostContext* context) {
    if (!PluginModule::FromRef(plugin) || !context) return kHostErrBadParam;
    Host& host = Host::Current();
    ++host.contextEntries;
    *context = reinterpret_cast<HostContext>(static_cast<intptr_t>(++host.contextDepth));
    return kHostOK;
}

HostErr LeaveContext(HostContext context) {
    Host& host = Host::Current();
    // Leaving handle 1 while at depth 2 fails and changes nothing, and at depth 0 every handle is
    // refused.
    if (reinterpret_cast<intptr_t>(context) != host.contextDepth || host.contextDepth == 0) return kHostErrBadHandle;
    --host.contextDepth;
    return kHostOK;
}

}  // namespace

void Install(HostContextSuite& table) {
    table.GetMainWindow = &GetMainWindow;
    table.EnterContext = &EnterContext;
    table.LeaveContext = &LeaveContext;
}

}  // namespace host
