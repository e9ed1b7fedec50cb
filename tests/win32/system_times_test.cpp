// The machine's and the process's processor times (GetSystemTimes,
// GetProcessTimes), from the system's counters and made up for a given share
// of other programs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "win32/standin.h"
#include "win32/windows.h"

namespace {

uint64_t Units(const FILETIME& t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

struct SystemTimes {
    uint64_t idle = 0, kernel = 0, user = 0, ownKernel = 0, ownUser = 0;
};

SystemTimes ReadTimes() {
    FILETIME idle{}, kernel{}, user{}, created{}, exited{}, ownKernel{}, ownUser{};
    EXPECT_TRUE(GetSystemTimes(&idle, &kernel, &user));
    EXPECT_TRUE(GetProcessTimes(GetCurrentProcess(), &created, &exited, &ownKernel, &ownUser));
    return {Units(idle), Units(kernel), Units(user), Units(ownKernel), Units(ownUser)};
}

int64_t ProcessNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Keeps this thread busy until the process has spent `ms` milliseconds of its
// own processor time: on a busy machine that takes longer than `ms` of the clock.
void Spin(int ms) {
    const int64_t until = ProcessNanoseconds() + int64_t{ms} * 1'000'000;
    while (ProcessNanoseconds() < until) {
    }
}

TEST(SystemTimesTest, TheMachinesTimesCountIdleInTheSystemsAndOnlyGoForward) {
    const SystemTimes a = ReadTimes();
    EXPECT_GE(a.kernel, a.idle) << "the system's time holds the idle time";
    Spin(25);
    const SystemTimes b = ReadTimes();
    EXPECT_GE(b.idle, a.idle);
    EXPECT_GE(b.kernel, a.kernel);
    EXPECT_GE(b.user, a.user);
    EXPECT_GE(b.ownKernel + b.ownUser, a.ownKernel + a.ownUser + 200'000) << "20 ms or more of its own";

    FILETIME created{}, exited{}, kernel{}, user{};
    EXPECT_FALSE(GetSystemTimes(nullptr, &kernel, &user));
    EXPECT_FALSE(GetProcessTimes(reinterpret_cast<HANDLE>(42), &created, &exited, &kernel, &user))
        << "only the calling process";
    ASSERT_TRUE(GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user));
    EXPECT_EQ(Units(exited), 0u) << "still running";
    // 100 ns units since 1601: after 1 January 2020, not after now.
    const uint64_t now = (static_cast<uint64_t>(std::time(nullptr)) + 11'644'473'600u) * 10'000'000u;
    EXPECT_GT(Units(created), (uint64_t{1'577'836'800} + 11'644'473'600u) * 10'000'000u);
    EXPECT_LE(Units(created), now + 10'000'000u);
}

TEST(SystemTimesTest, OtherProgramsCanBeMadeUp) {
    const double processors = static_cast<double>(sysconf(_SC_NPROCESSORS_ONLN));
    for (const double others : {0.0, 1.5, processors}) {
        StandInSetOtherProgramsBusy(others);
        const SystemTimes a = ReadTimes();
        Spin(20);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const SystemTimes b = ReadTimes();
        const double total = static_cast<double>((b.kernel - a.kernel) + (b.user - a.user));
        const double busy = total - static_cast<double>(b.idle - a.idle);
        const double own = static_cast<double>((b.ownKernel - a.ownKernel) + (b.ownUser - a.ownUser));
        const double left = processors - own * processors / total;
        // The two calls read the process's own time a moment apart.
        EXPECT_NEAR((busy - own) * processors / total, std::min(others, left), 0.1) << others;
    }
    StandInSetOtherProgramsBusy(-1);
}

}  // namespace
