// Entry points of the headless stand-in that have no Win32 counterpart: what the
// host uses to make a loaded module's resources reachable and to make its own
// windows, and what tests and scripts use to set the system's values, to count
// what is left behind and to act as the user (win32/user_actions.h).
#pragma once

#include "win32/windows.h"

extern "C" {

// Reads the resources that the build embeds in a module file (the ELF section
// ".velmar_rsrc", in the binary resource format) and answers the module instance
// that FindResourceW, LoadStringW and the other loaders accept. Null when the file
// cannot be read, is not an ELF file, has no such section or its resources are
// damaged; StandInLastLoadError then says which.
HMODULE StandInLoadModuleResources(const char* path);

// Forgets a module instance; its resources, and every pointer into them, are gone.
// Null and unknown instances are ignored.
void StandInFreeModuleResources(HMODULE module);

// Why the calling thread's last StandInLoadModuleResources answered null; empty
// after a successful load.
const char* StandInLastLoadError(void);

// The host application's main window, made on first use together with its
// palettes: a docked palette window (class "OWL.Dock", owned by the main window)
// holding a tabbed one (class "OWL.Tab"). Made again after it was destroyed.
HWND StandInHostMainWindow(void);
// The palette windows that go with the main window.
HWND StandInHostDockWindow(void);
HWND StandInHostTabWindow(void);
// A window of the host's own of any class name (registered on first use with
// the default procedure): a child of the parent when one is given, else a
// top-level window owned by the main window. Its client area is width x height.
HWND StandInCreateHostWindow(LPCWSTR className, HWND parent, int width, int height);

// System values. Metrics start at a 1920 x 1080 screen with SM_CXSIZE 36; the
// clock stands at 10,000,000 ms; no key is down or toggled; monitors scale 100 %.
void StandInSetSystemMetric(int index, int value);
void StandInSetTickCount(ULONGLONG milliseconds);
void StandInAdvanceTickCount(ULONGLONG milliseconds);
// GetKeyState then answers the pressed bit (0x8000) and the toggled bit (1).
void StandInSetKeyState(int key, BOOL pressed, BOOL toggled);
// The scale in percent of the monitor a window is on (the window is put on a
// monitor of its own; its children and owned windows follow it), or of the
// primary monitor for a null window. 0 or less makes GetScaleFactorForMonitor
// fail for that monitor.
void StandInSetMonitorScale(HWND window, int percent);

// Other programs' share of the machine for GetSystemTimes: with `processors`
// of 0 or more, it answers times that advance with the real clock as if the
// machine's processors (as many as the system has) ran this process's own
// work, as GetProcessTimes counts it, and beside it `processors` processors'
// worth of other programs (at most what is left), and stood idle otherwise.
// A negative count goes back to the system's own counters.
void StandInSetOtherProgramsBusy(double processors);

// What is alive: windows (the desktop included once asked for), GDI objects
// (brushes, regions, bitmaps, icons) and menus.
size_t StandInWindowCount(void);
size_t StandInGdiObjectCount(void);
size_t StandInMenuCount(void);

}

#include "win32/user_actions.h"
