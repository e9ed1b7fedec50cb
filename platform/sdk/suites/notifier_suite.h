// AI Notifier Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostNotifierSuite = "AI Notifier Suite";
constexpr int32_t kHostNotifierSuiteVersion = 4;

struct HostNotifierSuite {
    // 0: registers a notifier; its notifications come as "AI Notifier"/"AI Notify"
    // with the handle at the message record's subject.
    HostErr (*AddNotifier)(HostPluginRef plugin, const char* name, const char* type, HostNotifier* notifier);
};
HOST_SUITE_SLOT(HostNotifierSuite, AddNotifier, 0);
HOST_SUITE_SIZE(HostNotifierSuite, 1);
