// GetSystemTimes and GetProcessTimes: the processor time of the machine and of
// this process, from the system's counters, or the machine made up by
// StandInSetOtherProgramsBusy.
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "win32/standin.h"
#include "win32/windows.h"

namespace {

// The pseudo handle GetCurrentProcess answers, as on Win32.
HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
constexpr uint64_t kUnitsPerSecond = 10'000'000;  // 100 ns
// Seconds from 1 January 1601 to 1 January 1970.
constexpr uint64_t kSecondsBeforeUnixEpoch = 11'644'473'600;

// Processors' worth of other programs StandInSetOtherProgramsBusy set; negative
// while GetSystemTimes reads the system's counters.
std::atomic<double> g_otherProgramsBusy{-1.0};

FILETIME ToFileTime(uint64_t units) {
    return FILETIME{static_cast<DWORD>(units & 0xFFFFFFFFu), static_cast<DWORD>(units >> 32)};
}

uint64_t Units(const timeval& t) {
    return static_cast<uint64_t>(t.tv_sec) * kUnitsPerSecond + static_cast<uint64_t>(t.tv_usec) * 10;
}

uint64_t TicksToUnits(unsigned long long ticks) {
    const long perSecond = sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? static_cast<uint64_t>(ticks) * kUnitsPerSecond / static_cast<uint64_t>(perSecond) : 0;
}

struct ProcessTimes {
    uint64_t kernel = 0, user = 0;
};

bool ReadProcessTimes(ProcessTimes* times) {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return false;
    times->kernel = Units(usage.ru_stime);
    times->user = Units(usage.ru_utime);
    return true;
}

// The machine's counters: the first line of /proc/stat, in ticks.
bool ReadSystemCounters(uint64_t* idle, uint64_t* kernel, uint64_t* user) {
    std::FILE* file = std::fopen("/proc/stat", "r");
    if (!file) return false;
    unsigned long long userTicks = 0, niceTicks = 0, systemTicks = 0, idleTicks = 0, ioWait = 0, irq = 0,
                       softIrq = 0, steal = 0;
    const int read = std::fscanf(file, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &userTicks, &niceTicks,
                                 &systemTicks, &idleTicks, &ioWait, &irq, &softIrq, &steal);
    std::fclose(file);
    if (read < 4) return false;
    // A processor waiting for a disk stands idle; one the hypervisor gave to
    // another machine was not ours to use, which counts as the system's.
    *idle = TicksToUnits(idleTicks + ioWait);
    *kernel = TicksToUnits(systemTicks + irq + softIrq + steal) + *idle;
    *user = TicksToUnits(userTicks + niceTicks);
    return true;
}

// The made-up machine: since the monotonic clock's start, every processor was
// there, this process ran what it ran and other programs `others` processors'
// worth, at most what was left.
bool MadeUpSystemCounters(double others, uint64_t* idle, uint64_t* kernel, uint64_t* user) {
    timespec now{};
    ProcessTimes own;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0 || !ReadProcessTimes(&own) || processors <= 0) return false;
    const uint64_t wall = static_cast<uint64_t>(now.tv_sec) * kUnitsPerSecond + static_cast<uint64_t>(now.tv_nsec) / 100;
    const uint64_t total = wall * static_cast<uint64_t>(processors);
    const uint64_t ownTime = own.kernel + own.user < total ? own.kernel + own.user : total;
    const uint64_t wanted = static_cast<uint64_t>(others * static_cast<double>(wall));
    const uint64_t otherTime = wanted < total - ownTime ? wanted : total - ownTime;
    *idle = total - ownTime - otherTime;
    *kernel = *idle + (own.kernel < ownTime ? own.kernel : ownTime);
    *user = total - *kernel;
    return true;
}

// When this process started: the real clock now, less the time since the
// start, which the system counts in ticks since the machine booted; 0 when
// unknown.
uint64_t CreationTime() {
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file) return 0;
    char text[1024];
    const size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[length] = '\0';
    // The fields after the command name, which may hold spaces and brackets.
    const char* field = std::strrchr(text, ')');
    unsigned long long startTicks = 0;
    if (!field || std::sscanf(field + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                              &startTicks) != 1)
        return 0;
    timespec boot{}, real{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0 || clock_gettime(CLOCK_REALTIME, &real) != 0) return 0;
    const uint64_t sinceBoot = static_cast<uint64_t>(boot.tv_sec) * kUnitsPerSecond + static_cast<uint64_t>(boot.tv_nsec) / 100;
    const uint64_t now = (static_cast<uint64_t>(real.tv_sec) + kSecondsBeforeUnixEpoch) * kUnitsPerSecond +
                         static_cast<uint64_t>(real.tv_nsec) / 100;
    const uint64_t started = TicksToUnits(startTicks);
    return started <= sinceBoot && sinceBoot - started <= now ? now - (sinceBoot - started) : 0;
}

}  // namespace

BOOL GetSystemTimes(LPFILETIME idleTime, LPFILETIME kernelTime, LPFILETIME userTime) {
    if (!idleTime || !kernelTime || !userTime) return FALSE;
    uint64_t idle = 0, kernel = 0, user = 0;
    const double others = g_otherProgramsBusy.load(std::memory_order_relaxed);
    const bool read =
        others >= 0 ? MadeUpSystemCounters(others, &idle, &kernel, &user) : ReadSystemCounters(&idle, &kernel, &user);
    if (!read) return FALSE;
    *idleTime = ToFileTime(idle);
    *kernelTime = ToFileTime(kernel);
    *userTime = ToFileTime(user);
    return TRUE;
}

HANDLE GetCurrentProcess(void) { return kCurrentProcess; }

BOOL GetProcessTimes(HANDLE process, LPFILETIME creationTime, LPFILETIME exitTime, LPFILETIME kernelTime,
                     LPFILETIME userTime) {
    if (process != kCurrentProcess || !creationTime || !exitTime || !kernelTime || !userTime) return FALSE;
    ProcessTimes own;
    if (!ReadProcessTimes(&own)) return FALSE;
    *creationTime = ToFileTime(CreationTime());
    *exitTime = ToFileTime(0);
    *kernelTime = ToFileTime(own.kernel);
    *userTime = ToFileTime(own.user);
    return TRUE;
}

void StandInSetOtherProgramsBusy(double processors) {
    g_otherProgramsBusy.store(processors >= 0 ? processors : -1.0, std::memory_order_relaxed);
}
