// The spiro blend tool: the host registers no tool for it at start-up, so its
// handle stays null and no tool message is addressed to it.
#pragma once

#include "sdk/message.h"

class SpiroBlendTool {
public:
    // Whether a tool message is addressed to this tool.
    bool IsTool(HostTool tool) const { return tool != nullptr && tool == tool_; }
    HostTool Tool() const { return tool_; }

private:
    HostTool tool_ = nullptr;
};
