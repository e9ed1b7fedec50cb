// Enters the host's application context for the life of a scope.
#pragma once

#include "sdk/host_types.h"

class AppContextGuard {
public:
    explicit AppContextGuard(HostPluginRef plugin);
    ~AppContextGuard();
    AppContextGuard(const AppContextGuard&) = delete;
    AppContextGuard& operator=(const AppContextGuard&) = delete;

private:
    HostContext context_ = nullptr;
};
