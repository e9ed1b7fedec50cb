// GlobalMemoryStatusEx: the machine's physical memory as the system reports it,
// and the address space the process may take (its limit, as ulimit -v sets it).
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "win32/windows.h"

namespace {

// Without a limit the process may address 128 TiB, as a 64-bit process can.
constexpr DWORDLONG kUnlimitedAddressSpace = DWORDLONG{1} << 47;

DWORDLONG AddressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimitedAddressSpace;
    return static_cast<DWORDLONG>(limit.rlim_cur) < kUnlimitedAddressSpace ? static_cast<DWORDLONG>(limit.rlim_cur)
                                                                           : kUnlimitedAddressSpace;
}

// The address space the process takes now; 0 when it cannot be read.
DWORDLONG AddressSpaceInUse(long pageSize) {
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long long pages = 0;
    const bool read = std::fscanf(file, "%llu", &pages) == 1;
    std::fclose(file);
    return read ? static_cast<DWORDLONG>(pages) * static_cast<DWORDLONG>(pageSize) : 0;
}

}  // namespace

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
    const DWORDLONG addressSpace = AddressSpaceLimit();
    const DWORDLONG inUse = AddressSpaceInUse(pageSize);
    status->ullTotalVirtual = addressSpace;
    status->ullAvailVirtual = inUse < addressSpace ? addressSpace - inUse : 0;
    return TRUE;
}
