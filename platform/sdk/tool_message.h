// The message record of "AI Tool" messages: the common head of every message,
// the tool at byte 32, then the cursor point in document coordinates and the
// event's modifier keys.
#pragma once

#include <cstddef>

#include "sdk/host_types.h"

struct HostBasicSuite;

// Modifier bits of a tool message.
constexpr int32_t kHostToolShift = 0x200;
constexpr int32_t kHostToolAlt = 0x800;

struct HostToolMessage {
    void* reserved;
    HostPluginRef plugin;
    void* globals;
    const HostBasicSuite* basic;
    HostTool tool;       // 32: the tool the message is for
    HostPoint cursor;    // 40: x, 48: y, document points
    int32_t modifiers;   // 56: kHostToolShift, kHostToolAlt
    int32_t reserved2;
};

static_assert(offsetof(HostToolMessage, tool) == 32);
static_assert(offsetof(HostToolMessage, cursor) == 40);
static_assert(offsetof(HostToolMessage, modifiers) == 56);
static_assert(sizeof(HostToolMessage) == 64);
