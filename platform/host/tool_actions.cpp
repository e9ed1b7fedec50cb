/*
 * Turns mouse events into tool messages for the selected tool and brackets each mouse-down to
 * mouse-up in one undo step of host.undoSteps, with host.toolDragging recording whether that step
 * is open.
 */
#include "host/tool_actions.h"

#include "host/host.h"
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

HostErr SendToolEvent(Host& host, ToolEvent event, const ToolInput& input) {
    if (event == ToolEvent::kMouseDown) {
        // A second mouse-down without a mouse-up closes the open step first, so Begin and End stay
        // paired.
        if (host.toolDragging) host.undoSteps.End(host);
        host.undoSteps.Begin(host);
        host.toolDragging = true;
    }
    const HostErr result = SendToolMessage(host, ToolEventSelector(event), input);
    // The step ends only after the message, so the tool's edits on mouse-up belong to it.
    if (event == ToolEvent::kMouseUp && host.toolDragging) {
        host.toolDragging = false;
        host.undoSteps.End(host);
    }
    return result;
}

}  // namespace host
