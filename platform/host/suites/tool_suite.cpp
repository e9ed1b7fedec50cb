/*
 * Registers a plug-in's tools with the host and reports the host's selected tool, answering
 * kHostErrBadParam for an unknown plug-in, a null or empty name, or a null output.
 */
#include "host/host.h"
#include "host/plugin_module.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr AddTool(HostPluginRef plugin, const char* name, int32_t options, HostTool* tool) {
    if (!PluginModule::FromRef(plugin) || !name || !*name || !tool) return kHostErrBadParam;
    Host& host = Host::Current();
    auto record = std::make_unique<ToolRecord>();
    record->plugin = plugin;
    record->name = name;
    record->options = options;
    // The order counter is shared with plug-in group registration, so tools and groups are
    // numbered in one sequence.
    record->order = host.NextOrder();
    *tool = host.tools.tools.Add<HostTool>(std::move(record));
    return kHostOK;
}

HostErr GetSelectedTool(HostTool* tool) {
    if (!tool) return kHostErrBadParam;
    *tool = Host::Current().selectedTool;
    return kHostOK;
}

}  // namespace

void Install(HostToolSuite& table) {
    table.AddTool = &AddTool;
    table.GetSelectedTool = &GetSelectedTool;
}

}  // namespace host
