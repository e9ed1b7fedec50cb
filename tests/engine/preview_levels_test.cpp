// Narrowing the solved levels in place gives the bytes a loop from the first
// level up gives, over ranges that start at 0 or later and are long enough to be
// shared out among threads.
#include "engine/preview_levels.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

TEST(PreviewLevelsTest, NarrowingInPlaceEqualsTheLoopFromTheFirstLevel) {
    constexpr int64_t kLevels = 1 << 21;
    std::vector<int16_t> levels(kLevels);
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> level(-300, 600);
    for (int16_t& v : levels) v = static_cast<int16_t>(level(rng));
    const int saved = omp_get_max_threads();
    for (const auto& [begin, end] : {std::pair<int64_t, int64_t>{0, kLevels}, {0, 1000}, {1000, 70000},
                                     {65536, kLevels}, {70001, 900003}, {300000, 500000}, {5, 5}}) {
        std::vector<int16_t> expected = levels;
        auto* bytes = reinterpret_cast<uint8_t*>(expected.data());
        for (int64_t j = begin; j < end; ++j) bytes[j] = static_cast<uint8_t>(expected[static_cast<size_t>(j)]);
        for (int threads : {1, 3, 8}) {
            omp_set_num_threads(threads);
            std::vector<int16_t> narrowed = levels;
            NarrowInPlace(narrowed.data(), begin, end);
            EXPECT_EQ(std::memcmp(narrowed.data(), expected.data(), levels.size() * sizeof(int16_t)), 0)
                << begin << ".." << end << ", " << threads << " threads";
        }
    }
    omp_set_num_threads(saved);
}

}  // namespace
