// Crossings of cubic segments through A's implicit equation, checked against
// the curves themselves and against crossings of dense polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/bezier_intersection.h"

namespace {

// Converts a copy to power form, leaving the caller's curve as it is; the Sylvester test reads p1,
// p2 and p3 of the result as the coefficients of u, u² and u³.
Bezier PowerForm(const Bezier& b) {
    Bezier p = b;
    Bezier::ToPowerForm(p);
    return p;
}

// Reads the ten coefficients in a fixed order: k[0..3] are y⁰ to y³ alone, k[4..6] are x times y⁰
// to y², k[7..8] are x² times y⁰ and y¹, and k[9] is x³. Callers pass x and y relative to A's
// start point.
double ImplicitValue(const ImplicitCubic& f, double x, double y) {
    const double* k = f.k;
    return k[0] + k[1] * y + k[2] * y * y + k[3] * y * y * y + k[4] * x + k[5] * x * y + k[6] * x * y * y +
           k[7] * x * x + k[8] * x * x * y + k[9] * x * x * x;
}

// Runs the full pipeline with B as given and A in power form plus its implicit cubic. Count starts
// at -1, so a call that never writes it fails the first check. The copy clamps it at zero, and
// sorting by B's parameter lets tests index crossings in order along B.
std::vector<CrossingPair> Cross(const Bezier& b, const Bezier& a) {
    const Bezier power = PowerForm(a);
    ImplicitCubic k;
    ImplicitizeBezier(power, k);
    CrossingPair pairs[kMaxBezierCrossings];
    int32_t count = -1;
    IntersectBeziers(b, power, k, pairs, count);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, kMaxBezierCrossings);
    std::vector<CrossingPair> out(pairs, pairs + std::max(count, 0));
    std::sort(out.begin(), out.end(),
              [](const CrossingPair& l, const CrossingPair& r) { return l.onFirst < r.onFirst; });
    return out;
}

Vec2 At(const Bezier& b, double t) {
    Vec2 p;
    Bezier::PointAt(b, t, p);
    return p;
}

// Each control point is uniform over the square [0, 100) × [0, 100), so a fixed seed gives the
// same curves on every run.
Bezier RandomCubic(std::mt19937& rng) {
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    Bezier b;
    for (Vec2* p : {&b.p0, &b.p1, &b.p2, &b.p3}) *p = {coordinate(rng), coordinate(rng)};
    return b;
}

// Crossings of the two curves as polylines of n pieces each, with the
// parameters found by linear interpolation inside the crossing pieces, and the
// sine of the angle between the curves there.
struct PolylineCrossing {
    double t;  // on b
    double u;  // on a
    // |cross(r, s)| / (|r| |s|), in [0, 1]; near zero means the pieces run almost parallel.
    double sine;
};

// Checks every piece of B against every piece of A, which is n² pairs (160,000 for n = 400), with
// no pruning.
std::vector<PolylineCrossing> DenseCrossings(const Bezier& b, const Bezier& a, int n) {
    std::vector<Vec2> pb(static_cast<size_t>(n) + 1), pa(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        pb[static_cast<size_t>(i)] = At(b, static_cast<double>(i) / n);
        pa[static_cast<size_t>(i)] = At(a, static_cast<double>(i) / n);
    }
    std::vector<PolylineCrossing> out;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = pb[static_cast<size_t>(i)];
        const Vec2 r{pb[static_cast<size_t>(i) + 1].x - p.x, pb[static_cast<size_t>(i) + 1].y - p.y};
        for (int j = 0; j < n; ++j) {
            const Vec2 q = pa[static_cast<size_t>(j)];
            const Vec2 s{pa[static_cast<size_t>(j) + 1].x - q.x, pa[static_cast<size_t>(j) + 1].y - q.y};
            const double d = Vec2::Cross(r, s);
            // Parallel pieces are skipped, including collinear ones that overlap.
            if (d == 0.0) continue;
            const Vec2 qp{q.x - p.x, q.y - p.y};
            // Solves p + g r = q + h s with cross products: g is the fraction along B's piece and
            // h the fraction along A's piece.
            const double g = Vec2::Cross(qp, s) / d;
            const double h = Vec2::Cross(qp, r) / d;
            // Each range is half-open, so a crossing exactly at a shared vertex is counted in one
            // piece only, and the curves' end at parameter 1 is never counted.
            if (g < 0.0 || g >= 1.0 || h < 0.0 || h >= 1.0) continue;
            // For example, with n = 400, i = 10 and g = 0.5, t = 10.5 / 400 = 0.02625.
            out.push_back({(i + g) / n, (j + h) / n, std::fabs(d) / (Vec2::Length(r) * Vec2::Length(s))});
        }
    }
    return out;
}

// Points on A must nearly zero A's implicit cubic at six parameters, including both ends, over 50
// random curves.
TEST(ImplicitizeBezierTest, VanishesAlongTheCurve) {
    std::mt19937 rng(3);
    for (int trial = 0; trial < 50; ++trial) {
        const Bezier a = RandomCubic(rng);
        const Bezier power = PowerForm(a);
        ImplicitCubic k;
        ImplicitizeBezier(power, k);
        double scale = 0.0;
        for (double v : k.k) scale = std::max(scale, std::fabs(v));
        for (double u : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0}) {
            const Vec2 p = At(a, u);
            // The implicit form works in coordinates relative to A's start, so the point is
            // shifted the same way before evaluation.
            const double x = p.x - a.p0.x, y = p.y - a.p0.y;
            // Terms reach the scale times 100^3 in size; what is left is rounding.
            EXPECT_LE(std::fabs(ImplicitValue(k, x, y)), 1e-10 * scale * 1e6) << trial << " at " << u;
        }
        // A point moved by (3, 4), a distance of 5, from the curve's midpoint must give a nonzero
        // value; only the sign of the gap from zero is checked, not its size.
        const Vec2 off = At(a, 0.5);
        EXPECT_GT(std::fabs(ImplicitValue(k, off.x - a.p0.x + 3.0, off.y - a.p0.y + 4.0)), 0.0);
    }
}

TEST(ImplicitizeBezierTest, StraightSegmentGivesItsLine) {
    // All four control points lie on y = x + 1, so relative to (1, 2) the line is y = x, and exact
    // equality is expected from these small integers.
    const Bezier line{{1.0, 2.0}, {2.0, 3.0}, {4.0, 5.0}, {7.0, 8.0}};
    ImplicitCubic k;
    ImplicitizeBezier(PowerForm(line), k);
    // C1 = (6, 6): 6 x - 6 y = 0.
    for (int i = 0; i < 10; ++i) {
        if (i == 1) EXPECT_EQ(k.k[i], -6.0);
        else if (i == 4) EXPECT_EQ(k.k[i], 6.0);
        else EXPECT_EQ(k.k[i], 0.0) << i;
    }
}

TEST(MakeBezierPolynomialsTest, StraightSegmentHasNoCubicTerms) {
    Polynomial px(0), py(0);
    // The expected coefficients match x = 3t, a straight run from the first x to the last. The
    // cubic through the two inner control points would instead have t² and t³ terms of 9 and -9.
    MakeBezierPolynomials({{0.0, 0.0}, {1.0, 1.0}, {5.0, 5.0}, {3.0, 3.0}}, px, py);
    // Degree stays 3 even though the top two coefficients are zero; only MakeMonic on a degree-9
    // copy brings it down to 1.
    EXPECT_EQ(px.Degree(), 3);
    EXPECT_EQ(px[1], 3.0);
    EXPECT_EQ(px[2], 0.0);
    EXPECT_EQ(px[3], 0.0);
    Polynomial p(9);
    p.Accumulate(px);
    p.MakeMonic();
    EXPECT_EQ(p.Degree(), 1);
}

// Substituting B's coordinates, shifted by A's start, into A's cubic gives one polynomial in t of
// degree at most 3 × 3 = 9. Its values must match ImplicitValue along B.
TEST(SubstituteIntoImplicitTest, EqualsTheImplicitValueAlongB) {
    std::mt19937 rng(5);
    const Bezier a = RandomCubic(rng);
    const Bezier b = RandomCubic(rng);
    ImplicitCubic k;
    ImplicitizeBezier(PowerForm(a), k);
    Polynomial px(3), py(3), p(9);
    MakeBezierPolynomials(b, px, py);
    px.SubtractConstant(a.p0.x);
    py.SubtractConstant(a.p0.y);
    SubstituteIntoImplicit(k, px, py, p);
    EXPECT_LE(p.Degree(), 9);
    for (double t : {0.0, 0.3, 0.6, 1.0}) {
        const Vec2 q = At(b, t);
        const double want = ImplicitValue(k, q.x - a.p0.x, q.y - a.p0.y);
        // The tolerance is relative, plus a small absolute floor for values near zero.
        EXPECT_NEAR(p.Evaluate(t), want, 1e-9 * std::fabs(want) + 1e-6);
    }
}

// A point on A at parameter u is a common root of c3 u³ + c2 u² + c1 u - x and the matching y
// cubic. Eliminating the 6 × 6 Sylvester matrix of those two cubics must give u back.
TEST(EliminateSylvesterTest, RecoversTheParameterOfAPointOnA) {
    std::mt19937 rng(9);
    for (int trial = 0; trial < 20; ++trial) {
        const Bezier a = RandomCubic(rng);
        const Bezier c = PowerForm(a);
        for (double u : {0.05, 0.4, 0.77}) {
            const Vec2 p = At(a, u);
            const double x = p.x - a.p0.x, y = p.y - a.p0.y;
            const double rx[4] = {c.p3.x, c.p2.x, c.p1.x, -x};
            const double ry[4] = {c.p3.y, c.p2.y, c.p1.y, -y};
            double m[36] = {};
            for (int s = 0; s < 3; ++s) {
                for (int j = 0; j < 4; ++j) {
                    // The matrix is row-major with 6 columns; row s and row s + 3 hold the x and y
                    // coefficients shifted right by s columns.
                    m[s * 6 + s + j] = rx[j];
                    m[(s + 3) * 6 + s + j] = ry[j];
                }
            }
            EliminateSylvester(m);
            // After elimination, row 4 ends in m44 u + m45 = 0, so u = -m45 / m44.
            EXPECT_NEAR(-m[4 * 6 + 5] / m[4 * 6 + 4], u, 1e-7) << trial;
        }
    }
}

// Parameters on both curves count as half-open [0, 1): a crossing at parameter 0 is reported and
// one at parameter 1 is not.
TEST(IntersectBeziersTest, CrossingAtTheStartOfBIsZeroAndAtItsEndNone) {
    const Bezier a{{0.0, 0.0}, {10.0, 30.0}, {40.0, 30.0}, {50.0, 0.0}};
    const Vec2 on = At(a, 0.5);

    // B starts on A and leaves it; B ends on A.
    const Bezier starts{on, {on.x + 5.0, on.y + 10.0}, {on.x + 10.0, on.y + 20.0}, {on.x + 15.0, on.y + 40.0}};
    const Bezier ends{{on.x - 15.0, on.y + 40.0}, {on.x - 10.0, on.y + 20.0}, {on.x - 5.0, on.y + 10.0}, on};
    const std::vector<CrossingPair> first = Cross(starts, a);
    ASSERT_EQ(first.size(), 1u);
    // The start point must come back as exactly 0, not just near it.
    EXPECT_EQ(first[0].onFirst, 0.0);
    EXPECT_NEAR(first[0].onSecond, 0.5, 1e-9);
    EXPECT_TRUE(Cross(ends, a).empty());

    // A straight B through A's start and A's end: u = 0 counts, u = 1 does not.
    const Bezier throughStart{{-5.0, -5.0}, {0.0, 0.0}, {0.0, 0.0}, {5.0, 5.0}};
    const std::vector<CrossingPair> atStart = Cross(throughStart, a);
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_NEAR(atStart[0].onFirst, 0.5, 1e-9);
    EXPECT_EQ(atStart[0].onSecond, 0.0);
    // This B passes through (50, 0), which is A's end at u = 1.
    const Bezier throughEnd{{45.0, -5.0}, {50.0, 0.0}, {50.0, 0.0}, {55.0, 5.0}};
    EXPECT_TRUE(Cross(throughEnd, a).empty());
}

TEST(IntersectBeziersTest, StraightSegmentsCrossOnce) {
    const Bezier a{{0.0, 0.0}, {10.0, 10.0}, {20.0, 20.0}, {30.0, 30.0}};
    // The control points come in coincident pairs and MakeStraight is applied before use; the two
    // lines meet at (15, 15), halfway along each.
    Bezier b{{0.0, 30.0}, {0.0, 30.0}, {30.0, 0.0}, {30.0, 0.0}};
    Bezier::MakeStraight(b);
    const std::vector<CrossingPair> got = Cross(b, a);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].onFirst, 0.5, 1e-12);
    EXPECT_NEAR(got[0].onSecond, 0.5, 1e-12);
}

TEST(IntersectBeziersTest, CurveAndStraightLineCrossTwice) {
    const Bezier arch{{0.0, 0.0}, {0.0, 40.0}, {40.0, 40.0}, {40.0, 0.0}};  // peak 30 at u = 0.5
    Bezier line{{-10.0, 10.0}, {0.0, 0.0}, {0.0, 0.0}, {50.0, 10.0}};
    Bezier::MakeStraight(line);
    // Both orders are run, so the line is B in one pass and A's implicit side in the other.
    for (const auto& [b, a] : {std::pair{line, arch}, std::pair{arch, line}}) {
        const std::vector<CrossingPair> got = Cross(b, a);
        ASSERT_EQ(got.size(), 2u);
        for (const CrossingPair& c : got) {
            const Vec2 pb = At(b, c.onFirst), pa = At(a, c.onSecond);
            EXPECT_NEAR(pb.x, pa.x, 1e-8);
            EXPECT_NEAR(pb.y, 10.0, 1e-8);
            EXPECT_NEAR(pa.y, 10.0, 1e-8);
        }
    }
}

// A touching contact is a double root, so rounding may leave zero, one or two roots; any that
// remain must sit at the peak.
TEST(IntersectBeziersTest, TangentContactGivesNothingOrTheContactPoint) {
    // The arch peaks at (20, 30) for u = 0.5; the line y = 30 touches it there.
    const Bezier arch{{0.0, 0.0}, {0.0, 40.0}, {40.0, 40.0}, {40.0, 0.0}};
    Bezier line{{-10.0, 30.0}, {0.0, 0.0}, {0.0, 0.0}, {50.0, 30.0}};
    Bezier::MakeStraight(line);
    const std::vector<CrossingPair> got = Cross(line, arch);
    EXPECT_LE(got.size(), 2u);
    for (const CrossingPair& c : got) {
        // The loose tolerances reflect how poorly a double root is placed compared with a clean
        // crossing.
        EXPECT_NEAR(c.onSecond, 0.5, 1e-4);
        EXPECT_NEAR(At(line, c.onFirst).x, 20.0, 1e-2);
    }
}

TEST(IntersectBeziersTest, SmallTopCoefficientsStillCount) {
    // The polynomial's top coefficients here are about a millionth of its
    // largest; dropping them would put the crossing points apart by most of a
    // point.
    const Bezier a{{74.0, 20.0}, {81.0, 26.0}, {16.0, 82.0}, {35.0, 31.0}};
    const Bezier b{{48.0, 18.0}, {99.0, 27.0}, {21.0, 95.0}, {27.0, 5.0}};
    const std::vector<CrossingPair> got = Cross(b, a);
    ASSERT_FALSE(got.empty());
    for (const CrossingPair& c : got) EXPECT_LT(Vec2::Distance(At(b, c.onFirst), At(a, c.onSecond)), 1e-6);
}

TEST(IntersectBeziersTest, OverlappingSegmentsGiveOnlyPointsOnBoth) {
    // B on A's own curve makes the polynomial vanish up to rounding: whatever
    // roots the rounding leaves must still be common points.
    const Bezier a{{0.0, 0.0}, {10.0, 30.0}, {40.0, 30.0}, {50.0, 0.0}};
    Bezier piece = a;
    Bezier::KeepBetween(piece, 0.2, 0.6);
    // Runs A against itself and against the piece of A between 0.2 and 0.6. No count is asserted,
    // only that any crossings found lie on both curves.
    for (const Bezier& b : {a, piece}) {
        for (const CrossingPair& c : Cross(b, a)) {
            EXPECT_LT(Vec2::Distance(At(b, c.onFirst), At(a, c.onSecond)), 1e-6);
        }
    }
}

TEST(IntersectBeziersTest, InputThatIsNotFiniteGivesNoCrossings) {
    const Bezier a{{0.0, 0.0}, {10.0, 30.0}, {40.0, 30.0}, {50.0, 0.0}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A NaN in B's start, an infinity in B's end and a NaN in one of A's control points must each
    // give an empty result.
    EXPECT_TRUE(Cross({{nan, 0.0}, {0.0, 10.0}, {50.0, 10.0}, {50.0, 0.0}}, a).empty());
    EXPECT_TRUE(Cross({{0.0, 10.0}, {0.0, 10.0}, {50.0, 10.0}, {inf, 10.0}}, a).empty());
    const Bezier line{{-10.0, 10.0}, {0.0, 10.0}, {50.0, 10.0}, {60.0, 10.0}};
    EXPECT_TRUE(Cross(line, {{0.0, 0.0}, {nan, 1.0}, {1.0, 1.0}, {2.0, 0.0}}).empty());
}

TEST(IntersectBeziersTest, AgreesWithDenseSubdivision) {
    std::mt19937 rng(21);
    int compared = 0;
    for (int trial = 0; trial < 150; ++trial) {
        const Bezier a = RandomCubic(rng);
        const Bezier b = RandomCubic(rng);
        // With 400 pieces per curve, each trial compares against about 160,000 pairs of pieces.
        const std::vector<PolylineCrossing> dense = DenseCrossings(b, a, 400);
        // Crossings near the ends or at a shallow angle are where polylines and
        // curves may disagree in number; such pairs are left out.
        const bool clear = std::all_of(dense.begin(), dense.end(), [](const PolylineCrossing& c) {
            return c.sine > 0.05 && c.t > 1e-3 && c.t < 1 - 1e-3 && c.u > 1e-3 && c.u < 1 - 1e-3;
        });
        // A whole trial is skipped as soon as one crossing is unclear, because the counts would no
        // longer be comparable.
        if (!clear) continue;
        const std::vector<CrossingPair> got = Cross(b, a);
        // The counts must match exactly, and each polyline crossing must have a reported crossing
        // within 1e-3 on both parameters.
        ASSERT_EQ(got.size(), dense.size()) << "trial " << trial;
        for (const PolylineCrossing& d : dense) {
            const bool matched = std::any_of(got.begin(), got.end(), [&](const CrossingPair& c) {
                return std::fabs(c.onFirst - d.t) < 1e-3 && std::fabs(c.onSecond - d.u) < 1e-3;
            });
            EXPECT_TRUE(matched) << "trial " << trial << " t " << d.t << " u " << d.u;
        }
        // Crossings near a self-crossing of A are conditioned worse than the rest.
        for (const CrossingPair& c : got) {
            EXPECT_LT(Vec2::Distance(At(b, c.onFirst), At(a, c.onSecond)), 1e-3) << "trial " << trial;
        }
        compared += static_cast<int>(dense.size());
    }
    // Keeps the filter above from skipping so many trials that the comparison checks almost
    // nothing.
    EXPECT_GT(compared, 40);
}

}  // namespace
