// GlobalMemoryStatusEx: the machine's physical memory as the system reports it.
#include <unistd.h>

#include "win32/windows.h"

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status) {
    if (!status || status->dwLength != sizeof(MEMORYSTATUSEX)) return FALSE;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long available = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return FALSE;
    const DWORDLONG total = static_cast<DWORDLONG>(pages) * static_cast<DWORDLONG>(pageSize);
    const DWORDLONG free = available > 0 ? static_cast<DWORDLONG>(available) * static_cast<DWORDLONG>(pageSize) : 0;
    *status = MEMORYSTATUSEX{};
    status->dwLength = sizeof(MEMORYSTATUSEX);
    status->dwMemoryLoad = static_cast<DWORD>(total > 0 ? (total - free) * 100 / total : 0);
    status->ullTotalPhys = total;
    status->ullAvailPhys = free;
    status->ullTotalPageFile = total;
    status->ullAvailPageFile = free;
    status->ullTotalVirtual = DWORDLONG{1} << 47;
    status->ullAvailVirtual = DWORDLONG{1} << 47;
    return TRUE;
}
