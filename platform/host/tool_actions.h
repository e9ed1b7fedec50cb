// What the user does with the selected tool: mouse-down, drags and mouse-up,
// each an "AI Tool" message to the plug-in that registered the tool. The
// mouse-down opens an undo step that every drag joins and the mouse-up closes,
// so the tool can undo its edit back to the mouse-down state at every drag.
#pragma once

#include "host/tool_messages.h"
#include "sdk/host_types.h"

namespace host {

class Host;

enum class ToolEvent { kMouseDown, kMouseDrag, kMouseUp };

// The message's selector: "AI Mouse Down", "AI Mouse Drag", "AI Mouse Up".
const char* ToolEventSelector(ToolEvent event);

// Sends the event to the selected tool and delivers the notifications after
// it. A mouse-down while a drag is under way ends that drag's step first; a
// drag or mouse-up without a mouse-down runs outside any step. Answers the
// plug-in's result.
HostErr SendToolEvent(Host& host, ToolEvent event, const ToolInput& input = {});

}  // namespace host
