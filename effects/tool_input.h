// The cursor point and the modifier keys of an "AI Tool" message.
#pragma once

#include <cstring>

#include "geometry/host_records.h"
#include "geometry/vec2.h"
#include "sdk/message.h"
#include "sdk/tool_message.h"

struct ToolInput {
    Vec2 point;
    int32_t modifiers;
};

// Only for "AI Tool" messages, whose record is a HostToolMessage.
inline ToolInput ReadToolInput(const HostMessage* message) {
    HostToolMessage record{};
    std::memcpy(&record, message, sizeof record);
    return ToolInput{FromHost(record.cursor), record.modifiers};
}

inline bool Held(int32_t modifiers, int32_t key) { return (modifiers & key) != 0; }
