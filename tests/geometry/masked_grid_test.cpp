#include "geometry/masked_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr uint8_t kFixed = 0;
constexpr uint8_t kOpen = 1;

struct Grid {
    int32_t w;
    int32_t h;
    std::vector<float> values;
    std::vector<uint8_t> mask;

    Grid(int32_t width, int32_t height) : w(width), h(height), values(size_t(width) * height), mask(values.size()) {}
    float& At(int32_t x, int32_t y) { return values[size_t(y) * w + x]; }
    uint8_t& MaskAt(int32_t x, int32_t y) { return mask[size_t(y) * w + x]; }
    void Fix(int32_t x, int32_t y, float v) {
        At(x, y) = v;
        MaskAt(x, y) = kFixed;
    }
    MaskedGridResult Fill() { return FillMaskedGrid(w, h, values.data(), mask.data()); }
    MaskedGridResult Relax(int32_t sweeps) { return RelaxMaskedGrid(w, h, values.data(), mask.data(), sweeps); }
};

// The border fixed to f(x, y), the inside open and holding noise.
template <typename F>
Grid FixedBorder(int32_t w, int32_t h, F f) {
    Grid g(w, h);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> noise(-50.0f, 50.0f);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            g.MaskAt(x, y) = border ? kFixed : kOpen;
            g.At(x, y) = border ? f(x, y) : noise(rng);
        }
    }
    return g;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(MaskedGridTest, GridWithoutOpenCellsIsUnchanged) {
    Grid g(13, 9);
    for (size_t i = 0; i < g.values.size(); ++i) g.values[i] = std::sin(float(i));
    const std::vector<float> before = g.values;
    EXPECT_EQ(g.Fill(), MaskedGridResult::kFilled);
    EXPECT_TRUE(SameBits(g.values, before));
}

// Fixed cells of one value c: the open cells converge to c. The sizes take the
// pyramid through even, odd and flat levels; single rows and columns converge
// slowly and get further sweeps after the fill.
TEST(MaskedGridTest, ConstantFixedCellsGiveAConstantField) {
    struct Case {
        int32_t w, h, moreSweeps;
    };
    const Case cases[] = {{64, 64, 0}, {8, 8, 0}, {6, 100, 0}, {37, 53, 0}, {2, 2, 0}, {1, 40, 1000}, {40, 1, 1000}};
    for (const Case& c : cases) {
        Grid g(c.w, c.h);
        std::mt19937 rng(c.w * 1000 + c.h);
        for (size_t i = 0; i < g.values.size(); ++i) {
            const bool fixed = rng() % 10 == 0 || i == 0;
            g.mask[i] = fixed ? kFixed : kOpen;
            g.values[i] = fixed ? 2.5f : 0.0f;
        }
        ASSERT_EQ(g.Fill(), MaskedGridResult::kFilled);
        ASSERT_EQ(g.Relax(c.moreSweeps), MaskedGridResult::kFilled);
        for (size_t i = 0; i < g.values.size(); ++i) {
            ASSERT_NEAR(g.values[i], 2.5f, 0.05f) << c.w << "x" << c.h << " cell " << i;
        }
    }
}

// Inside a fixed border the solution is harmonic, so a linear border gives a
// linear field: the fill comes near it whatever the open cells held, and further
// sweeps converge to it.
TEST(MaskedGridTest, LinearBorderIsFilledLinearly) {
    const auto f = [](int32_t x, int32_t y) { return 0.5f * x - 0.25f * y + 3.0f; };
    Grid g = FixedBorder(64, 48, f);
    const auto worstError = [&] {
        float worst = 0;
        for (int32_t y = 0; y < g.h; ++y) {
            for (int32_t x = 0; x < g.w; ++x) worst = std::max(worst, std::fabs(g.At(x, y) - f(x, y)));
        }
        return worst;
    };
    const float range = f(63, 0) - f(0, 47);
    ASSERT_EQ(g.Fill(), MaskedGridResult::kFilled);
    EXPECT_LT(worstError(), 0.05f * range);
    ASSERT_EQ(g.Relax(2000), MaskedGridResult::kFilled);
    EXPECT_LT(worstError(), 1e-3f);
}

TEST(MaskedGridTest, FixedCellsAreNeverWritten) {
    Grid g(33, 21);
    std::mt19937 rng(8);
    for (size_t i = 0; i < g.values.size(); ++i) {
        g.mask[i] = rng() % 3 == 0 ? kFixed : kOpen;
        g.values[i] = float(rng() % 1000) / 7.0f;
    }
    const Grid before = g;
    ASSERT_EQ(g.Fill(), MaskedGridResult::kFilled);
    for (size_t i = 0; i < g.values.size(); ++i) {
        if (g.mask[i] == kFixed) {
            EXPECT_EQ(g.values[i], before.values[i]) << i;
        }
    }
}

// Levels whose coarse side would fall below 4 are relaxed directly, 64 sweeps.
TEST(MaskedGridTest, SmallGridIsRelaxedDirectly) {
    for (const auto& size : {std::array<int32_t, 2>{6, 100}, {100, 5}, {7, 6}}) {
        Grid g = FixedBorder(size[0], size[1], [](int32_t x, int32_t y) { return float(x * x - y); });
        Grid direct = g;
        ASSERT_EQ(g.Fill(), MaskedGridResult::kFilled);
        ASSERT_EQ(direct.Relax(64), MaskedGridResult::kFilled);
        EXPECT_TRUE(SameBits(g.values, direct.values)) << size[0] << "x" << size[1];
    }
}

// 8 x 8 builds one coarse level of 4 x 4, relaxed 64 times; its cells start the
// fine level, which gets 16 sweeps.
TEST(MaskedGridTest, EightByEightUsesOneCoarseLevel) {
    Grid g(8, 8);
    for (int32_t i = 0; i < 64; ++i) g.mask[i] = kOpen;
    g.Fix(1, 1, 4.0f);
    g.Fix(0, 1, 9.0f);  // the first fixed cell of coarse (0, 0), whose (0, 0) is open
    g.Fix(6, 7, -2.0f);  // coarse (3, 3)
    g.Fix(5, 2, 1.0f);  // coarse (2, 1)

    Grid coarse(4, 4);
    for (int32_t i = 0; i < 16; ++i) coarse.mask[i] = kOpen;
    coarse.Fix(0, 0, 9.0f);
    coarse.Fix(3, 3, -2.0f);
    coarse.Fix(2, 1, 1.0f);
    ASSERT_EQ(coarse.Relax(64), MaskedGridResult::kFilled);
    Grid expected = g;
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            if (expected.MaskAt(x, y) != kFixed) expected.At(x, y) = coarse.At(x / 2, y / 2);
        }
    }
    ASSERT_EQ(expected.Relax(16), MaskedGridResult::kFilled);

    ASSERT_EQ(g.Fill(), MaskedGridResult::kFilled);
    EXPECT_TRUE(SameBits(g.values, expected.values));
}

// Two sweeps by hand: first the cells with x + y even, in place, then the others,
// which see the new values; corners take 0.5 of their two neighbours, edge cells
// 0.33333333 of their three, summed left, right, above, below.
TEST(MaskedGridTest, TwoSweepsByHand) {
    Grid g(3, 2);  // 1 2 3 / 4 [5] 6, the 5 fixed
    for (int i = 0; i < 6; ++i) {
        g.values[i] = float(i + 1);
        g.mask[i] = kOpen;
    }
    g.Fix(1, 1, 5.0f);
    const auto update = [](float v, float sum, double weight) {
        const float mean = float(sum * weight);
        return float(v + 1.5 * (mean - v));
    };
    const float c00 = update(1, 2.0f + 4.0f, 0.5);
    const float c20 = update(3, 2.0f + 6.0f, 0.5);
    const float expected[6] = {c00, update(2, c00 + c20 + 5.0f, 0.33333333), c20,
                               update(4, 5.0f + c00, 0.5), 5.0f, update(6, 5.0f + c20, 0.5)};
    ASSERT_EQ(g.Relax(2), MaskedGridResult::kFilled);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.values[i], expected[i]) << i;
}

// A coarse cell of an odd-sized level covers only the fine cells that exist: data
// just past the grid must not reach it.
TEST(MaskedGridTest, OddSizesStayInsideTheGrid) {
    const int32_t sizes[][2] = {{9, 9}, {17, 8}, {8, 17}, {31, 45}};
    for (const auto& size : sizes) {
        const int32_t w = size[0], h = size[1];
        const size_t cells = size_t(w) * h;
        // Past the grid: fixed-looking cells holding 1000.
        std::vector<float> values(cells + 2 * w + 2, 1000.0f);
        std::vector<uint8_t> mask(values.size(), kFixed);
        for (size_t i = 0; i < cells; ++i) {
            mask[i] = i % 5 == 0 ? kFixed : kOpen;
            values[i] = 0.0f;
        }
        ASSERT_EQ(FillMaskedGrid(w, h, values.data(), mask.data()), MaskedGridResult::kFilled);
        for (size_t i = 0; i < cells; ++i) ASSERT_EQ(values[i], 0.0f) << w << "x" << h << " cell " << i;
        for (size_t i = cells; i < values.size(); ++i) ASSERT_EQ(values[i], 1000.0f);
    }
}

TEST(MaskedGridTest, BadArgumentsChangeNothing) {
    Grid g(4, 4);
    EXPECT_EQ(FillMaskedGrid(-1, 4, g.values.data(), g.mask.data()), MaskedGridResult::kBadArguments);
    EXPECT_EQ(FillMaskedGrid(4, 4, nullptr, g.mask.data()), MaskedGridResult::kBadArguments);
    EXPECT_EQ(FillMaskedGrid(4, 4, g.values.data(), nullptr), MaskedGridResult::kBadArguments);
    EXPECT_EQ(RelaxMaskedGrid(4, 4, g.values.data(), g.mask.data(), -1), MaskedGridResult::kBadArguments);
    EXPECT_EQ(FillMaskedGrid(0, 4, nullptr, nullptr), MaskedGridResult::kFilled);  // nothing to fill
    EXPECT_EQ(FillMaskedGrid(4, 0, nullptr, nullptr), MaskedGridResult::kFilled);
}

TEST(MaskedGridTest, NonFiniteValues) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (const float bad : {kNaN, kInf, -kInf}) {
        // In a fixed cell: refused, nothing written.
        Grid g = FixedBorder(20, 20, [](int32_t, int32_t) { return 1.0f; });
        g.At(0, 5) = bad;
        const std::vector<float> before = g.values;
        EXPECT_EQ(g.Fill(), MaskedGridResult::kNonFiniteFixedValue);
        EXPECT_TRUE(SameBits(g.values, before));
        EXPECT_EQ(g.Relax(3), MaskedGridResult::kNonFiniteFixedValue);
        EXPECT_TRUE(SameBits(g.values, before));

        // In an open cell: only a starting guess, filled like any other.
        Grid open = FixedBorder(6, 6, [](int32_t, int32_t) { return 1.0f; });
        open.At(2, 3) = bad;
        EXPECT_EQ(open.Fill(), MaskedGridResult::kFilled);
        for (float v : open.values) EXPECT_TRUE(std::isfinite(v));
        EXPECT_NEAR(open.At(2, 3), 1.0f, 0.01f);
    }
}

}  // namespace
