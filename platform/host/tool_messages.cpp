/*
 * Sends tool and annotation messages to plug-ins. SendToolMessage wraps each delivery in a
 * PluginCall and then draws annotations a tool invalidated; SelectToolByName uses it for the
 * select, deselect and reselect messages. Deliver goes to host.messageSink when one is set,
 * otherwise to the host's module.
 */
#include "host/tool_messages.h"

#include <algorithm>
#include <vector>

#include "host/host.h"
#include "host/notification_delivery.h"
#include "host/plugin_module.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr Deliver(Host& host, const char* selector, HostTool tool, const ToolInput& input) {
    // A sink receives only the suite name, selector and tool; the cursor and modifiers are not
    // passed to it.
    if (host.messageSink) return host.messageSink("AI Tool", selector, tool, nullptr, nullptr);
    PluginModule* module = host.Module();
    return module ? module->SendTool(selector, tool, input.cursor, input.modifiers) : kHostOK;
}

}  // namespace

HostErr SendToolMessage(Host& host, const char* selector, const ToolInput& input) {
    if (!host.selectedTool) return kHostOK;
    HostErr result = kHostOK;
    {
        // The PluginCall scope closes before annotations are drawn, so drawing runs outside the
        // tool's call.
        const PluginCall call(host);
        result = Deliver(host, selector, host.selectedTool, input);
    }
    DrawInvalidatedAnnotations(host);
    return result;
}

bool SelectToolByName(Host& host, const std::string& name, HostErr* result) {
    HostTool chosen = nullptr;
    if (!name.empty() && name != "none") {
        // A linear scan; with duplicate names the last record visited wins.
        host.tools.tools.ForEach([&](const ToolRecord& record) {
            if (record.name == name) chosen = reinterpret_cast<HostTool>(const_cast<ToolRecord*>(&record));
        });
        if (!chosen) return false;
    }
    HostErr answer = kHostOK;
    // Example: with tool A selected, choosing B sends "AI Deselect" to A, then "AI Select" to B,
    // and the first failure of the two is answered; choosing "none" only deselects.
    if (chosen && chosen == host.selectedTool) {
        answer = SendToolMessage(host, "AI Reselect", {});
    } else {
        if (host.selectedTool) answer = SendToolMessage(host, "AI Deselect", {});
        host.selectedTool = chosen;
        if (chosen) {
            const HostErr selected = SendToolMessage(host, "AI Select", {});
            if (answer == kHostOK) answer = selected;
        }
    }
    if (result) *result = answer;
    return true;
}

void DrawInvalidatedAnnotations(Host& host) {
    // The list is cleared before drawing, and the drawing flag turns away nested calls, so an
    // annotator that invalidates while drawing waits for the next call.
    if (host.tools.invalidated.empty() || host.tools.drawing) return;
    host.tools.invalidated.clear();
    std::vector<const AnnotatorRecord*> active;
    host.annotators.ForEach([&](const AnnotatorRecord& record) {
        if (record.active) active.push_back(&record);
    });
    // Active annotators draw in ascending order; std::sort is not stable, so equal orders have no
    // set sequence.
    std::sort(active.begin(), active.end(),
              [](const AnnotatorRecord* a, const AnnotatorRecord* b) { return a->order < b->order; });
    // Highlights are cleared so only this drawing's remain.
    host.tools.highlights.clear();
    host.tools.drawing = true;
    for (const AnnotatorRecord* record : active)
        SendToPlugin(host, "AI Annotation", "AI Draw", const_cast<AnnotatorRecord*>(record));
    host.tools.drawing = false;
}

}  // namespace host
