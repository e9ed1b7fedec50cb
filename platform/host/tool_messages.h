// "AI Tool" messages to the selected tool with the cursor point and the
// modifier keys, the selection of a tool, and the drawing of annotations
// that a tool invalidated.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/host_types.h"

namespace host {

class Host;

// Where the mouse is and which modifier keys are held (kHostToolShift,
// kHostToolAlt of sdk/tool_message.h).
struct ToolInput {
    HostPoint cursor{0, 0};
    int32_t modifiers = 0;
};

// Sends "AI Tool" with the selector to the selected tool and delivers the
// notifications after it; then, when annotations were invalidated, draws
// them. Without a selected tool nothing is sent (0).
HostErr SendToolMessage(Host& host, const char* selector, const ToolInput& input);

// Selects the tool added under the name ("" or "none": no tool): the tool
// selected before hears "AI Deselect", the new one "AI Select"; selecting the
// selected tool again sends "AI Reselect". False when no tool has the name.
bool SelectToolByName(Host& host, const std::string& name, HostErr* result);

// Sends "AI Annotation"/"AI Draw" to every active annotator when an area was
// invalidated since the last drawing; the highlights drawn replace the last
// drawing's.
void DrawInvalidatedAnnotations(Host& host);

}  // namespace host
