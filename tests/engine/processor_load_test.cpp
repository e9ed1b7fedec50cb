// The thread bound beside other programs: the rule, and the sampler fed with
// made-up readings of the machine's and the process's processor times.
#include "engine/processor_load.h"

#include <gtest/gtest.h>
#include <omp.h>

#include "engine/work_threads.h"
#include "work_threads_override.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kSecond = 10'000'000;  // 100 ns units

// A reading after `seconds` of a machine of `processors`, of which this process
// kept `own` busy and other programs `others`, the rest idle; counted from
// `from`.
ProcessorTimes After(const ProcessorTimes& from, double seconds, int processors, double own, double others) {
    const auto units = [seconds](double processorsWorth) { return static_cast<uint64_t>(processorsWorth * seconds * kSecond); };
    const uint64_t idle = units(processors - own - others);
    ProcessorTimes to = from;
    to.idle += idle;
    to.kernel += idle + units(own) / 4;  // the system's time counts its idle time too
    to.user += units(own) - units(own) / 4 + units(others);
    to.ownKernel += units(own) / 4;
    to.ownUser += units(own) - units(own) / 4;
    return to;
}

TEST(ProcessorLoadTest, ThreadsAreTheProcessorsOtherProgramsLeaveAtLeastTwo) {
    struct Case {
        double busy;
        int32_t processors, threads;
    };
    const Case cases[] = {
        {0, 8, 8},      // idle: a thread per processor
        {0.4, 8, 8},    // a little background work
        {4, 8, 4},      // half busy
        {5.4, 8, 3},
        {6.6, 8, 2},    // a processor and a half left: never fewer than two
        {8, 8, 2},      // all busy
        {25, 8, 2},     // crowded three times over
        {-1, 8, 8},
        {0, 1, 1},      // a machine of one
        {3, 1, 1},
        {2, 2, 2},
        {10, 64, 54},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThreadsBesideOtherPrograms(c.busy, c.processors), c.threads) << c.busy << " of " << c.processors;
}

TEST(ProcessorLoadTest, OtherProgramsAreWhatTheMachineRanBesideThisProcess) {
    const ProcessorTimes start{5 * kSecond, 9 * kSecond, 7 * kSecond, kSecond, 2 * kSecond};
    EXPECT_DOUBLE_EQ(OtherProgramsProcessors(start, After(start, 0.5, 8, 8, 0), 8), 0) << "its own work is not theirs";
    EXPECT_DOUBLE_EQ(OtherProgramsProcessors(start, After(start, 0.5, 8, 2, 3), 8), 3);
    EXPECT_DOUBLE_EQ(OtherProgramsProcessors(start, After(start, 1, 8, 0, 8), 8), 8);
    EXPECT_LT(OtherProgramsProcessors(start, start, 8), 0) << "no time passed";
    ProcessorTimes back = After(start, 1, 8, 0, 4);
    back.user = start.user - 1;
    EXPECT_LT(OtherProgramsProcessors(start, back, 8), 0) << "a counter went back";
    // The process's time counted more finely than the machine's: never below 0.
    ProcessorTimes coarse = After(start, 0.25, 8, 4, 0);
    coarse.user -= kSecond / 100;
    EXPECT_DOUBLE_EQ(OtherProgramsProcessors(start, coarse, 8), 0);
}

TEST(ProcessorLoadTest, TheSamplerReadsTheMachineAtMostEverySoOften) {
    // Each step a reading made `after` the last step's, with `own` and `others`
    // processors' worth busy since; the bound it answers.
    struct Step {
        int after;  // ms
        double own, others;
        int32_t bound;
    };
    const Step steps[] = {
        {0, 0, 0, 8},        // the first reading opens the window: the busy morning says nothing of now
        {250, 8, 0, 8},      // idle beside a preview on every processor
        {250, 1, 4, 4},      // half busy
        {100, 0, 8, 4},      // too soon: not read
        {150, 0, 8, 2},      // all busy over the last 250 ms
        {2000, 2, 6, 2},     // a long window: its average
        {250, 0, 0.5, 8},    // the other programs ended
    };
    ProcessorLoadSampler sampler;
    Clock::time_point now{};
    // A machine that ran other programs on 6 of its 8 processors for 100 s.
    ProcessorTimes reading = After(ProcessorTimes{}, 100, 8, 0, 6);
    Clock::time_point readAt = now;
    for (const Step& s : steps) {
        now += milliseconds(s.after);
        const bool due = sampler.Due(now);
        const ProcessorTimes next = After(reading, std::chrono::duration<double>(now - readAt).count(), 8, s.own, s.others);
        EXPECT_EQ(sampler.Sample(now, &next, 8), s.bound) << s.after << " ms on";
        if (due) {
            reading = next;
            readAt = now;
        }
    }
    EXPECT_EQ(sampler.Sample(now + milliseconds(250), nullptr, 8), 8) << "an unreadable machine keeps the bound";
    ProcessorLoadSampler fresh;
    const ProcessorTimes unknown{};
    EXPECT_EQ(fresh.Sample(now, &unknown, 8), 8) << "nothing to compare: every processor";
}

TEST(ProcessorLoadTest, RegionsTakeNoMoreThanTheBoundNorTheCallersSetting) {
    const int saved = omp_get_max_threads();
    omp_set_num_threads(8);
    OverrideThreadsBesideOtherPrograms(2);
    EXPECT_EQ(ThreadsBesideOtherPrograms(), 2);
    EXPECT_EQ(AllowedWorkThreads(), 2);
    EXPECT_EQ(ChooseWorkThreads(2000 * 3000, 375), 2);
    omp_set_num_threads(1);
    EXPECT_EQ(ChooseWorkThreads(2000 * 3000, 375), 1) << "the caller's setting still holds";
    OverrideThreadsBesideOtherPrograms(64);
    omp_set_num_threads(6);
    EXPECT_EQ(ChooseWorkThreads(2000 * 3000, 375), 6);
    OverrideThreadsBesideOtherPrograms(0);
    const int32_t bound = ThreadsBesideOtherPrograms();
    EXPECT_GE(bound, std::min(omp_get_num_procs(), 2)) << "read from the machine";
    EXPECT_LE(bound, omp_get_num_procs());
    OverrideThreadsBesideOtherPrograms(engine_test::kIdleMachineThreads);
    omp_set_num_threads(saved);
}

}  // namespace
