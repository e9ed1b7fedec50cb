/*
 * Enters the application context at construction and leaves it at destruction; both are skipped
 * while the Context suite is null.
 */
#include "shell/app_context_guard.h"

#include "shell/suites.h"

AppContextGuard::AppContextGuard(HostPluginRef plugin) {
    if (suites::Context) suites::Context->EnterContext(plugin, &context_);
}

AppContextGuard::~AppContextGuard() {
    if (suites::Context) suites::Context->LeaveContext(context_);
}
