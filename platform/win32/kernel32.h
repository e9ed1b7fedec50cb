// The KERNEL32 calls beyond resources and module names: the tick count, the
// machine's memory and processor times, and the code page conversions. Included by win32/windows.h. The stand-in's "system
// code page" (CP_ACP) is UTF-8.
#pragma once

#include "win32/windows.h"

typedef uint64_t ULONGLONG;
typedef uint64_t DWORDLONG;

// What GlobalMemoryStatusEx reports; the caller sets dwLength.
typedef struct _MEMORYSTATUSEX {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    DWORDLONG ullTotalPhys;
    DWORDLONG ullAvailPhys;
    DWORDLONG ullTotalPageFile;
    DWORDLONG ullAvailPageFile;
    DWORDLONG ullTotalVirtual;
    DWORDLONG ullAvailVirtual;
    DWORDLONG ullAvailExtendedVirtual;
} MEMORYSTATUSEX, *LPMEMORYSTATUSEX;

// A time or a duration in 100-nanosecond units, in two 32-bit halves.
typedef struct _FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME, *LPFILETIME;

#define CP_ACP 0
#define CP_UTF8 65001

extern "C" {

// Milliseconds; the stand-in's clock stands still unless a test or script sets
// or advances it (StandInSetTickCount in win32/standin.h).
ULONGLONG GetTickCount64(void);

// The machine's memory: physical total and available as the system reports
// them; the virtual total is the address space the process may take (its
// limit, 2^47 bytes without one) and the available part what it does not take
// yet. FALSE when dwLength is not the record's size.
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status);

// Processor time of the whole machine since it started, summed over its
// processors: the time they stood idle, the time they ran the system's code
// (the idle time included, as on Win32) and the time they ran programs' own
// code (whatever their priority). The stand-in reads them from the system's
// counters (/proc/stat), in its ticks (10 ms); or, after
// StandInSetOtherProgramsBusy, makes them up as win32/standin.h says. FALSE
// when a pointer is null or the counters cannot be read.
BOOL GetSystemTimes(LPFILETIME idleTime, LPFILETIME kernelTime, LPFILETIME userTime);

// The calling process, as a handle that only this process's calls understand.
HANDLE GetCurrentProcess(void);
// A process's creation time (100 ns since 1 January 1601), exit time (0 while
// it runs) and processor time in the system's and in its own code, summed over
// all its threads. The stand-in knows only the calling process: any other
// handle answers FALSE.
BOOL GetProcessTimes(HANDLE process, LPFILETIME creationTime, LPFILETIME exitTime, LPFILETIME kernelTime,
                     LPFILETIME userTime);

// Conversions between the code page (UTF-8 for CP_ACP and CP_UTF8) and UTF-16.
// A length of -1 converts through the terminator, which is then counted. With a
// size of 0 the answer is the size needed; a buffer too small answers 0 and
// leaves the buffer undefined, as on Win32.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR buffer, int size);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR buffer, int size,
                        LPCSTR defaultChar, BOOL* usedDefaultChar);

}  // extern "C"
