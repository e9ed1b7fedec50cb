// The host's main window, as the AI Context and AI Modal Parent suites answer
// it: the Win32 stand-in's application window, made on first need (and again
// when a test destroyed every window).
#pragma once

#include "host/host.h"
#include "win32/standin.h"

namespace host {

inline HostWindow MainWindowOfHost() {
    Host& host = Host::Current();
    if (!IsWindow(static_cast<HWND>(host.mainWindow))) host.mainWindow = StandInHostMainWindow();
    return host.mainWindow;
}

}  // namespace host
