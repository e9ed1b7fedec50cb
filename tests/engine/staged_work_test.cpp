// Staged work: every unit runs once, and no unit starts before every unit of the
// earlier stages is done, however many threads take part and however they are
// held up.
#include "engine/staged_work.h"

#include <gtest/gtest.h>
#include <omp.h>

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
