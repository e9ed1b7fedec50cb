#include "host/tool_actions.h"

#include "host/host.h"
#include "host/notification_delivery.h"
#include "sdk/result_codes.h"

namespace host {

const char* ToolEventSelector(ToolEvent event) {
    switch (event) {
        case ToolEvent::kMouseDown:
            return "AI Mouse Down";
        case ToolEvent::kMouseDrag:
            return "AI Mouse Drag";
        case ToolEvent::kMouseUp:
            return "AI Mouse Up";
    }
    return "";
}

HostErr SendToolEvent(Host& host, ToolEvent event) {
    if (event == ToolEvent::kMouseDown) {
        if (host.toolDragging) host.undoSteps.End();
        host.undoSteps.Begin(host);
        host.toolDragging = true;
    }
    HostErr result = kHostOK;
    {
        const PluginCall call(host);
        result = SendToPlugin(host, "AI Tool", ToolEventSelector(event), host.selectedTool);
    }
    if (event == ToolEvent::kMouseUp && host.toolDragging) {
        host.toolDragging = false;
        host.undoSteps.End();
    }
    return result;
}

}  // namespace host
