// The handles that fit a run of points between fixed ends: a cubic sampled at
// equal parameter steps gives its own handles back; runs without a unique
// fit fall back to handles on the chord.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/bezier.h"
#include "geometry/bezier_fit_fixed_ends.h"

namespace {

TEST(FitBezierFixedEnds, SamplesOfACubicGiveItsHandlesBack) {
    const Bezier cubics[] = {
        {{0, 0}, {30, 80}, {70, -40}, {100, 10}},
        {{5, 5}, {5, 5}, {5, 5}, {5, 5}},
        {{0, 0}, {100, 0}, {0, 100}, {100, 100}},
    };
    for (const Bezier& b : cubics) {
        for (const int n : {4, 9, 33}) {
            std::vector<Vec2> points(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) Bezier::PointAt(b, static_cast<double>(i) / (n - 1), points[static_cast<size_t>(i)]);
            Vec2 h1{}, h2{};
            FitBezierFixedEnds(points.data(), n, h1, h2);
            EXPECT_NEAR(h1.x, b.p1.x, 1e-7) << n;
            EXPECT_NEAR(h1.y, b.p1.y, 1e-7) << n;
            EXPECT_NEAR(h2.x, b.p2.x, 1e-7) << n;
            EXPECT_NEAR(h2.y, b.p2.y, 1e-7) << n;
        }
    }
}

TEST(FitBezierFixedEnds, RunsWithoutAUniqueFitGetHandlesOnTheChord) {
    const std::vector<Vec2> two{{0, 0}, {90, 30}};
    const std::vector<Vec2> three{{0, 0}, {50, 50}, {90, 30}};  // two handles, one interior point
    for (const auto* run : {&two, &three}) {
        Vec2 h1{}, h2{};
        FitBezierFixedEnds(run->data(), static_cast<int32_t>(run->size()), h1, h2);
        EXPECT_NEAR(h1.x, 30, 1e-12);
        EXPECT_NEAR(h1.y, 10, 1e-12);
        EXPECT_NEAR(h2.x, 60, 1e-12);
        EXPECT_NEAR(h2.y, 20, 1e-12);
    }
    const std::vector<Vec2> bad{{0, 0}, {NAN, 1}, {2, 2}, {3, 3}};
    Vec2 h1{}, h2{};
    FitBezierFixedEnds(bad.data(), 4, h1, h2);
    EXPECT_TRUE(std::isfinite(h1.x) && std::isfinite(h2.y)) << "a point that is no number leaves the chord's handles";
}

}  // namespace
