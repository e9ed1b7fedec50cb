// The spiro spline: segment integration against quadrature, the closed forms
// of short runs, Newton runs on known curves, bad input, and open curves
// against libspiro's for the same knots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

extern "C" {
#include <spiroentrypoints.h>
}

#include "geometry/band_system5.h"
#include "geometry/spiro_placement.h"
#include "geometry/spiro_solve.h"
#include "polyline_distance.h"

namespace {

using polyline_distance::Hausdorff;

constexpr double kPi = std::numbers::pi;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Copies only each point's x and y; every other field keeps what a value-initialized SpiroKnot
// holds, so callers that need types, chords or free parameters set them afterwards.
std::vector<SpiroKnot> MakeKnots(const std::vector<Vec2>& points) {
    std::vector<SpiroKnot> knots(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        knots[i].x = points[i].x;
        knots[i].y = points[i].y;
    }
    return knots;
}

// A point on the circle of the given radius about the origin, angle in radians counter-clockwise
// from +x; radius 5 at angle 0 gives (5, 0).
Vec2 OnCircle(double radius, double angle) {
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

// An open path that turns by up to maxTurn at every knot, with chords of 5 to
// 40 units.
std::vector<SpiroKnot> WanderingKnots(int n, double maxTurn, std::mt19937* rng) {
    std::uniform_real_distribution<double> turn(-maxTurn, maxTurn);
    std::uniform_real_distribution<double> length(5.0, 40.0);
    std::vector<Vec2> points;
    // The first knot is always the origin. Headings accumulate, so a run of same-signed turns lets
    // the path curl back on itself.
    double x = 0.0, y = 0.0, heading = 0.0;
    for (int i = 0; i < n; ++i) {
        // The point is stored before stepping, so n calls give n knots and n - 1 chords.
        points.push_back({x, y});
        heading += turn(*rng);
        const double step = length(*rng);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
    }
    return MakeKnots(points);
}

// The unit spiral's position at arc length u (0 .. 1) by Simpson's rule.
Vec2 SpiralByQuadrature(double k0, double k1, double u) {
    // Simpson's rule needs an even number of intervals.
    const int intervals = 20000;
    const double h = u / intervals;
    double x = 0.0, y = 0.0;
    for (int i = 0; i <= intervals; ++i) {
        // Arc length runs from -0.5, so theta is measured from the segment's midpoint: there the
        // curvature is k0 + k1 s = k0, and over the whole unit length the tangent turns by k0.
        const double s = -0.5 + i * h;
        const double theta = k0 * s + k1 * s * s / 2;
        // Simpson weights 1, 4, 2, 4, ..., 2, 4, 1: odd indices get 4, even interior ones 2.
        const double weight = (i == 0 || i == intervals) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        x += weight * std::cos(theta);
        y += weight * std::sin(theta);
    }
    // With k0 = k1 = 0 and u = 1 the weights sum to 3 * 20000, giving x = 3 * 20000 * (1 / 20000)
    // / 3 = 1 and y = 0, the straight unit chord.
    return {x * h / 3, y * h / 3};
}

// Tangent angle jump and curvature jump at interior knot i of a solved run.
struct Jump {
    double angle;
    double curvature;
};

// A segment's parameters live on its start knot, so knots[i - 1] is the segment ending at knot i
// and knots[i] the one leaving it; i must lie in 1 .. n - 2.
Jump JumpAt(const std::vector<SpiroKnot>& knots, int i) {
    const SpiroKnot& before = knots[i - 1];
    const SpiroKnot& after = knots[i];
    SpiroEnds in, out;
    SpiroSegmentEndAngles(before.k0, before.k1, before.chordLength, before.chordAngle, &in);
    SpiroSegmentEndAngles(after.k0, after.k1, after.chordLength, after.chordAngle, &out);
    // std::remainder wraps the difference into [-pi, pi], so tangents on either side of the ±pi
    // cut do not read as a jump of 2 pi.
    const double angle = std::remainder(out.startAngle - in.endAngle, 2 * kPi);
    return {angle, out.startCurvature - in.endCurvature};
}

// Checks only the solved parameters k0 and k1, not coordinates or chords.
bool ParamsFinite(const std::vector<SpiroKnot>& knots) {
    return std::all_of(knots.begin(), knots.end(),
                       [](const SpiroKnot& k) { return std::isfinite(k.k0) && std::isfinite(k.k1); });
}

// ---------------------------------------------------------------------------
// One segment

struct Bend {
    double k0;
    double k1;
};

// Straight, pure arcs of either sign, a pure curvature ramp and mixed bends, up to k1 = 9.
const Bend kBends[] = {{0, 0}, {1, 0}, {-2.5, 0}, {0, 3}, {1.5, -4}, {6, 2}, {-0.3, 9}};

TEST(SpiroSegment, ChordAndPointsMatchQuadrature) {
    for (const Bend& bend : kBends) {
        SCOPED_TRACE(testing::Message() << "k0 = " << bend.k0 << ", k1 = " << bend.k1);
        const Vec2 chord = IntegrateSpiroChord(bend.k0, bend.k1);
        const Vec2 expected = SpiralByQuadrature(bend.k0, bend.k1, 1.0);
        EXPECT_NEAR(chord.x, expected.x, 1e-12);
        EXPECT_NEAR(chord.y, expected.y, 1e-12);
        const SpiroPoints points = IntegrateSpiroPoints(bend.k0, bend.k1);
        // Exact equality: the last sampled point must be the very chord IntegrateSpiroChord
        // returns.
        EXPECT_EQ(points.back().x, chord.x);
        EXPECT_EQ(points.back().y, chord.y);
        // Sample m lies at arc length (m + 1) / 64, so the start at 0 is not among the samples.
        for (int m : {0, 1, 20, 31, 47, 62}) {
            const Vec2 along = SpiralByQuadrature(bend.k0, bend.k1, (m + 1) / 64.0);
            EXPECT_NEAR(points[m].x, along.x, 1e-12) << "point " << m;
            EXPECT_NEAR(points[m].y, along.y, 1e-12) << "point " << m;
        }
    }
}

TEST(SpiroSegment, ArcEndsAreTheCircleTangentsAndCurvature) {
    const double length = 7.0;
    const double chordAngle = 0.4;
    for (double k0 : {0.5, -2.0, 3.0}) {
        SpiroEnds ends;
        // The returned scale is the plane curvature per unit-spiral curvature, one over the placed
        // arc's length.
        const double scale = SpiroSegmentEndAngles(k0, 0.0, length, chordAngle, &ends);
        // An arc of turning k0 on a chord of the given length has radius
        // length / (2 sin(k0 / 2)).
        const double curvature = 2 * std::sin(k0 / 2) / length;
        // An arc's tangent sits half its turning either side of the chord; k0 = 0.5 on chord angle
        // 0.4 gives 0.15 at the start and 0.65 at the end.
        EXPECT_NEAR(ends.startAngle, chordAngle - k0 / 2, 1e-12);
        EXPECT_NEAR(ends.endAngle, chordAngle + k0 / 2, 1e-12);
        EXPECT_NEAR(ends.startCurvature, curvature, 1e-12);
        EXPECT_NEAR(ends.endCurvature, curvature, 1e-12);
        // For k0 = 0.5 the curvature is 2 sin(0.25) / 7 ≈ 0.0707, so the scale is ≈ 0.1414.
        EXPECT_NEAR(scale, curvature / k0, 1e-12);
    }
}

TEST(SpiroSegment, JacobianMatchesCentralDifferences) {
    // Central differences err by order h squared, about 1e-8 here, well inside the 1e-5 tolerance.
    const double h = 1e-4;
    for (const Bend& bend : kBends) {
        SpiroKnot knot;
        knot.k0 = bend.k0;
        knot.k1 = bend.k1;
        knot.chordLength = 3.0;
        knot.chordAngle = -1.0;
        SpiroEnds ends;
        SpiroEnds derivatives[2];
        // derivatives[0] holds the partials of all four end quantities in k0, derivatives[1] those
        // in k1; the last argument is how many to write.
        SpiroEndJacobian(knot, &ends, derivatives, 2);
        for (int p = 0; p < 2; ++p) {
            SpiroEnds plus, minus;
            const double dk0 = p == 0 ? h : 0.0;
            const double dk1 = p == 1 ? h : 0.0;
            SpiroSegmentEndAngles(bend.k0 + dk0, bend.k1 + dk1, 3.0, -1.0, &plus);
            SpiroSegmentEndAngles(bend.k0 - dk0, bend.k1 - dk1, 3.0, -1.0, &minus);
            SCOPED_TRACE(testing::Message() << "k0 = " << bend.k0 << ", k1 = " << bend.k1 << ", parameter " << p);
            EXPECT_NEAR(derivatives[p].startAngle, (plus.startAngle - minus.startAngle) / (2 * h), 1e-5);
            EXPECT_NEAR(derivatives[p].endAngle, (plus.endAngle - minus.endAngle) / (2 * h), 1e-5);
            EXPECT_NEAR(derivatives[p].startCurvature, (plus.startCurvature - minus.startCurvature) / (2 * h), 1e-5);
            EXPECT_NEAR(derivatives[p].endCurvature, (plus.endCurvature - minus.endCurvature) / (2 * h), 1e-5);
        }
    }
}

TEST(SpiroSegment, OneFreeParameterWritesOneDerivative) {
    SpiroKnot knot;
    knot.k0 = 1.0;
    knot.chordLength = 1.0;
    SpiroEnds ends;
    // The 7s are sentinels: an entry the call does not write still reads 7 afterwards.
    SpiroEnds derivatives[2] = {{7, 7, 7, 7}, {7, 7, 7, 7}};
    SpiroEndJacobian(knot, &ends, derivatives, 1);
    EXPECT_NE(derivatives[0].startAngle, 7.0);
    EXPECT_EQ(derivatives[1].startAngle, 7.0);
    EXPECT_EQ(derivatives[1].endCurvature, 7.0);
}

TEST(SpiroPlacement, PlacedSegmentJoinsItsKnots) {
    const Vec2 start{3.0, -2.0};
    const Vec2 end{-4.0, 5.0};
    for (const Bend& bend : kBends) {
        const SpiroPoints points = IntegrateSpiroPoints(bend.k0, bend.k1);
        SpiroPlacement placement;
        // Placement maps the unit spiral's chord onto the segment from start to end.
        ASSERT_TRUE(PlaceSpiroSegment(points.back(), start, end, &placement));
        const Vec2 placedEnd = SpiroPlanePoint(placement, start, points.back());
        EXPECT_NEAR(placedEnd.x, end.x, 1e-12);
        EXPECT_NEAR(placedEnd.y, end.y, 1e-12);
        const double rho = std::hypot(points.back().x, points.back().y);
        // The placed length is the plane chord over the unit chord; for the straight bend rho = 1
        // and the chord (3, -2) to (-4, 5) gives sqrt(98) ≈ 9.90.
        EXPECT_NEAR(placement.length, std::hypot(end.x - start.x, end.y - start.y) / rho, 1e-12);
    }
}

TEST(SpiroPlacement, FullLoopIsRefused) {
    // A turning of 2 pi with no ramp closes a full circle, so the unit chord all but vanishes and
    // no finite scale reaches a chord of length 1.
    const Vec2 chord = IntegrateSpiroChord(2 * kPi, 0.0);
    SpiroPlacement placement;
    EXPECT_FALSE(PlaceSpiroSegment(chord, {0, 0}, {1, 0}, &placement));
}

// ---------------------------------------------------------------------------
// Short runs: closed forms

TEST(SpiroRun, TwoKnotsAreStraight) {
    for (const Vec2 end : {Vec2{3, 4}, Vec2{0, 0}}) {
        std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, end});
        // Nonzero seeds show that the solve overwrites the parameters rather than keeping them.
        knots[0].k0 = 5.0;
        knots[0].k1 = 5.0;
        EXPECT_EQ(SolveSpiroRun(knots.data(), 2), kSpiroSolvedDirectly);
        EXPECT_EQ(knots[0].k0, 0.0);
        EXPECT_EQ(knots[0].k1, 0.0);
        // For (3, 4) the chord is 5; for the repeated origin it is 0, yet the solve still succeeds
        // directly.
        EXPECT_EQ(knots[0].chordLength, std::hypot(end.x, end.y));
    }
}

TEST(SpiroRun, ThreeCollinearKnotsAreStraight) {
    std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, {1, 1}, {3, 3}});
    EXPECT_EQ(SolveSpiroRun(knots.data(), 3), kSpiroSolvedDirectly);
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(knots[j].k0, 0.0);
        EXPECT_EQ(knots[j].k1, 0.0);
    }
}

struct CircleCase {
    std::vector<double> angles;  // positions of the knots on the circle
};

// Each arc turns by the central angle between its knots: twice the angle its
// chord subtends at a knot on the rest of the circle.
void ExpectArcsOfCircle(const std::vector<double>& angles, double tolerance) {
    // Knots on a circle of radius 5 about the origin.
    std::vector<Vec2> points;
    for (double angle : angles) {
        points.push_back(OnCircle(5.0, angle));
    }
    std::vector<SpiroKnot> knots = MakeKnots(points);
    const int n = static_cast<int>(knots.size());
    const int result = SolveSpiroRun(knots.data(), n);
    // Up to three knots have a closed form; four or more go through Newton.
    EXPECT_EQ(result, n >= 4 ? kSpiroSolvedByNewton : kSpiroSolvedDirectly);
    for (int j = 0; j + 1 < n; ++j) {
        // Angles 0 and 1 give an arc turning exactly 1 radian with constant curvature; clockwise
        // cases give negative differences.
        EXPECT_NEAR(knots[j].k0, angles[j + 1] - angles[j], tolerance) << "segment " << j;
        EXPECT_NEAR(knots[j].k1, 0.0, tolerance) << "segment " << j;
    }
}

TEST(SpiroRun, KnotsOnACircleGiveArcsOfIt) {
    const std::vector<std::vector<double>> cases = {
        {0.0, 1.0, 2.5},                   // three, counter-clockwise
        {2.0, 1.2, -0.5},                  // three, clockwise
        {0.0, 2.9, 3.5},                   // a wide arc and a short one
        {0.0, 0.7, 1.6, 2.0},              // four, uneven
        {-1.0, -0.2, 0.9, 1.5, 2.8, 3.9},  // six
        {0.5, 0.1, -0.6, -1.5},            // four, clockwise
    };
    for (const std::vector<double>& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.size() << " knots from " << angles[0]);
        // Closed forms hold to 1e-12; Newton runs only to the tolerance of their stopping rule.
        ExpectArcsOfCircle(angles, angles.size() < 4 ? 1e-12 : 1e-4);
    }
}

TEST(SpiroRun, SubtendedBendIsLimited) {
    // A third knot between the other two: the subtended angle is all but pi,
    // limited to 3.14 on one side and -3.1415 on the other.
    EXPECT_DOUBLE_EQ(SpiroSubtendedBend({0, 0}, {2, 0}, {1, 1e-300}), 6.28);
    // The 1e-300 offset puts the third knot on the chord for all practical purposes; twice the
    // limits, 2 × 3.14 and 2 × -3.1415, gives 6.28 and -6.283.
    EXPECT_DOUBLE_EQ(SpiroSubtendedBend({0, 0}, {2, 0}, {1, -1e-300}), -6.283);
    // Scale does not matter, even where products of coordinates overflow.
    EXPECT_DOUBLE_EQ(SpiroSubtendedBend({1e300, 0}, {0, 1e300}, {-1e300, 0}), kPi / 2);
}

TEST(SpiroRun, FourKnotsOnALineConvergeAtTheFirstPass) {
    std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, {1, 2}, {2, 4}, {4, 8}});
    // Sets up the chords of the three segments only; the parameters stay as MakeKnots left them.
    InitSpiroChords(knots.data(), 3);
    knots[0].freeParams = 1;
    knots[1].freeParams = 2;
    // End segments get one unknown and interior ones two: 1 + 2 + 1 = 4, the size of the system
    // and the count passed to the solve.
    knots[2].freeParams = 1;
    BandSystem5 system(4);
    const SpiroNewtonResult result = SpiroNewtonSolve(knots.data(), 3, 4, system);
    EXPECT_EQ(result.passes, 1);
    EXPECT_FALSE(result.failed);
    // A straight line already has no jumps, so the first pass measures a residual of exactly zero
    // and stops.
    EXPECT_EQ(result.meanSquaredResidual, 0.0);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(knots[j].k0, 0.0);
        EXPECT_EQ(knots[j].k1, 0.0);
    }
}

TEST(SpiroRun, OneKnotWritesNothing) {
    SpiroKnot knot;
    knot.x = 1.0;
    knot.k0 = 0.25;
    knot.k1 = -0.5;
    knot.chordLength = 9.0;
    knot.freeParams = 2;
    // A single knot has no segment, so nothing in it may change, freeParams included.
    EXPECT_EQ(SolveSpiroRun(&knot, 1), kSpiroSolvedDirectly);
    EXPECT_EQ(knot.k0, 0.25);
    EXPECT_EQ(knot.k1, -0.5);
    EXPECT_EQ(knot.chordLength, 9.0);
    EXPECT_EQ(knot.freeParams, 2);
}

TEST(SpiroRun, NoKnotsFail) {
    SpiroKnot knot;
    // A null array or a count of zero fails even though the other argument is usable.
    EXPECT_EQ(SolveSpiroRun(nullptr, 3), kSpiroSolveFailed);
    EXPECT_EQ(SolveSpiroRun(&knot, 0), kSpiroSolveFailed);
    EXPECT_EQ(SolveSpiroNewtonRun(&knot, 2), kSpiroSolveFailed);
}

// ---------------------------------------------------------------------------
// Longer runs: Newton

// The iteration stops once the sum of the squared jumps falls below
// 1e-10 per unknown; no jump can then exceed the root of that sum.
double JumpBound(int knotCount) {
    // n knots have n - 1 segments, 1 + 2(n - 3) + 1 = 2n - 4 unknowns; for n = 4 the bound is
    // sqrt(4e-10) = 2e-5.
    return std::sqrt((2 * knotCount - 4) * 1e-10);
}

TEST(SpiroRun, SolvedRunsAreSmoothAtEveryKnot) {
    // A fixed seed keeps the random knots the same from run to run.
    std::mt19937 rng(11);
    for (int n : {4, 5, 6, 8, 12, 20, 40}) {
        for (int trial = 0; trial < 4; ++trial) {
            std::vector<SpiroKnot> knots = WanderingKnots(n, 1.0, &rng);
            ASSERT_EQ(SolveSpiroRun(knots.data(), n), kSpiroSolvedByNewton);
            for (int i = 1; i + 1 < n; ++i) {
                const Jump jump = JumpAt(knots, i);
                SCOPED_TRACE(testing::Message() << "n = " << n << ", trial " << trial << ", knot " << i);
                EXPECT_LT(std::fabs(jump.angle), JumpBound(n));
                EXPECT_LT(std::fabs(jump.curvature), JumpBound(n));
            }
        }
    }
}

TEST(SpiroRun, HugeCoordinatesSolveToAFiniteSmoothCurve) {
    std::mt19937 rng(3);
    std::vector<SpiroKnot> knots = WanderingKnots(7, 1.0, &rng);
    for (SpiroKnot& knot : knots) {
        // Scaling by 1e298 keeps chords of up to 40 units near 4e299, below the largest double;
        // negating y mirrors the path and flips every turn.
        knot.x *= 1e298;
        knot.y *= -1e298;
    }
    ASSERT_EQ(SolveSpiroRun(knots.data(), 7), kSpiroSolvedByNewton);
    EXPECT_TRUE(ParamsFinite(knots));
    for (int i = 1; i < 6; ++i) {
        // Only tangent jumps are bounded here.
        EXPECT_LT(std::fabs(JumpAt(knots, i).angle), JumpBound(7)) << "knot " << i;
    }
}

// Knots repeated in a row: the zero-length segments stay straight and the
// others are those of the run without the repeats.
TEST(SpiroRun, RepeatedKnotsAreSolvedThroughTheDistinctOnes) {
    const std::vector<Vec2> distinct = {{0, 0}, {10, 4}, {18, -3}, {30, 2}, {41, 12}, {45, 25}};
    std::vector<SpiroKnot> reference = MakeKnots(distinct);
    ASSERT_EQ(SolveSpiroRun(reference.data(), 6), kSpiroSolvedByNewton);

    // Each list names distinct knots to duplicate; {1, 1} gives knot 1 three copies and a run of 8
    // knots.
    const std::vector<std::vector<int>> repeats = {{0}, {2}, {5}, {1, 1}, {0, 3, 5}, {2, 3}};
    for (const std::vector<int>& repeated : repeats) {
        std::vector<Vec2> points;
        std::vector<int> origin;  // index of each knot in the distinct run
        for (int i = 0; i < 6; ++i) {
            // Copies are one plus how often the index appears in the list.
            const int copies = 1 + static_cast<int>(std::count(repeated.begin(), repeated.end(), i));
            for (int c = 0; c < copies; ++c) {
                points.push_back(distinct[i]);
                origin.push_back(i);
            }
        }
        std::vector<SpiroKnot> knots = MakeKnots(points);
        const int n = static_cast<int>(knots.size());
        SCOPED_TRACE(testing::Message() << n << " knots, first repeat at " << repeated[0]);
        ASSERT_EQ(SolveSpiroRun(knots.data(), n), kSpiroSolvedByNewton);
        for (int j = 0; j + 1 < n; ++j) {
            if (origin[j] == origin[j + 1]) {
                EXPECT_EQ(knots[j].chordLength, 0.0) << "segment " << j;
                EXPECT_EQ(knots[j].k0, 0.0) << "segment " << j;
                EXPECT_EQ(knots[j].k1, 0.0) << "segment " << j;
            } else {
                // Exact equality: dropping the repeats must reproduce the reference run bit for
                // bit.
                EXPECT_EQ(knots[j].k0, reference[origin[j]].k0) << "segment " << j;
                EXPECT_EQ(knots[j].k1, reference[origin[j]].k1) << "segment " << j;
            }
        }
    }
}

TEST(SpiroRun, CoincidentKnotsAreStraight) {
    std::vector<SpiroKnot> knots = MakeKnots({{2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 3}});
    // All five knots coincide, so every chord is zero and the solve takes the direct path.
    EXPECT_EQ(SolveSpiroRun(knots.data(), 5), kSpiroSolvedDirectly);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(knots[j].k0, 0.0);
        EXPECT_EQ(knots[j].k1, 0.0);
    }
    // Four knots that come down to three follow the circle through them.
    knots = MakeKnots({{0, 0}, {1, 1}, {1, 1}, {2, 0}});
    EXPECT_EQ(SolveSpiroRun(knots.data(), 4), kSpiroSolvedDirectly);
    EXPECT_NEAR(knots[0].k0, -kPi / 2, 1e-12);
    EXPECT_NEAR(knots[2].k0, -kPi / 2, 1e-12);
}

struct BadCoordinate {
    const char* name;
    // Index of the knot to spoil; inX chooses between its x and y.
    int knot;
    bool inX;
    double value;
};

// The last row sets knot 3's x to -1.7e308 beside knot 4's 1.7e308, so the chord between them
// overflows to infinity although both coordinates are finite.
const BadCoordinate kBadCoordinates[] = {
    {"NaN first x", 0, true, kNaN},   {"NaN middle y", 2, false, kNaN},
    {"+inf last x", 4, true, kInf},   {"-inf middle x", 1, true, -kInf},
    {"+inf first y", 0, false, kInf}, {"overflowing chord", 3, true, -1.7e308},
};

TEST(SpiroRun, NonFiniteInputFailsAndLeavesFiniteParameters) {
    for (int n : {2, 3, 5}) {
        for (const BadCoordinate& bad : kBadCoordinates) {
            // Rows aimed at a knot past the shortened run are skipped, so the last two rows run
            // only with n = 5.
            if (bad.knot >= n) {
                continue;
            }
            std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, {10, 4}, {18, -3}, {30, 2}, {1.7e308, 12}});
            knots.resize(n);
            (bad.inX ? knots[bad.knot].x : knots[bad.knot].y) = bad.value;
            SCOPED_TRACE(testing::Message() << bad.name << ", " << n << " knots");
            EXPECT_EQ(SolveSpiroRun(knots.data(), n), kSpiroSolveFailed);
            // Even a failed solve must leave every k0 and k1 finite.
            EXPECT_TRUE(ParamsFinite(knots));
        }
    }
}

// A system whose solution is whatever the test says.
class ScriptedSystem : public LinearSystem {
public:
    // A dense n by n matrix stored row by row, with one right-hand entry per row.
    ScriptedSystem(int n, double solution, int answer)
        : n_(n), matrix_(static_cast<size_t>(n) * n), rhs_(n), solution_(solution), answer_(answer) {}
    double& At(int i, int j) override { return matrix_[static_cast<size_t>(i) * n_ + j]; }
    double& Rhs(int i) override { return rhs_[i]; }
    void Clear() override {
        std::fill(matrix_.begin(), matrix_.end(), 0.0);
        std::fill(rhs_.begin(), rhs_.end(), 0.0);
    }
    // Ignores the matrix: every right-hand entry becomes the scripted value and the scripted
    // answer is returned, so each unknown's step is that value.
    int Solve() override {
        std::fill(rhs_.begin(), rhs_.end(), solution_);
        return answer_;
    }

private:
    int n_;
    std::vector<double> matrix_;
    std::vector<double> rhs_;
    double solution_;
    int answer_;
};

struct BadStep {
    const char* name;
    double solution;
    int answer;
};

// A Newton step that is not finite, or a system that cannot be solved, ends
// the solve with the last accepted parameters and reports failure.
TEST(SpiroRun, NewtonStopsOnAStepItCannotTake) {
    // Three non-finite steps reported as solved, and a finite 0.5 step whose solve reports failure
    // with 0.
    const BadStep steps[] = {{"+inf", kInf, 1}, {"-inf", -kInf, 1}, {"NaN", kNaN, 1}, {"singular", 0.5, 0}};
    for (const BadStep& step : steps) {
        std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, {10, 4}, {18, -3}, {30, 2}, {41, 12}});
        InitSpiroChords(knots.data(), 4);
        for (int j = 0; j < 4; ++j) {
            // Four segments carry 1 + 2 + 2 + 1 = 6 unknowns, matching the system size and count.
            knots[j].freeParams = (j == 0 || j == 3) ? 1 : 2;
        }
        ScriptedSystem system(6, step.solution, step.answer);
        const SpiroNewtonResult result = SpiroNewtonSolve(knots.data(), 4, 6, system);
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(result.failed);
        // The bad step comes on the first pass, so the solve stops there.
        EXPECT_EQ(result.passes, 1);
        for (int j = 0; j < 4; ++j) {
            // The parameters keep their values from before the rejected step.
            EXPECT_EQ(knots[j].k0, 0.0);
            EXPECT_EQ(knots[j].k1, 0.0);
        }
    }
}

// ---------------------------------------------------------------------------
// Against libspiro

// Collects libspiro's output as a dense polyline.
struct PolylineContext {
    // Context casts a bezctx pointer back to this struct, which takes base being the first member.
    bezctx base;
    std::vector<Vec2> points;
};

PolylineContext* Context(bezctx* bc) {
    return reinterpret_cast<PolylineContext*>(bc);
}

// libspiro's open-contour flag in the last argument is not needed for sampling.
void PolylineMoveTo(bezctx* bc, double x, double y, int) {
    Context(bc)->points.push_back({x, y});
}

void PolylineLineTo(bezctx* bc, double x, double y) {
    Context(bc)->points.push_back({x, y});
}

// Samples at t = 1/64 .. 1 from the last stored point; t = 0 is skipped because that point is
// already stored.
void PolylineQuadTo(bezctx* bc, double x1, double y1, double x2, double y2) {
    const Vec2 p0 = Context(bc)->points.back();
    for (int i = 1; i <= 64; ++i) {
        const double t = i / 64.0, u = 1 - t;
        Context(bc)->points.push_back({u * u * p0.x + 2 * u * t * x1 + t * t * x2, u * u * p0.y + 2 * u * t * y1 + t * t * y2});
    }
}

void PolylineCurveTo(bezctx* bc, double x1, double y1, double x2, double y2, double x3, double y3) {
    const Vec2 p0 = Context(bc)->points.back();
    for (int i = 1; i <= 64; ++i) {
        const double t = i / 64.0, u = 1 - t;
        // Cubic Bernstein weights; at t = 1 only d is 1, landing on (x3, y3).
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        Context(bc)->points.push_back({a * p0.x + b * x1 + c * x2 + d * x3, a * p0.y + b * y1 + c * y2 + d * y3});
    }
}

// Knot marks carry no geometry, so they are dropped.
void PolylineMarkKnot(bezctx*, int) {}

std::vector<spiro_cp> LibspiroKnots(const std::vector<SpiroKnot>& knots) {
    std::vector<spiro_cp> cps;
    for (const SpiroKnot& knot : knots) {
        // Corners stay corners; every other knot type becomes a G2 knot.
        cps.push_back({knot.x, knot.y, IsSpiroCorner(knot) ? SPIRO_CORNER : SPIRO_G2});
    }
    // The first and last knots are overwritten with the open-contour markers whatever their type,
    // so the vector must not be empty.
    cps.front().ty = SPIRO_OPEN_CONTOUR;
    cps.back().ty = SPIRO_END_OPEN_CONTOUR;
    return cps;
}

std::vector<Vec2> LibspiroPolyline(const std::vector<SpiroKnot>& knots) {
    std::vector<spiro_cp> cps = LibspiroKnots(knots);
    PolylineContext context{{PolylineMoveTo, PolylineLineTo, PolylineQuadTo, PolylineCurveTo, PolylineMarkKnot}, {}};
    // The 0 asks for an open curve; the call returns 1 on success.
    EXPECT_EQ(SpiroCPsToBezier0(cps.data(), static_cast<int>(cps.size()), 0, &context.base), 1);
    return context.points;
}

// Splits an open curve into runs at its corners and solves each.
void SolveOpenCurve(std::vector<SpiroKnot>* knots) {
    // Each run goes from one corner, or the first knot, to the next corner or the last knot; with
    // n = 5 and a corner at 2 the runs are knots 0 .. 2 and 2 .. 4.
    const int n = static_cast<int>(knots->size());
    int first = 0;
    while (first < n - 1) {
        int last = first + 1;
        while (last < n - 1 && !IsSpiroCorner((*knots)[last])) {
            ++last;
        }
        // ASSERT here returns only from this helper; the calling test carries on.
        ASSERT_NE(SolveSpiroRun(knots->data() + first, last - first + 1), kSpiroSolveFailed);
        // The corner ends one run and starts the next, so it is shared.
        first = last;
    }
}

std::vector<Vec2> SolvedPolyline(const std::vector<SpiroKnot>& knots) {
    // Starts with the first knot; the samples of each segment start past its start, so no point is
    // stored twice.
    std::vector<Vec2> points{{knots[0].x, knots[0].y}};
    for (size_t j = 0; j + 1 < knots.size(); ++j) {
        const Vec2 start{knots[j].x, knots[j].y};
        const SpiroPoints unit = IntegrateSpiroPoints(knots[j].k0, knots[j].k1);
        SpiroPlacement placement;
        // Each segment's unit spiral is scaled and turned onto the chord between its two knots.
        EXPECT_TRUE(PlaceSpiroSegment(unit.back(), start, {knots[j + 1].x, knots[j + 1].y}, &placement));
        for (const Vec2& p : unit) {
            points.push_back(SpiroPlanePoint(placement, start, p));
        }
    }
    return points;
}

// Open curves of smooth knots with some corners. libspiro writes its curve as
// cubics that stay within a fraction of a percent of the spiral; its
// parameters must agree closely.
TEST(SpiroLibspiro, OpenCurvesMatch) {
    std::mt19937 rng(2024);
    // Each interior knot becomes a corner with probability 0.25; trial 0 keeps every knot smooth.
    std::bernoulli_distribution corner(0.25);
    for (int n : {2, 3, 4, 5, 7, 10, 14}) {
        for (int trial = 0; trial < 4; ++trial) {
            std::vector<SpiroKnot> knots = WanderingKnots(n, 0.5, &rng);
            for (int i = 1; i + 1 < n; ++i) {
                knots[i].type = (trial > 0 && corner(rng)) ? kSpiroCorner : kSpiroSmooth;
            }
            SCOPED_TRACE(testing::Message() << "n = " << n << ", trial " << trial);
            SolveOpenCurve(&knots);

            std::vector<spiro_cp> cps = LibspiroKnots(knots);
            // run_spiro returns one segment per knot, whose ks[0] and ks[1] are compared with k0
            // and k1 and which free_spiro releases.
            spiro_seg* segments = run_spiro(cps.data(), n);
            ASSERT_NE(segments, nullptr);
            for (int j = 0; j + 1 < n; ++j) {
                EXPECT_NEAR(knots[j].k0, segments[j].ks[0], 2e-3) << "segment " << j;
                EXPECT_NEAR(knots[j].k1, segments[j].ks[1], 2e-3) << "segment " << j;
            }
            free_spiro(segments);

            // The Hausdorff bound is 1 percent of the shortest chord; with two knots that is the
            // single chord.
            double shortest = std::numeric_limits<double>::max();
            for (int j = 0; j + 1 < n; ++j) {
                shortest = std::min(shortest, knots[j].chordLength);
            }
            EXPECT_LT(Hausdorff(SolvedPolyline(knots), LibspiroPolyline(knots)), 0.01 * shortest);
        }
    }
}

}  // namespace
