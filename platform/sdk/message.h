// The message record the host hands to PluginMain with every message.
#pragma once

#include "sdk/host_types.h"

struct HostBasicSuite;

struct HostMessage {
    void* reserved;               // 0: kept by the host
    HostPluginRef plugin;         // 8: the plug-in reference
    void* globals;                // 16: the plug-in's globals word, kept between messages
    const HostBasicSuite* basic;  // 24: SP Basic Suite
    void* subject;                // 32: notifier, menu item, plug-in group or tool
    HostArt pluginArt;            // 40: plug-in art of plug-in group messages
    void* notifyData;             // 48: notification data of notifier messages
};

static_assert(offsetof(HostMessage, plugin) == 8);
static_assert(offsetof(HostMessage, globals) == 16);
static_assert(offsetof(HostMessage, basic) == 24);
static_assert(offsetof(HostMessage, subject) == 32);
static_assert(offsetof(HostMessage, pluginArt) == 40);
static_assert(offsetof(HostMessage, notifyData) == 48);

// The module's entry point.
typedef HostErr (*HostPluginMainProc)(const char* caller, const char* selector, HostMessage* message);
#define HOST_PLUGIN_ENTRY_NAME "PluginMain"
