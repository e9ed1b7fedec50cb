// Lengthening and shortening cubics by lengths the host measures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry/bezier_length.h"
#include "geometry/host_records.h"
#include "path_geometry_fixture.h"

namespace geometry_tests {
namespace {

using BezierLengthTest = HostGeometryTest;

// Lengths come from the host's own measure, so the edits are checked against the same measure they
// use.
double HostLength(const Bezier& b) {
    const HostBezier cubic = ToHost(b);
    return suites::RealBezier->Length(&cubic, 0.1);
}

// Exact comparison shows an edit copied the expected points rather than computing close ones.
void ExpectSameBezier(const Bezier& a, const Bezier& b) {
    const Vec2 pa[] = {a.p0, a.p1, a.p2, a.p3};
    const Vec2 pb[] = {b.p0, b.p1, b.p2, b.p3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pa[i].x, pb[i].x) << "p" << i;
        EXPECT_EQ(pa[i].y, pb[i].y) << "p" << i;
    }
}

// A straight line of 50 points with its handles at the thirds.
const Bezier kLine{{0, 0}, {50.0 / 3, 0}, {100.0 / 3, 0}, {50, 0}};

// Handles at the thirds give this line a uniform speed, so a 20-point change moves an end by
// exactly 20 along x: 0 to -20 or 20 at the start, 50 to 70 or 30 at the end.
TEST_F(BezierLengthTest, StraightLineOfFiftyBecomesSeventyOrThirty) {
    struct Case {
        const char* what;
        void (*edit)(Bezier&);
        double length;
        Vec2 start;
        Vec2 end;
    } cases[] = {
        {"extend start", [](Bezier& b) { ExtendStart(b, 20); }, 70, {-20, 0}, {50, 0}},
        {"extend end", [](Bezier& b) { ExtendEnd(b, 20); }, 70, {0, 0}, {70, 0}},
        {"shorten start", [](Bezier& b) { EXPECT_EQ(ShortenStart(b, 20), 0); }, 30, {20, 0}, {50, 0}},
        {"shorten end", [](Bezier& b) { EXPECT_EQ(ShortenEnd(b, 20), 0); }, 30, {0, 0}, {30, 0}},
    };
    for (const Case& c : cases) {
        Bezier b = kLine;
        c.edit(b);
        EXPECT_NEAR(HostLength(b), c.length, 1e-6) << c.what;
        EXPECT_NEAR(b.p0.x, c.start.x, 1e-6) << c.what;
        EXPECT_NEAR(b.p3.x, c.end.x, 1e-6) << c.what;
        EXPECT_EQ(b.p0.y, 0) << c.what;
    }
}

// A huge length is capped at the cubic's own polynomial run over [-1, 1] for the start and over
// [0, 2] for the end.
TEST_F(BezierLengthTest, ExtendingBeyondTheContinuationStopsThere) {
    const Bezier b{{0, 0}, {10, 20}, {30, 20}, {40, 0}};
    Bezier start = b, end = b, q;
    ExtendStart(start, 1e6);
    Bezier::CopyAfter(b, -1.0, q);
    ExpectSameBezier(start, q);
    ExtendEnd(end, 1e6);
    Bezier::CopyBefore(b, 2.0, q);
    ExpectSameBezier(end, q);
}

TEST_F(BezierLengthTest, RandomCubicsGrowByTheLengthAlongTheirOwnPolynomial) {
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> u(-100, 100);
    std::uniform_real_distribution<double> fraction(0.05, 0.95);
    for (int i = 0; i < 100; ++i) {
        const Bezier b{{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
        const double whole = HostLength(b);
        Bezier q;
        Bezier::CopyBefore(b, 2.0, q);
        // x is 5% to 95% of the extra length the [0, 2] continuation offers, so it stays below the
        // cap tested above.
        const double x = fraction(rng) * (HostLength(q) - whole);
        Bezier grown = b;
        ExtendEnd(grown, x);
        EXPECT_NEAR(HostLength(grown), whole + x, 1e-6 * (whole + x)) << i;
        EXPECT_EQ(grown.p0.x, b.p0.x) << i;
        // The grown cubic is q's part [0, u], so its first handle lies 2u times as
        // far along as the original's, and the original ends at its 1 / (2u).
        const Vec2 d{b.p1.x - b.p0.x, b.p1.y - b.p0.y};
        const Vec2 g{grown.p1.x - grown.p0.x, grown.p1.y - grown.p0.y};
        // Projecting the grown first handle onto the original one gives the scale 2u; it must
        // exceed 1 since the grown curve reaches past the original end.
        const double twiceU = Vec2::Dot(g, d) / Vec2::Dot(d, d);
        ASSERT_GT(twiceU, 1.0) << i;
        Vec2 end;
        Bezier::PointAt(grown, 1.0 / twiceU, end);
        // The tolerance scales with the grown length so large random cubics are not held to a
        // tighter absolute bound.
        EXPECT_LT(Vec2::Distance(end, b.p3), 1e-9 * (whole + x)) << i;
    }
}

// Lengths 0.005 short of the whole 50, equal to it, beyond it, or NaN return 1 and leave the
// cubic, while 0.02 short still cuts and returns 0.
TEST_F(BezierLengthTest, ShorteningByNearlyTheWholeLengthLeavesTheCubic) {
    const double lengths[] = {50 - 0.005, 50, 80, std::numeric_limits<double>::quiet_NaN()};
    for (double length : lengths) {
        Bezier start = kLine, end = kLine;
        EXPECT_EQ(ShortenStart(start, length), 1) << length;
        EXPECT_EQ(ShortenEnd(end, length), 1) << length;
        ExpectSameBezier(start, kLine);
        ExpectSameBezier(end, kLine);
    }
    Bezier b = kLine;
    EXPECT_EQ(ShortenStart(b, 50 - 0.02), 0);
}

// The cut parameter is the length's share of the whole, 10 / whole, not an exact arc-length
// position.
TEST_F(BezierLengthTest, ShorteningCutsAtTheProportionalParameter) {
    const Bezier b{{0, 0}, {0, 30}, {40, 30}, {40, 0}};
    Bezier cut = b, expected;
    const double whole = HostLength(b);
    EXPECT_EQ(ShortenStart(cut, 10), 0);
    Bezier::CopyAfter(b, 10 / whole, expected);
    ExpectSameBezier(cut, expected);
}

TEST_F(BezierLengthTest, BadLengthsAndCubicsLeaveTheCubic) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Bezier b = kLine;
    ExtendStart(b, nan);
    ExpectSameBezier(b, kLine);
    ExtendEnd(b, nan);
    ExpectSameBezier(b, kLine);

    // A NaN handle leaves p3 unmoved by extending and makes shortening return 1.
    const Bezier broken{{0, 0}, {nan, 1}, {2, 2}, {3, 3}};
    Bezier c = broken;
    ExtendEnd(c, 5);
    EXPECT_EQ(c.p3.x, 3);
    EXPECT_EQ(ShortenEnd(c, 1), 1);
}

}  // namespace
}  // namespace geometry_tests
