// The thread count of the preview's regions: bounded by the work, its pieces and
// the caller's OpenMP setting, which it leaves as it was.
#include "engine/work_threads.h"

#include <gtest/gtest.h>
#include <omp.h>

namespace {

TEST(WorkThreadsTest, FollowsTheWorkThePiecesAndTheCallersSetting) {
    struct Case {
        int caller;
        int64_t pixels, units;
        int32_t threads;
    };
    const Case cases[] = {
        {8, 2000 * 3000, 375, 8},                   // a full page: the caller's setting
        {8, 3 * kPixelsPerThread, 375, 3},          // an incremental rectangle
        {8, kPixelsPerThread - 1, 100, 1},          // less than one thread's share
        {8, 0, 0, 1},                               // nothing at all still runs on one
        {8, 100 * kPixelsPerThread, 5, 5},          // no more threads than pieces
        {2, 100 * kPixelsPerThread, 375, 2},        // the caller asked for two
        {1, 100 * kPixelsPerThread, 375, 1},
    };
    const int saved = omp_get_max_threads();
    for (const Case& c : cases) {
        omp_set_num_threads(c.caller);
        EXPECT_EQ(ChooseWorkThreads(c.pixels, c.units), c.threads) << c.caller << " " << c.pixels << " " << c.units;
        EXPECT_EQ(omp_get_max_threads(), c.caller) << "the caller's setting is kept";
    }
    omp_set_num_threads(saved);
}

TEST(WorkThreadsTest, CopiesTakeAThreadPerLargerShare) {
    const int saved = omp_get_max_threads();
    omp_set_num_threads(8);
    constexpr int64_t kShare = kPixelsPerThread * kStreamElementsPerPixel;
    EXPECT_EQ(ChooseStreamThreads(2000 * 3000, 3000), 8);  // a full page's planes
    EXPECT_EQ(ChooseStreamThreads(2000 * 104, 104), 1);    // the rows of a one-line update
    EXPECT_EQ(ChooseStreamThreads(3 * kShare, 1000), 3);
    EXPECT_EQ(ChooseStreamThreads(3 * kShare, 2), 2);
    EXPECT_EQ(omp_get_max_threads(), 8) << "the caller's setting is kept";
    omp_set_num_threads(saved);
}

}  // namespace
