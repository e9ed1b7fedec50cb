// Staged work: every unit runs once, and no unit starts before every unit of the
// earlier stages is done, however many threads take part and however they are
// held up.
#include "engine/staged_work.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(StagedWorkTest, EachUnitRunsOnceAfterTheStagesBefore) {
    const std::vector<int32_t> sizes{5, 0, 64, 1, 33, 7, 0};
    for (int threads : {1, 2, 3, 8}) {
        StagedWork work;
        std::vector<std::vector<std::atomic<int>>> runs;
        for (int32_t units : sizes) {
            EXPECT_EQ(work.AddStage(units), static_cast<int32_t>(runs.size()));
            runs.emplace_back(static_cast<size_t>(units));
        }
        EXPECT_EQ(work.Units(), 110);
        std::atomic<int> early{0};
#pragma omp parallel num_threads(threads) default(none) shared(work, runs, early)
        {
            const int self = omp_get_thread_num();
            work.Run([&](int32_t stage, int32_t unit) {
                for (int32_t s = 0; s < stage; ++s)
                    for (const std::atomic<int>& r : runs[static_cast<size_t>(s)]) early += r.load() != 1;
                // One thread dawdles: the others must not run ahead of its unit.
                if (self == 1 && unit % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
                ++runs[static_cast<size_t>(stage)][static_cast<size_t>(unit)];
            });
        }
        EXPECT_EQ(early.load(), 0) << threads << " threads";
        for (const auto& stage : runs)
            for (const std::atomic<int>& r : stage) EXPECT_EQ(r.load(), 1) << threads << " threads";
    }
}

TEST(StagedWorkTest, HomeSharesCutEveryStageIntoContiguousBlocks) {
    // Each thread's block of a stage follows the one before it; together they
    // hold every unit once, and no two differ by more than one unit.
    for (int64_t units : {0, 1, 5, 7, 16, 188}) {
        for (int32_t threads : {1, 2, 3, 6, 8}) {
            int64_t next = 0, smallest = units, largest = 0;
            for (int32_t t = 0; t < threads; ++t) {
                const StagedWork::Share share = StagedWork::HomeShare(units, t, threads);
                EXPECT_EQ(share.begin, next) << units << " units, thread " << t << " of " << threads;
                next = share.end;
                smallest = std::min(smallest, share.end - share.begin);
                largest = std::max(largest, share.end - share.begin);
            }
            EXPECT_EQ(next, units) << units << " units, " << threads << " threads";
            EXPECT_LE(largest - smallest, 1) << units << " units, " << threads << " threads";
        }
    }
}

TEST(StagedWorkTest, AThreadTakesItsHomeUnitsFirstThenWhatIsLeft) {
    // Alone, thread `thread` of `threads` runs its home block of each stage, then
    // the stage's other units from the block's end on, round to its start.
    struct Case {
        int32_t thread, threads;
        std::vector<int32_t> stages;
        std::vector<std::vector<int32_t>> order;  // units of each stage, as run
    };
    const Case cases[] = {
        {0, 1, {3}, {{0, 1, 2}}},
        {1, 3, {7, 2}, {{2, 3, 4, 5, 6, 0, 1}, {0, 1}}},
        {5, 6, {7, 0, 6}, {{5, 6, 0, 1, 2, 3, 4}, {}, {5, 0, 1, 2, 3, 4}}},
        {2, 8, {3}, {{0, 1, 2}}},
    };
    for (const Case& c : cases) {
        StagedWork work;
        for (int32_t units : c.stages) work.AddStage(units);
        std::vector<std::vector<int32_t>> order(c.stages.size());
        work.Run(c.thread, c.threads,
                 [&](int32_t stage, int32_t unit) { order[static_cast<size_t>(stage)].push_back(unit); });
        EXPECT_EQ(order, c.order) << "thread " << c.thread << " of " << c.threads;
    }
}

TEST(StagedWorkTest, NoStagesOrNoUnitsIsNoWork) {
    StagedWork none;
    int calls = 0;
    none.Run([&](int32_t, int32_t) { ++calls; });
    StagedWork empty;
    empty.AddStage(0);
    empty.AddStage(0);
    empty.Run([&](int32_t, int32_t) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace

// A team that fits the processors spins long before sleeping; one larger than
// the machine must not keep processors from the threads still working.
TEST(StagedWorkTest, OnlyATeamThatFitsTheProcessorsSpinsLong) {
    const int32_t procs = omp_get_num_procs();
    EXPECT_EQ(StagedWork::SpinBound(1), StagedWork::kLongSpin);
    EXPECT_EQ(StagedWork::SpinBound(procs), StagedWork::kLongSpin);
    EXPECT_EQ(StagedWork::SpinBound(procs + 1), StagedWork::kShortSpin);
    EXPECT_LT(StagedWork::kShortSpin, StagedWork::kLongSpin);
}

// A spinning thread that the system keeps preempting, so that it loses much of
// its spinning, finds the machine crowded; one that loses its processor seldom
// or briefly, as to work of lower priority or to interrupts, does not.
TEST(StagedWorkTest, ASpinningThreadPreemptedOftenFindsTheMachineCrowded) {
    using std::chrono::microseconds;
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    struct Case {
        const char* what;
        std::vector<nanoseconds> readings;  // times between two clock readings
        bool crowded;
    };
    const auto repeat = [](nanoseconds step, int times) { return std::vector<nanoseconds>(times, step); };
    const auto join = [](std::vector<nanoseconds> a, const std::vector<nanoseconds>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const nanoseconds gap = StagedWork::kPreemptedGap, quick = microseconds(2);
    const std::vector<Case> cases = {
        {"never preempted", repeat(quick, 10000), false},
        {"preempted once", join(repeat(quick, 100), {milliseconds(3)}), false},
        {"preempted twice within 5 ms", join(join(repeat(quick, 500), {gap, milliseconds(3)}), repeat(quick, 500)),
         true},
        {"two short slices given away in 30 ms", join(join(repeat(quick, 7000), {milliseconds(1)}),
                                                      join(repeat(quick, 7000), {milliseconds(1)})),
         false},
        {"just under a gap each time", repeat(gap - nanoseconds(1), 100), false},
        {"often but briefly, as to interrupts", join(repeat(quick, 5000), repeat(gap, 10)), false},
        {"half the time given away", join(repeat(quick, 2500), repeat(milliseconds(3), 2)), true},
    };
    for (const Case& c : cases) {
        StagedWork::SpinLedger ledger;
        for (nanoseconds reading : c.readings) ledger.Count(reading);
        EXPECT_EQ(ledger.Crowded(), c.crowded) << c.what;
    }
}
