// The flow packing the fill primitives share: rounding as the math library
// rounds (halves away from zero), truncation toward zero, the low 8 bits of
// components beyond a byte, and nothing for components that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/fill_primitives_scan.h"

namespace engine_test {
namespace {

using fill_scan::NegateFlow;
using fill_scan::PackFlow;
using fill_scan::PackFlowRounded;
using fill_scan::RoundHalfAway;

TEST(FillScanFlowTest, RoundsAsTheMathLibraryDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double cases[] = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
                            3.7, -3.7, 4503599627370495.5, -4503599627370495.5, 9007199254740993.0, 1e300, -1e300,
                            2147483647.5, -2147483648.5, inf, -inf};
    for (const double v : cases) {
        const double want = std::round(v), got = RoundHalfAway(v);
        EXPECT_EQ(got, want) << v;
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << v;
    }
    EXPECT_TRUE(std::isnan(RoundHalfAway(std::nan(""))));
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> spread(-600, 600);
    for (int i = 0; i < 100000; ++i) {
        const double v = spread(rng);
        ASSERT_EQ(RoundHalfAway(v), std::round(v)) << v;
        const double half = std::floor(v) + 0.5;  // exact halves too
        ASSERT_EQ(RoundHalfAway(half), std::round(half)) << half;
    }
}

TEST(FillScanFlowTest, PacksTheLowBytesOfTruncatedOrRoundedComponents) {
    const auto word = [](int x, int y) { return static_cast<int16_t>(static_cast<uint16_t>((x & 0xFF) | ((y & 0xFF) << 8))); };
    EXPECT_EQ(PackFlow(3.9, -3.9), word(3, -3));
    EXPECT_EQ(PackFlowRounded(3.5, -3.5), word(4, -4));
    EXPECT_EQ(PackFlowRounded(2.5, -0.4), word(3, 0));
    EXPECT_EQ(PackFlow(300.2, -129.0), word(300, -129));      // low 8 bits kept
    EXPECT_EQ(PackFlow(4294967296.0 + 7, -1e10), word(7, static_cast<int>(std::fmod(-1e10, 256.0))));
    EXPECT_EQ(PackFlow(std::nan(""), std::numeric_limits<double>::infinity()), word(0, 0));
    EXPECT_EQ(NegateFlow(word(3, -128)), word(-3, 128));
    EXPECT_EQ(NegateFlow(word(0, 5)), word(0, -5));
}

}  // namespace
}  // namespace engine_test
