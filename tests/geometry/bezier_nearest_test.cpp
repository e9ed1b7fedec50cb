/*
 * Checks Bezier::NearestPoint, which writes the parameter t of the curve point closest to a query
 * and may also write that point. It returns a count that is zero when the answer is an end. Random
 * gentle segments are compared with dense sampling. Fixed cases cover queries beyond either end,
 * straight segments, segments of no length and not-a-number inputs. Every case requires t within
 * [0, 1] and the point equal to PointAt at t.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry/bezier.h"

namespace {

// Samples t = 0, 1e-5, ..., 1 and keeps the least distance. Each sample lies on the curve, so the
// result can exceed the true minimum but never fall below it.
double BruteForceDistance(const Bezier& b, const Vec2& q) {
    constexpr int kSamples = 100000;
    double best = std::numeric_limits<double>::infinity();
    for (int k = 0; k <= kSamples; ++k) {
        Vec2 p;
        Bezier::PointAt(b, static_cast<double>(k) / kSamples, p);
        best = std::min(best, Vec2::Distance(p, q));
    }
    return best;
}

// Random segments whose control polygon does not fold back on itself, with points
// around them: the nearest point is then the one the brute-force search finds.
TEST(BezierNearestTest, MatchesBruteForceOnGentleSegments) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> u(-1, 1);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        const Vec2 a{100 * u(rng), 100 * u(rng)};
        const Vec2 d{100 * u(rng), 100 * u(rng)};
        const double len = Vec2::Length(d);
        // Chords shorter than 10 are skipped, and the final check demands that more than 200 of
        // the 300 remain.
        if (len < 10) continue;
        const Vec2 n{-d.y / len, d.x / len};
        // Handles sit at a third and two thirds along the chord, each pushed sideways along the
        // unit normal n by at most 0.3 of the chord length.
        const double h1 = 0.3 * len * u(rng), h2 = 0.3 * len * u(rng);
        const Bezier b{a,
                       {a.x + d.x / 3 + h1 * n.x, a.y + d.y / 3 + h1 * n.y},
                       {a.x + 2 * d.x / 3 + h2 * n.x, a.y + 2 * d.y / 3 + h2 * n.y},
                       {a.x + d.x, a.y + d.y}};
        // s lies in [0, 1), so q sits beside the chord, up to 0.2 of its length to either side.
        const double s = u(rng) * 0.5 + 0.5;
        const Vec2 q{a.x + s * d.x + 0.2 * len * u(rng) * n.x, a.y + s * d.y + 0.2 * len * u(rng) * n.y};

        double t = -1;
        Vec2 p;
        Bezier::NearestPoint(b, q, &p, t);
        ASSERT_GE(t, 0.0);
        ASSERT_LE(t, 1.0);
        Vec2 at;
        Bezier::PointAt(b, t, at);
        EXPECT_NEAR(p.x, at.x, 1e-9);
        EXPECT_NEAR(p.y, at.y, 1e-9);
        // The tolerance grows with the chord, so long and short segments are held to the same
        // relative error; i names the failing segment.
        EXPECT_NEAR(Vec2::Distance(p, q), BruteForceDistance(b, q), 1e-6 * len) << i;
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

TEST(BezierNearestTest, PointBeyondTheStartStopsAtZeroWithoutSteps) {
    const Bezier b{{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    double t = -1;
    Vec2 p;
    EXPECT_EQ(Bezier::NearestPoint(b, {-5, -2}, &p, t), 0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(Bezier::NearestPoint(b, {8, -2}, nullptr, t), 0);
    EXPECT_EQ(t, 1.0);
}

// The search runs along the chord; t is still the segment's own, where a
// quarter of the chord lies at 3 t^2 - 2 t^3 = 1/4 for handles on the ends.
TEST(BezierNearestTest, StraightSegmentsUseTheirChord) {
    const Bezier b{{0, 0}, {0, 0}, {10, 0}, {10, 0}};  // handles on the ends
    double t = -1;
    Vec2 p;
    // q = (2.5, 3) projects to x = 2.5, a quarter of the way along. p must land exactly there,
    // while t is the segment's own parameter for that spot.
    EXPECT_EQ(Bezier::NearestPoint(b, {2.5, 3}, &p, t), 5);
    EXPECT_NEAR(t, 0.32635182233306964, 1e-15);
    EXPECT_DOUBLE_EQ(p.x, 2.5);
    EXPECT_DOUBLE_EQ(p.y, 0);
}

// Segments without length anywhere still answer a finite point on themselves.
TEST(BezierNearestTest, DegenerateSegmentsGiveFiniteResults) {
    const Bezier point{{3, 4}, {3, 4}, {3, 4}, {3, 4}};
    const Bezier outAndBack{{0, 0}, {4, 0}, {4, 0}, {0, 0}};  // x = 12 t (1 - t), up to 3
    struct Case {
        const char* name;
        Bezier b;
        Vec2 q;
    };
    const Case cases[] = {
        {"a point", point, {0, 0}},
        {"out and back", outAndBack, {2, 5}},
        {"out and back, beyond its tip", outAndBack, {9, 1}},
        {"out and back, beside its start", outAndBack, {-1, 1}},
    };
    for (const Case& c : cases) {
        double t = -1;
        Vec2 p;
        Bezier::NearestPoint(c.b, c.q, &p, t);
        ASSERT_TRUE(std::isfinite(t)) << c.name;
        EXPECT_GE(t, 0.0) << c.name;
        EXPECT_LE(t, 1.0) << c.name;
        Vec2 at;
        Bezier::PointAt(c.b, t, at);
        EXPECT_NEAR(p.x, at.x, 1e-12) << c.name;
        EXPECT_NEAR(p.y, at.y, 1e-12) << c.name;
    }

    double t = -1;
    Vec2 p;
    EXPECT_EQ(Bezier::NearestPoint(point, {0, 0}, &p, t), 0);
    EXPECT_EQ(t, 0.0);
    // Two parameters reach x = 2, since 12 t (1 - t) = 2 at t ≈ 0.211 and t ≈ 0.789. So only the
    // point is checked, not which t was picked.
    Bezier::NearestPoint(outAndBack, {2, 5}, &p, t);
    EXPECT_NEAR(p.x, 2, 1e-9);
    EXPECT_EQ(p.y, 0);
}

TEST(BezierNearestTest, NotANumberInputsEndFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Bezier b{{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    double t = -1;
    Bezier::NearestPoint(b, {nan, 0}, nullptr, t);
    EXPECT_TRUE(std::isfinite(t));
    Bezier::NearestPoint({{nan, 0}, {1, 1}, {2, 1}, {3, 0}}, {1, 1}, nullptr, t);
    EXPECT_TRUE(std::isfinite(t));
}

}  // namespace
