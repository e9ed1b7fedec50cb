// Entry points of the headless stand-in that have no Win32 counterpart: what the
// host uses to make a loaded module's resources reachable, and what tests and
// scripts use to act as the user.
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

}
