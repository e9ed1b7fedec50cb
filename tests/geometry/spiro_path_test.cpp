// Spiro curves written into path art: segments as cubics against the spiral by
// quadrature, the path sink, open and closed curves with their knot maps (also
// against libspiro's curves), bad input and host failures, and points
// evaluated on solved segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <spiroentrypoints.h>
}

#include "geometry/spiro_path.h"
#include "geometry/spiro_path_render.h"
#include "geometry/spiro_solve.h"
#include "path_geometry_fixture.h"
#include "polyline_distance.h"

namespace geometry_tests {
namespace {

using polyline_distance::Hausdorff;

// Checks how solved Spiro curves are turned into cubic Bézier output, measuring it against a
// spiral integrated independently by Simpson's rule and against libspiro's own Bézier output.
// Single segments go through SpiroSegmentToCubics into a Recording sink that keeps every cubic and
// knot callback. Whole knot lists go through SpiroToPath into host path art from the
// HostGeometryTest fixture, together with a map from knots to anchors whose invariants
// ExpectMapHoldsKnots checks. Bad coordinates, overflowing chords and injected host call failures
// must return a code while the path and the map stay unchanged or still agree with each other.
// SpiroSegmentPoint and SpiroPointAt are then checked point by point against the same spiral.
constexpr double kPi = std::numbers::pi;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Oracles

// The point at fraction u of the spiral (k0, k1) laid from start to end, by
// Simpson's rule over its tangent angle.
Vec2 SpiralPoint(double k0, double k1, Vec2 start, Vec2 end, double u) {
    // Integrates the spiral of unit arc length with tangent angle theta(s) = k0*s + k1*s*s/2, from
    // s = -0.5 up to s = to - 0.5. Because s is centred, the tangent at the arc's midpoint is zero
    // and k0 is the total turn between the two ends. With to = 0, h is 0 and the result is the
    // origin.
    auto unit = [k0, k1](double to) {
        const int intervals = 2000;
        const double h = to / intervals;
        double x = 0.0, y = 0.0;
        for (int i = 0; i <= intervals; ++i) {
            // Shifting by 0.5 makes u = 0.5 the midpoint of the arc, so k1 bends the two halves in
            // opposite directions around it.
            const double s = i * h - 0.5;
            const double theta = k0 * s + k1 * s * s / 2;
            // Simpson weights 1, 4, 2, 4, ..., 4, 1. The interval count must be even so the
            // pattern ends on a 4 before the final 1, which 2000 satisfies.
            const double w = (i == 0 || i == intervals) ? 1 : (i % 2 == 1 ? 4 : 2);
            x += w * std::cos(theta);
            y += w * std::sin(theta);
        }
        return Vec2{x * h / 3, y * h / 3};
    };
    // The whole unit curve's chord decides the similarity transform. For k0 = k1 = 0 the chord is
    // (1, 0), and for start (3, -2), end (-14, 25) the scale is hypot(-17, 27), about 31.9, and
    // the rotation is atan2(27, -17).
    const Vec2 chord = unit(1.0);
    const Vec2 at = unit(u);
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double scale = std::hypot(dx, dy) / std::hypot(chord.x, chord.y);
    const double rotation = std::atan2(dy, dx) - std::atan2(chord.y, chord.x);
    const double c = scale * std::cos(rotation), s = scale * std::sin(rotation);
    // Rotates the partial integral by the rotation, scales it, then translates it to start, so u =
    // 0 gives start and u = 1 gives end up to rounding.
    return {start.x + c * at.x - s * at.y, start.y + s * at.x + c * at.y};
}

// 257 reference points at u = i/256, both ends included, for the Hausdorff comparisons.
std::vector<Vec2> SpiralPolyline(double k0, double k1, Vec2 start, Vec2 end) {
    std::vector<Vec2> points;
    for (int i = 0; i <= 256; ++i) {
        points.push_back(SpiralPoint(k0, k1, start, end, i / 256.0));
    }
    return points;
}

// Samples t = 1/32 to 1 but skips t = 0, so cubics that share an endpoint do not add it twice.
// Callers seed the list with the curve's first point.
void AppendCubicSamples(const Bezier& b, std::vector<Vec2>* points) {
    for (int i = 1; i <= 32; ++i) {
        Vec2 p;
        Bezier::PointAt(b, i / 32.0, p);
        points->push_back(p);
    }
}

// Cross product of the unit directions in -> joint and joint -> out: 0 when the
// handles are collinear through the joint.
double Kink(Vec2 in, Vec2 joint, Vec2 out) {
    // The result is the sine of the turn from the first direction to the second, signed by its
    // side, so it compares to 0 regardless of handle lengths.
    const double ax = joint.x - in.x, ay = joint.y - in.y;
    const double bx = out.x - joint.x, by = out.y - joint.y;
    return (ax * by - ay * bx) / (std::hypot(ax, ay) * std::hypot(bx, by));
}

Vec2 P(const HostPoint& p) { return {p.x, p.y}; }

// ---------------------------------------------------------------------------
// Knots

std::vector<SpiroKnot> MakeKnots(const std::vector<Vec2>& points, const std::string& types = "") {
    // 'v' at a position makes that knot a corner. Any other character, or a position beyond the
    // string, makes it smooth, so the default "" gives an all-smooth curve.
    std::vector<SpiroKnot> knots(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        knots[i].x = points[i].x;
        knots[i].y = points[i].y;
        knots[i].type = (i < types.size() && types[i] == 'v') ? kSpiroCorner : kSpiroSmooth;
    }
    return knots;
}

Vec2 OnCircle(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

// An open path turning by up to maxTurn at every knot, chords of 5 to 40.
std::vector<Vec2> WanderingPoints(int n, double maxTurn, std::mt19937* rng) {
    // The heading accumulates, so each knot bends the walk by at most maxTurn. The first point is
    // the origin and the rest depend only on the generator's state.
    std::uniform_real_distribution<double> turn(-maxTurn, maxTurn);
    std::uniform_real_distribution<double> length(5.0, 40.0);
    std::vector<Vec2> points;
    double x = 0.0, y = 0.0, heading = 0.0;
    for (int i = 0; i < n; ++i) {
        points.push_back({x, y});
        heading += turn(*rng);
        const double step = length(*rng);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
    }
    return points;
}

// ---------------------------------------------------------------------------
// A sink that records what the renderer gives it.

struct Recording {
    std::vector<Bezier> cubics;  // lines recorded as cubics with handles on their ends
    // Endpoint of the previous call, used as p0 of the next recorded cubic or line.
    Vec2 last{0, 0};
    // Number of knot callbacks received.
    int knots = 0;
};

// Valid only for sinks built by RecordingSink and only while their Recording lives, since context
// holds a raw pointer to it.
Recording& Record(SpiroPathSink& sink) { return *static_cast<Recording*>(sink.context); }

// Seeding last with start gives the first cubic the right p0 even when the writer never calls
// begin. A NaN start exposes a writer that does not call begin.
SpiroPathSink RecordingSink(Recording* recording, Vec2 start) {
    SpiroPathSink sink;
    sink.context = recording;
    recording->last = start;
    sink.begin = [](SpiroPathSink& s, double x, double y) { Record(s).last = {x, y}; };
    sink.line = [](SpiroPathSink& s, double x, double y) {
        Recording& r = Record(s);
        r.cubics.push_back({r.last, r.last, {x, y}, {x, y}});
        r.last = {x, y};
    };
    // Segments must come out only as cubics or lines, so any quadratic fails the test.
    sink.quadratic = [](SpiroPathSink&, double, double, double, double) { FAIL() << "no quadratic expected"; };
    sink.cubic = [](SpiroPathSink& s, double x1, double y1, double x2, double y2, double x3, double y3) {
        Recording& r = Record(s);
        r.cubics.push_back({r.last, {x1, y1}, {x2, y2}, {x3, y3}});
        r.last = {x3, y3};
    };
    sink.knot = [](SpiroPathSink& s) { ++Record(s).knots; };
    return sink;
}

// ---------------------------------------------------------------------------
// One segment as cubics

struct Bend {
    // Same spiral parameters as SpiralPoint: k0 is the total tangent turn across the segment and
    // k1 its asymmetry. cubics is the count SpiroSegmentToCubics is expected to write.
    double k0;
    double k1;
    int cubics;
};

// A cubic whose handles are a third of its arc long strays from an arc of one
// radian by 0.27 % of the radius; the spiral's cubics turn by little more.
constexpr double kArcTolerance = 4e-3;

// The bends run from nearly straight to close to a full turn. For example, k0 = kPi turns the
// tangent by half a circle and is expected as 4 cubics, while k0 = 0.3 fits in one.
const Bend kBends[] = {
    {0.3, 0.0, 1},  {-1.0, 0.0, 1}, {0.5, 1.0, 1},  {1.2, 0.0, 2},  {-2.5, 0.8, 3},
    {3.0, -4.0, 5}, {kPi, 0.0, 4},  {6.0, 0.0, 6},  {0.0, 6.0, 3},  {-5.5, 9.0, 10},
};

TEST(SpiroSegmentCubics, FollowTheSpiralWithSmoothJoints) {
    // An arbitrary chord, so the writer's scaling and rotation are exercised rather than the unit
    // case.
    const Vec2 start{3, -2}, end{-14, 25};
    for (const Bend& bend : kBends) {
        SCOPED_TRACE(testing::Message() << "k0 " << bend.k0 << ", k1 " << bend.k1);
        Recording recording;
        SpiroPathSink sink = RecordingSink(&recording, start);
        SpiroSegmentToCubics(bend.k0, bend.k1, start, end, sink);
        // A sink error or a wrong cubic count makes the geometric checks below meaningless for
        // this bend, so it stops here.
        ASSERT_EQ(sink.error, 0);
        ASSERT_EQ(static_cast<int>(recording.cubics.size()), bend.cubics);
        // The last endpoint must equal end exactly, not just nearly.
        EXPECT_EQ(recording.cubics.back().p3.x, end.x);
        EXPECT_EQ(recording.cubics.back().p3.y, end.y);

        // Starts with start because AppendCubicSamples leaves out t = 0 of every cubic.
        std::vector<Vec2> written{start};
        for (size_t i = 0; i < recording.cubics.size(); ++i) {
            const Bezier& b = recording.cubics[i];
            AppendCubicSamples(b, &written);
            if (i + 1 < recording.cubics.size()) {
                // Each joint must be G1: the incoming handle, the joint and the next outgoing
                // handle lie on one line.
                EXPECT_NEAR(Kink(b.p2, b.p3, recording.cubics[i + 1].p1), 0.0, 1e-9) << "joint " << i;
            }
        }
        const std::vector<Vec2> spiral = SpiralPolyline(bend.k0, bend.k1, start, end);
        // The polyline length approximates the arc length, so the allowed error scales with the
        // arc covered by one cubic.
        double length = 0.0;
        for (size_t i = 1; i < spiral.size(); ++i) {
            length += std::hypot(spiral[i].x - spiral[i - 1].x, spiral[i].y - spiral[i - 1].y);
        }
        // Each cubic spans about a radius of the spiral's curve.
        EXPECT_LT(Hausdorff(written, spiral), kArcTolerance * length / bend.cubics);
    }
}

TEST(SpiroSegmentCubics, DegenerateSegments) {
    const Vec2 start{1, 1}, end{5, 4};
    struct Case {
        const char* name;
        double k0, k1;
        Vec2 to;
        int cubics;
    };
    // Nearly straight, full loops and huge k1 must all still write finite pieces of nonzero
    // length. A huge k1 is capped at kSpiroMaxCubicsPerSegment.
    const Case cases[] = {
        {"coincident ends write nothing", 2.0, 1.0, start, 0},
        {"straight is a line", 1e-9, 0.0, end, 1},
        {"a full loop is a line", 2 * kPi, 0.0, end, 1},
        {"huge k1 is at most 64 cubics", 0.5, 1e7, end, kSpiroMaxCubicsPerSegment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording recording;
        SpiroPathSink sink = RecordingSink(&recording, start);
        SpiroSegmentToCubics(c.k0, c.k1, start, c.to, sink);
        EXPECT_EQ(sink.error, 0);
        ASSERT_EQ(static_cast<int>(recording.cubics.size()), c.cubics);
        // from tracks the previous endpoint, so a cubic that ends where it began is caught.
        Vec2 from = start;
        for (const Bezier& b : recording.cubics) {
            for (const Vec2& p : {b.p1, b.p2, b.p3}) {
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            }
            EXPECT_FALSE(b.p3.x == from.x && b.p3.y == from.y) << "a piece of no length";
            from = b.p3;
        }
    }
}

TEST(SpiroSegmentCubics, ParameterNotFiniteFailsTheSink) {
    // Both NaN and infinity must set kErrSpiroCoordinate before anything reaches the sink.
    for (double bad : {kNaN, kInf}) {
        Recording recording;
        SpiroPathSink sink = RecordingSink(&recording, {0, 0});
        SpiroSegmentToCubics(bad, 0.0, {0, 0}, {1, 0}, sink);
        EXPECT_EQ(sink.error, kErrSpiroCoordinate);
        EXPECT_TRUE(recording.cubics.empty());
    }
}

TEST(SpiroRunRendering, RendersTheAskedSegmentsOfASolvedRun) {
    // Five smooth knots on a radius-10 circle. The arguments 2 and 4 ask for only the segments
    // from knot 2 to knot 4, which gives two knot callbacks.
    std::vector<SpiroKnot> knots =
        MakeKnots({OnCircle(10, 0.0), OnCircle(10, 0.5), OnCircle(10, 1.1), OnCircle(10, 1.4), OnCircle(10, 2.0)});
    Recording recording;
    // The NaN start means front().p0 matches knots[2] only if rendering begins at knot 2 through
    // begin.
    SpiroPathSink sink = RecordingSink(&recording, {kNaN, kNaN});
    EXPECT_EQ(SolveAndRenderSpiroRun(knots.data(), 5, 2, 4, sink), kSpiroSolvedByNewton);
    EXPECT_EQ(recording.knots, 2);
    ASSERT_FALSE(recording.cubics.empty());
    EXPECT_EQ(recording.cubics.front().p0.x, knots[2].x);
    EXPECT_EQ(recording.cubics.back().p3.y, knots[4].y);
    for (const Bezier& b : recording.cubics) {
        // Smooth knots on a circle solve to that circle, so every cubic endpoint stays within 1e-3
        // of radius 10.
        EXPECT_NEAR(std::hypot(b.p3.x, b.p3.y), 10.0, 1e-3);
    }

    // A NaN coordinate makes the solve fail, and a failed solve must write no cubics and note no
    // knots.
    knots[3].x = kNaN;
    Recording nothing;
    SpiroPathSink failing = RecordingSink(&nothing, {0, 0});
    EXPECT_EQ(SolveAndRenderSpiroRun(knots.data(), 5, 0, 4, failing), kSpiroSolveFailed);
    EXPECT_TRUE(nothing.cubics.empty());
    EXPECT_EQ(nothing.knots, 0);
}

// ---------------------------------------------------------------------------
// Path output

class SpiroPathTest : public HostGeometryTest {
protected:
    // Given anchors let a test check that SpiroToPath replaces what the path held before.
    HostArt NewPath(bool closed = false, host::AnchorList anchors = {}) {
        return MakePath(LayerGroup(0), std::move(anchors), closed);
    }

    // Writes the knots into the path; map gets one spare entry beyond those
    // SpiroToPath may write, which must stay untouched.
    HostErr Write(HostArt path, std::vector<SpiroKnot>& knots, std::vector<int16_t>* map) {
        // One entry per knot, one more for a closed curve's return to knot 0, plus a spare. For
        // example, 4 closed knots allocate 6 entries and hand back 5 after the spare is popped.
        const bool closed = Model(path).Path()->closed;
        map->assign(knots.size() + (closed ? 1 : 0) + 1, kSentinel);
        const HostErr err = SpiroToPath(path, knots.data(), map->data(), static_cast<int32_t>(knots.size()));
        EXPECT_EQ(map->back(), kSentinel) << "written past the map";
        map->pop_back();
        return err;
    }

    // Every knot lies on the anchor its map entry names; entries never go back
    // (except to anchor 0, for the knots of a closed curve that return to
    // knot 0); an anchor is a corner exactly when it holds a corner knot.
    void ExpectMapHoldsKnots(HostArt path, const std::vector<SpiroKnot>& knots, const std::vector<int16_t>& map) {
        const auto& anchors = Anchors(path);
        std::vector<int> corner(anchors.size(), 0);
        for (size_t i = 0; i < map.size(); ++i) {
            // The modulo makes the closing entry of a closed curve check knot 0 again.
            const SpiroKnot& knot = knots[i % knots.size()];
            ASSERT_GE(map[i], 0) << "knot " << i;
            ASSERT_LT(map[i], static_cast<int>(anchors.size())) << "knot " << i;
            EXPECT_EQ(anchors[map[i]].point.x, knot.x) << "knot " << i;
            EXPECT_EQ(anchors[map[i]].point.y, knot.y) << "knot " << i;
            // Anchor 0 is exempt from the ordering check because a closed curve's last entries may
            // return to it.
            if (i > 0 && map[i] != 0) {
                EXPECT_GE(map[i], map[i - 1]) << "knot " << i;
            }
            // An anchor's expected corner flag is set if any knot mapped onto it is a corner.
            if (IsSpiroCorner(knot)) corner[map[i]] = 1;
        }
        for (size_t a = 0; a < anchors.size(); ++a) {
            EXPECT_EQ(anchors[a].corner, corner[a]) << "anchor " << a;
        }
    }

    // The written curve: samples of its cubics, around to anchor 0 when closed.
    std::vector<Vec2> WrittenPolyline(HostArt path) {
        // A closed path gets one more pair, from the last anchor back to anchor 0 through i %
        // anchors.size(), so the closing cubic is sampled too.
        const auto& anchors = Anchors(path);
        std::vector<Vec2> points{P(anchors[0].point)};
        const size_t count = anchors.size() + (Model(path).Path()->closed ? 1 : 0);
        for (size_t i = 1; i < count; ++i) {
            const host::Anchor& a = anchors[i - 1];
            const host::Anchor& b = anchors[i % anchors.size()];
            AppendCubicSamples({P(a.point), P(a.out), P(b.in), P(b.point)}, &points);
        }
        return points;
    }

    // Marker for map entries that the code under test must leave unwritten.
    static constexpr int16_t kSentinel = 0x5A5A;
};

TEST_F(SpiroPathTest, TwoSmoothKnotsMakeAStraightPath) {
    // The three pre-existing corner anchors must be replaced, not appended to.
    const HostArt path = NewPath(false, {Corner(7, 7), Corner(8, 8), Corner(9, 9)});
    std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, {10, 5}});
    std::vector<int16_t> map;
    ASSERT_EQ(Write(path, knots, &map), 0);
    const auto& a = Anchors(path);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(map, (std::vector<int16_t>{0, 1}));
    // A straight segment keeps its handles on its anchors: the out-handle of anchor 0 at x 0 and
    // the in-handle of anchor 1 at x 10.
    EXPECT_EQ(P(a[0].out).x, 0.0);
    EXPECT_EQ(P(a[1].in).x, 10.0);
    ExpectMapHoldsKnots(path, knots, map);
}

TEST_F(SpiroPathTest, ThreeKnotsFollowTheirCircle) {
    struct Case {
        double a0, a1, a2;
        int anchors;  // 1 + the cubics of both arcs
    };
    // Arcs of 0.8 and 0.95 radians (one cubic each), then 2.5 and 3.3 (3 and 4).
    const Case cases[] = {{0.0, 0.8, 1.75, 3}, {0.0, 2.5, 5.8, 8}};
    // Three smooth knots on one circle solve to that circle. For example, arcs of 0.8 and 0.95
    // radians take one cubic each, giving 1 + 1 + 1 = 3 anchors.
    for (const Case& c : cases) {
        const HostArt path = NewPath();
        std::vector<SpiroKnot> knots = MakeKnots({OnCircle(20, c.a0), OnCircle(20, c.a1), OnCircle(20, c.a2)});
        std::vector<int16_t> map;
        ASSERT_EQ(Write(path, knots, &map), 0);
        ASSERT_EQ(static_cast<int>(Anchors(path).size()), c.anchors);
        ExpectMapHoldsKnots(path, knots, map);
        for (const Vec2& p : WrittenPolyline(path)) {
            // kArcTolerance * 20 allows every sample a radial error of 0.08.
            EXPECT_NEAR(std::hypot(p.x, p.y), 20.0, kArcTolerance * 20.0);
        }
    }
}

TEST_F(SpiroPathTest, CornerSplitsTheCurveIntoRuns) {
    const HostArt path = NewPath();
    // The five points are two copies of the same three-point arc shifted by 20, joined at corner
    // knot 2.
    std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, {10, 8}, {20, 0}, {30, 8}, {40, 0}}, "ccvcc");
    std::vector<int16_t> map;
    ASSERT_EQ(Write(path, knots, &map), 0);
    ExpectMapHoldsKnots(path, knots, map);
    const auto& a = Anchors(path);
    // Each run of three knots is an arc: the tangent turns at the corner.
    const host::Anchor& corner = a[map[2]];
    // Requires a sine of turn above 0.2, about 11.5 degrees, between the corner's in-handle and
    // out-handle directions.
    EXPECT_GT(std::fabs(Kink(P(corner.in), P(corner.point), P(corner.out))), 0.2);
    // The second run mirrors the first.
    EXPECT_EQ(map[4] - map[2], map[2] - map[0]);
}

// A knot equal to the one before it shares its anchor; the map keeps one entry
// per knot and the knots after it keep their own anchors and corner flags.
TEST_F(SpiroPathTest, RepeatedKnotsShareAnchors) {
    const std::vector<Vec2> distinct = {{0, 0}, {10, 4}, {18, -3}, {30, 2}, {41, 12}};
    struct Case {
        const char* name;
        std::vector<int> order;  // indices into distinct
        // One type character per entry of order, with 'v' marking a corner.
        std::string types;
    };
    const Case cases[] = {
        {"first repeated", {0, 0, 1, 2, 3, 4}, ""},
        {"middle repeated", {0, 1, 2, 2, 3, 4}, ""},
        {"last repeated", {0, 1, 2, 3, 4, 4}, ""},
        {"three in a row", {0, 1, 1, 1, 2, 3, 4}, ""},
        {"corner after a repeat", {0, 1, 1, 2, 3, 4}, "cccvcc"},
        {"repeated corner", {0, 1, 2, 2, 3, 4}, "ccvvcc"},
        {"corner on the repeat", {0, 1, 1, 2, 3, 4}, "ccvccc"},
        {"every knot twice", {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, "cccccvcccc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> points;
        for (int i : c.order) points.push_back(distinct[i]);
        std::vector<SpiroKnot> knots = MakeKnots(points, c.types);
        const HostArt path = NewPath();
        std::vector<int16_t> map;
        ASSERT_EQ(Write(path, knots, &map), 0);
        // An open curve has no closing entry, so repeats must not drop or add entries.
        ASSERT_EQ(map.size(), knots.size());
        ExpectMapHoldsKnots(path, knots, map);
        // Neighbouring knots share an anchor exactly when they are the same distinct point.
        for (size_t i = 1; i < c.order.size(); ++i) {
            EXPECT_EQ(map[i] == map[i - 1], c.order[i] == c.order[i - 1]) << "knot " << i;
        }
    }
}

TEST_F(SpiroPathTest, RepeatedKnotsWriteTheSameCurve) {
    std::vector<SpiroKnot> plain = MakeKnots({{0, 0}, {10, 4}, {18, -3}, {30, 2}, {41, 12}});
    std::vector<SpiroKnot> repeated = MakeKnots({{0, 0}, {10, 4}, {10, 4}, {18, -3}, {30, 2}, {41, 12}, {41, 12}});
    const HostArt a = NewPath();
    const HostArt b = NewPath();
    std::vector<int16_t> mapA, mapB;
    ASSERT_EQ(Write(a, plain, &mapA), 0);
    ASSERT_EQ(Write(b, repeated, &mapB), 0);
    // Dropping the repeats must leave the anchor list identical in count, positions and handles.
    ASSERT_EQ(Anchors(a).size(), Anchors(b).size());
    for (size_t i = 0; i < Anchors(a).size(); ++i) {
        EXPECT_EQ(Anchors(a)[i].point.x, Anchors(b)[i].point.x);
        EXPECT_EQ(Anchors(a)[i].out.y, Anchors(b)[i].out.y);
    }
}

// libspiro's curve for the same knots: open curves with corners, closed curves
// smooth or with corners.
struct PolylineContext {
    // base must stay the first member, because Context casts the bezctx pointer libspiro hands
    // back into the enclosing PolylineContext.
    bezctx base;
    std::vector<Vec2> points;
};

PolylineContext* Context(bezctx* bc) { return reinterpret_cast<PolylineContext*>(bc); }

std::vector<Vec2> LibspiroPolyline(const std::vector<SpiroKnot>& knots, bool closed) {
    std::vector<spiro_cp> cps;
    // Corner knots become SPIRO_CORNER and all others SPIRO_G2. An open curve then retypes its
    // ends as the open-contour start and end that libspiro expects.
    for (const SpiroKnot& knot : knots) cps.push_back({knot.x, knot.y, IsSpiroCorner(knot) ? SPIRO_CORNER : SPIRO_G2});
    if (!closed) {
        cps.front().ty = SPIRO_OPEN_CONTOUR;
        cps.back().ty = SPIRO_END_OPEN_CONTOUR;
    }
    // The callbacks are ordered as libspiro's bezctx expects: moveto, lineto, quadto, curveto and
    // mark. Moves and lines add their endpoint, and cubics are sampled from the last point.
    PolylineContext context{{[](bezctx* bc, double x, double y, int) { Context(bc)->points.push_back({x, y}); },
                             [](bezctx* bc, double x, double y) { Context(bc)->points.push_back({x, y}); },
                             [](bezctx*, double, double, double, double) { FAIL() << "no quadratic expected"; },
                             [](bezctx* bc, double x1, double y1, double x2, double y2, double x3, double y3) {
                                 std::vector<Vec2>& points = Context(bc)->points;
                                 AppendCubicSamples({points.back(), {x1, y1}, {x2, y2}, {x3, y3}}, &points);
                             },
                             [](bezctx*, int) {}},
                            {}};
    // SpiroCPsToBezier0 returns 1 when it produced a curve.
    EXPECT_EQ(SpiroCPsToBezier0(cps.data(), static_cast<int>(cps.size()), closed ? 1 : 0, &context.base), 1);
    return context.points;
}

// Tolerances scale with the shortest chord, so tight knots are not judged by the spacing of wide
// ones. An open curve skips the chord from its last knot back to its first.
double ShortestChord(const std::vector<SpiroKnot>& knots, bool closed) {
    double shortest = std::numeric_limits<double>::max();
    const size_t n = knots.size();
    for (size_t j = 0; j + (closed ? 0 : 1) < n; ++j) {
        const SpiroKnot& a = knots[j];
        const SpiroKnot& b = knots[(j + 1) % n];
        shortest = std::min(shortest, std::hypot(b.x - a.x, b.y - a.y));
    }
    return shortest;
}

TEST_F(SpiroPathTest, OpenCurvesMatchLibspiro) {
    // A fixed seed keeps the random knot sets the same on every run.
    std::mt19937 rng(7);
    std::bernoulli_distribution corner(0.3);
    for (int n : {2, 3, 4, 6, 9, 13}) {
        for (int trial = 0; trial < 3; ++trial) {
            SCOPED_TRACE(testing::Message() << "n = " << n << ", trial " << trial);
            std::vector<SpiroKnot> knots = MakeKnots(WanderingPoints(n, 0.6, &rng));
            // Trial 0 keeps every interior knot smooth. Later trials make each one a corner with
            // probability 0.3, and the end knots are never changed.
            for (int i = 1; i + 1 < n; ++i) knots[i].type = (trial > 0 && corner(rng)) ? kSpiroCorner : kSpiroSmooth;
            const HostArt path = NewPath();
            std::vector<int16_t> map;
            ASSERT_EQ(Write(path, knots, &map), 0);
            ExpectMapHoldsKnots(path, knots, map);
            // The written curve must lie within 1% of the shortest chord of libspiro's curve.
            EXPECT_LT(Hausdorff(WrittenPolyline(path), LibspiroPolyline(knots, false)),
                      0.01 * ShortestChord(knots, false));
        }
    }
}

// A closed curve on the corners of a convex polygon: smooth, or with corners
// at the given knots.
struct ClosedCase {
    const char* name;
    int n;
    std::string types;
};

// Each type string has one character per knot, with 'v' for a corner. The cases cover corners on
// knot 0, the last knot, several knots and every knot.
const ClosedCase kClosedCases[] = {
    {"smooth square", 4, "cccc"},      {"smooth pentagon", 5, "ccccc"},     {"smooth nine", 9, "ccccccccc"},
    {"corner at knot 0", 5, "vcccc"},  {"corner at knot 3", 6, "cccvcc"},   {"corners at 1 and 4", 6, "cvccvc"},
    {"corner at the last", 5, "ccccv"}, {"corners at 0 and 2", 4, "vcvc"}, {"every knot a corner", 4, "vvvv"},
};

std::vector<Vec2> PolygonPoints(int n) {
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) {
        // The radius wobbles between 24 and 36, and the 0.2 offset keeps knot 0 off the x axis.
        // For example, i = 0 gives radius 30 at angle 0.2.
        const double r = 30.0 + 6.0 * std::sin(2.3 * i);  // not quite a circle
        points.push_back(OnCircle(r, 2 * kPi * i / n + 0.2));
    }
    return points;
}

TEST_F(SpiroPathTest, ClosedCurvesStartAtKnotZeroAndMatchLibspiro) {
    for (const ClosedCase& c : kClosedCases) {
        SCOPED_TRACE(c.name);
        std::vector<SpiroKnot> knots = MakeKnots(PolygonPoints(c.n), c.types);
        const HostArt path = NewPath(true);
        std::vector<int16_t> map;
        ASSERT_EQ(Write(path, knots, &map), 0);
        // A closed curve has n entries plus the closing one.
        ASSERT_EQ(static_cast<int>(map.size()), c.n + 1);
        ExpectMapHoldsKnots(path, knots, map);
        EXPECT_EQ(map[0], 0);
        EXPECT_EQ(map[c.n], 0) << "the closing knot lies on anchor 0";
        const auto& a = Anchors(path);
        // No anchor repeats anchor 0 at the end, and the curve closes smoothly
        // through anchor 0 unless knot 0 is a corner. (A loop without corners
        // is solved as an open run around it and a bit more, which meets its
        // own start again only nearly: within a few milliradians.)
        EXPECT_FALSE(a.back().point.x == a[0].point.x && a.back().point.y == a[0].point.y);
        if (!IsSpiroCorner(knots[0])) {
            EXPECT_NEAR(Kink(P(a[0].in), P(a[0].point), P(a[0].out)), 0.0, 5e-3);
        }
        // All-smooth loops get 2% of the shortest chord and loops with any corner get 1%.
        const double tolerance = (c.types.find('v') == std::string::npos ? 0.02 : 0.01) * ShortestChord(knots, true);
        EXPECT_LT(Hausdorff(WrittenPolyline(path), LibspiroPolyline(knots, true)), tolerance);
    }
}

TEST_F(SpiroPathTest, SmallClosedCurvesAreCircles) {
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        std::vector<Vec2> points;
        // Two knots make the circle on their distance as diameter.
        for (int i = 0; i < n; ++i) points.push_back(OnCircle(15, 0.4 + 2 * kPi * i / n + 0.3 * i * (n - 2)));
        std::vector<SpiroKnot> knots = MakeKnots(points);
        const HostArt path = NewPath(true);
        std::vector<int16_t> map;
        ASSERT_EQ(Write(path, knots, &map), 0);
        ExpectMapHoldsKnots(path, knots, map);
        EXPECT_EQ(map[n], 0);
        for (const Vec2& p : WrittenPolyline(path)) {
            // Every sample must stay within 0.06 of radius 15.
            EXPECT_NEAR(std::hypot(p.x, p.y), 15.0, kArcTolerance * 15.0);
        }
    }
}

// Knots that repeat across the closing point or in the middle of a loop: the
// entries that named the merged closing anchor name anchor 0.
TEST_F(SpiroPathTest, ClosedCurvesWithRepeatedKnots) {
    // Square of side 20. The cases repeat its corners by index.
    const std::vector<Vec2> square = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    struct Case {
        const char* name;
        std::vector<int> order;
        std::string types;
    };
    const Case cases[] = {
        {"last equals first", {0, 1, 2, 3, 0}, ""},
        {"last equals first, with a corner", {0, 1, 2, 3, 0}, "ccvcc"},
        {"last equals first and is a corner", {0, 1, 2, 3, 0}, "ccccv"},
        {"repeat in the middle", {0, 1, 1, 2, 3}, ""},
        {"repeated corner", {0, 1, 2, 2, 3}, "ccvvc"},
        {"three knots, last equals first", {0, 1, 2, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> points;
        for (int i : c.order) points.push_back(square[i]);
        std::vector<SpiroKnot> knots = MakeKnots(points, c.types);
        const HostArt path = NewPath(true);
        std::vector<int16_t> map;
        ASSERT_EQ(Write(path, knots, &map), 0);
        ExpectMapHoldsKnots(path, knots, map);
        const auto& a = Anchors(path);
        // Merging the closing repeat must not leave a last anchor equal to anchor 0.
        EXPECT_FALSE(a.back().point.x == a[0].point.x && a.back().point.y == a[0].point.y);
    }
}

TEST_F(SpiroPathTest, ClosedCurveOnOnePointKeepsItsAnchor) {
    // Five equal knots must collapse to a single anchor even on a closed path.
    std::vector<SpiroKnot> knots = MakeKnots({{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}});
    const HostArt path = NewPath(true);
    std::vector<int16_t> map;
    ASSERT_EQ(Write(path, knots, &map), 0);
    ASSERT_EQ(Anchors(path).size(), 1u);
    ExpectMapHoldsKnots(path, knots, map);
}

// A closed curve is solved on a copy: nothing around the caller's knots is
// read or written, and the knots keep their solved parameters.
TEST_F(SpiroPathTest, ClosedCurveStaysInsideTheCallersKnots) {
    for (const ClosedCase& c : kClosedCases) {
        SCOPED_TRACE(c.name);
        const int guard = 8;
        // Eight guard records on each side are filled with NaN coordinates. Any read of them would
        // spoil the solve, and any write would be seen as a non-NaN x afterwards.
        std::vector<SpiroKnot> block(c.n + 2 * guard);
        for (SpiroKnot& knot : block) knot = {kNaN, kNaN, kSpiroCorner, 0, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
        const std::vector<SpiroKnot> knots = MakeKnots(PolygonPoints(c.n), c.types);
        std::copy(knots.begin(), knots.end(), block.begin() + guard);
        // n + 1 entries leave room for the closing entry.
        std::vector<int16_t> map(c.n + 1);
        const HostArt path = NewPath(true);
        ASSERT_EQ(SpiroToPath(path, block.data() + guard, map.data(), c.n), 0);
        for (int i = 0; i < static_cast<int>(block.size()); ++i) {
            const bool inside = i >= guard && i < guard + c.n;
            // Only the records holding the caller's knots may have a non-NaN x.
            EXPECT_EQ(std::isnan(block[i].x), !inside) << "record " << i;
            if (inside) {
                // The caller's knots must carry finite solved parameters k0 and k1.
                EXPECT_TRUE(std::isfinite(block[i].k0) && std::isfinite(block[i].k1)) << "record " << i;
            }
        }
    }
}

TEST_F(SpiroPathTest, OneKnotIsOneAnchor) {
    for (bool closed : {false, true}) {
        // A single knot, open or closed, replaces two existing anchors with one. A closed path
        // maps both the knot and its closing entry to anchor 0.
        const HostArt path = NewPath(closed, {Corner(1, 1), Corner(2, 2)});
        std::vector<SpiroKnot> knots = MakeKnots({{5, 6}}, "v");
        std::vector<int16_t> map;
        ASSERT_EQ(Write(path, knots, &map), 0);
        ASSERT_EQ(Anchors(path).size(), 1u);
        EXPECT_EQ(map, std::vector<int16_t>(closed ? 2 : 1, 0));
        ExpectMapHoldsKnots(path, knots, map);
    }
}

TEST_F(SpiroPathTest, MapEntriesStopAtTheLimit) {
    std::vector<Vec2> points;
    // 300 knots, more than kSpiroMaxMapEntries, on a gently waving line with x = 3i.
    for (int i = 0; i < 300; ++i) points.push_back({i * 3.0, 5.0 * std::sin(i * 0.05)});
    std::vector<SpiroKnot> knots = MakeKnots(points);
    const HostArt path = NewPath();
    std::vector<int16_t> map;
    ASSERT_EQ(Write(path, knots, &map), 0);
    for (int i = 0; i < 300; ++i) {
        // Entries below the limit name the anchor that holds their knot. Entries from the limit on
        // are kSpiroNoAnchor rather than left unwritten.
        if (i < kSpiroMaxMapEntries) {
            EXPECT_EQ(Anchors(path)[map[i]].point.x, points[i].x) << "knot " << i;
        } else {
            EXPECT_EQ(map[i], kSpiroNoAnchor) << "knot " << i;
        }
    }
}

// ---------------------------------------------------------------------------
// Bad input and host failures: a clear code, and nothing lost.

TEST_F(SpiroPathTest, BadKnotsLeaveThePathAsItWas) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        bool closed;
        HostErr expected;
    };
    // Non-finite coordinates give kErrSpiroCoordinate. Finite ones whose differences overflow give
    // kErrSpiroSolve: for example, 1.7e308 - (-1.7e308) = 3.4e308 exceeds the largest double and
    // becomes infinite.
    const Case cases[] = {
        {"NaN", {{0, 0}, {kNaN, 1}, {3, 0}}, false, kErrSpiroCoordinate},
        {"infinity, closed", {{0, 0}, {1, kInf}, {3, 0}, {2, -2}}, true, kErrSpiroCoordinate},
        {"one knot at -infinity", {{-kInf, 0}}, false, kErrSpiroCoordinate},
        {"chords that overflow", {{-1.7e308, 0}, {1.7e308, 1}, {1.7e308, 9}, {-1e308, 5}}, false, kErrSpiroSolve},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const host::AnchorList before = {Corner(1, 1), Corner(2, 5)};
        const HostArt path = NewPath(c.closed, before);
        std::vector<SpiroKnot> knots = MakeKnots(c.points);
        std::vector<int16_t> map;
        EXPECT_EQ(Write(path, knots, &map), c.expected);
        // The path keeps both of its old anchors, the second still at y 5, and every map entry
        // must be kSpiroNoAnchor.
        ASSERT_EQ(Anchors(path).size(), before.size());
        EXPECT_EQ(Anchors(path)[1].point.y, 5.0);
        for (int16_t entry : map) {
            EXPECT_EQ(entry, kSpiroNoAnchor);
        }
    }
}

TEST_F(SpiroPathTest, NoKnotsIsAnError) {
    const HostArt path = NewPath();
    int16_t map[1] = {kSentinel};
    // A count of zero is an error whether the knot pointer is null or not, and the map must stay
    // untouched.
    EXPECT_EQ(SpiroToPath(path, nullptr, map, 0), kErrSpiroSolve);
    SpiroKnot knot;
    EXPECT_EQ(SpiroToPath(path, &knot, map, 0), kErrSpiroSolve);
    EXPECT_EQ(map[0], kSentinel);
}

// Each host call in turn fails: SpiroToPath answers the host's code, and the
// map names no anchor for the knots not written.
TEST_F(SpiroPathTest, HostFailuresAreAnswered) {
    const std::vector<SpiroKnot> source = MakeKnots(PolygonPoints(5), "ccvcc");
    for (bool closed : {false, true}) {
        // Each pass sets SetAnchors to fail after callsBefore calls. The loop ends at the first
        // count the write no longer reaches, where it must succeed.
        for (int callsBefore = 0;; ++callsBefore) {
            SCOPED_TRACE(testing::Message() << (closed ? "closed" : "open") << ", failing call " << callsBefore);
            std::vector<SpiroKnot> knots = source;
            const HostArt path = NewPath(closed);
            std::vector<int16_t> map;
            HostErr err;
            int calls;
            {
                // The injection lives only in this scope, so the Anchors read below goes through
                // without failing.
                InjectFailure<&HostPathSuite::SetAnchors> fail(suites::Path, callsBefore);
                err = Write(path, knots, &map);
                calls = fail.Calls();
            }
            if (calls <= callsBefore) {
                EXPECT_EQ(err, 0);
                break;
            }
            EXPECT_EQ(err, kInjectedFailure);
            const auto& anchors = Anchors(path);
            for (size_t i = 0; i < map.size(); ++i) {
                // Entries for knots that were not written are kSpiroNoAnchor. Any other entry must
                // name an existing anchor holding its knot.
                if (map[i] == kSpiroNoAnchor) continue;
                ASSERT_LT(map[i], static_cast<int>(anchors.size()));
                EXPECT_EQ(anchors[map[i]].point.x, knots[i % knots.size()].x) << "knot " << i;
            }
        }
    }
    // GetAnchorCount and GetClosed failures must also come back as the host's code.
    for (int callsBefore : {0, 3}) {
        std::vector<SpiroKnot> knots = source;
        const HostArt path = NewPath();
        std::vector<int16_t> map;
        InjectFailure<&HostPathSuite::GetAnchorCount> fail(suites::Path, callsBefore);
        EXPECT_EQ(Write(path, knots, &map), kInjectedFailure);
    }
    {
        std::vector<SpiroKnot> knots = source;
        std::vector<int16_t> map;
        InjectFailure<&HostPathSuite::GetClosed> fail(suites::Path, 0);
        EXPECT_EQ(Write(NewPath(), knots, &map), kInjectedFailure);
    }
}

// ---------------------------------------------------------------------------
// The path sink's own calls

TEST_F(SpiroPathTest, QuadraticIsWrittenAsTheSameCurve) {
    const HostArt path = NewPath();
    std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, {10, 0}});
    int16_t map[2] = {kSentinel, kSentinel};
    // The sink writes into path with a map of two entries, one per knot.
    SpiroPathSink sink = CreatePathSink(path, knots.data(), 2, map, 2);
    sink.BeginPath(1, 2);
    // A cubic equal to this quadratic needs handles at p0 + 2/3 (c - p0) = (5, 6.67) and p3 + 2/3
    // (c - p3) = (8.67, 5). The check below compares points, not handles.
    sink.AddQuadratic(7, 9, 12, -3);
    ASSERT_EQ(sink.error, 0);
    const auto& a = Anchors(path);
    ASSERT_EQ(a.size(), 2u);
    const Bezier cubic{P(a[0].point), P(a[0].out), P(a[1].in), P(a[1].point)};
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        const double u = 1 - t;
        Vec2 p;
        Bezier::PointAt(cubic, t, p);
        // The quadratic Bernstein form with start (1, 2), control (7, 9) and end (12, -3).
        EXPECT_NEAR(p.x, u * u * 1 + 2 * u * t * 7 + t * t * 12, 1e-12);
        EXPECT_NEAR(p.y, u * u * 2 + 2 * u * t * 9 + t * t * -3, 1e-12);
    }
}

TEST_F(SpiroPathTest, SinkStopsAtTheFirstBadCoordinate) {
    const HostArt path = NewPath();
    std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, {10, 0}, {20, 0}});
    int16_t map[3] = {kSentinel, kSentinel, kSentinel};
    SpiroPathSink sink = CreatePathSink(path, knots.data(), 3, map, 3);
    sink.BeginPath(0, 0);
    // The infinite handle sets the error, after which NoteKnot and AddLine must do nothing.
    sink.AddCubic(1, 1, 2, kInf, 3, 0);
    sink.NoteKnot();
    sink.AddLine(5, 5);
    EXPECT_EQ(sink.error, kErrSpiroCoordinate);
    // Only the anchor from BeginPath remains, and no map entry was written.
    EXPECT_EQ(Anchors(path).size(), 1u);
    EXPECT_EQ(map[1], kSentinel);
    sink.knot = nullptr;
    // With the error cleared the sink writes again, so AddLine adds a second anchor.
    sink.error = 0;
    sink.AddLine(5, 5);
    sink.NoteKnot();  // no knot callback: nothing recorded
    EXPECT_EQ(map[1], kSentinel);
    EXPECT_EQ(Anchors(path).size(), 2u);
}

// ---------------------------------------------------------------------------
// Points on solved segments

TEST(SpiroSegmentPointTest, PointsLieOnTheSpiral) {
    const Vec2 start{-3, 4}, end{22, 9};
    for (const Bend& bend : kBends) {
        SCOPED_TRACE(testing::Message() << "k0 " << bend.k0 << ", k1 " << bend.k1);
        // Both ends must be hit exactly.
        const Vec2 atStart = SpiroSegmentPoint(bend.k0, bend.k1, start, end, 0.0);
        const Vec2 atEnd = SpiroSegmentPoint(bend.k0, bend.k1, start, end, 1.0);
        EXPECT_EQ(atStart.x, start.x);
        EXPECT_EQ(atStart.y, start.y);
        EXPECT_EQ(atEnd.x, end.x);
        EXPECT_EQ(atEnd.y, end.y);
        // Includes t close to both ends and just inside the first and last 1/64.
        for (double t : {0.004, 1.0 / 64, 0.03, 0.25, 0.5, 0.61, 63.0 / 64, 0.999}) {
            const Vec2 p = SpiroSegmentPoint(bend.k0, bend.k1, start, end, t);
            const Vec2 q = SpiralPoint(bend.k0, bend.k1, start, end, t);
            // Allows 1e-5 of the chord, here hypot(25, 5) ≈ 25.5, so about 2.5e-4.
            EXPECT_NEAR(std::hypot(p.x - q.x, p.y - q.y), 0.0, 1e-5 * std::hypot(end.x - start.x, end.y - start.y))
                << "t " << t;
        }
    }
}

TEST(SpiroSegmentPointTest, DegenerateSegmentsGiveFinitePoints) {
    const Vec2 start{1, 1}, end{5, 4};
    struct Case {
        const char* name;
        double k0, k1, t;
        Vec2 expected;
    };
    // A straight segment interpolates the chord: t 0.25 gives (1 + 4*0.25, 1 + 3*0.25) = (2,
    // 1.75). A full loop and non-finite parameters fall back to the chord, giving the midpoint (3,
    // 2.5) at t 0.5. A t outside [0, 1] is clamped to the nearer end, and a NaN t gives start.
    const Case cases[] = {
        {"straight", 0.0, 0.0, 0.25, {2, 1.75}},
        {"full loop on the chord", 2 * kPi, 0.0, 0.5, {3, 2.5}},
        {"parameters not finite", kNaN, 0.0, 0.5, {3, 2.5}},
        {"before the start", 1.0, 0.0, -2.0, start},
        {"past the end", 1.0, 0.0, 7.0, end},
        {"t not a number", 1.0, 0.0, kNaN, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 p = SpiroSegmentPoint(c.k0, c.k1, start, end, c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-12);
        EXPECT_NEAR(p.y, c.expected.y, 1e-12);
    }
    // Coincident ends give the start point whatever the parameters.
    const Vec2 same = SpiroSegmentPoint(3.0, 1.0, start, start, 0.5);
    EXPECT_EQ(same.x, start.x);
}

TEST(SpiroPointAtTest, EvaluatesTheWholeRun) {
    // SpiroPointAt solves the whole run itself before evaluating one segment, so the knots start
    // unsolved.
    std::vector<SpiroKnot> knots =
        MakeKnots({OnCircle(10, 0.0), OnCircle(10, 0.9), OnCircle(10, 2.0), OnCircle(10, 2.6), OnCircle(10, 3.5)});
    for (int segment = 0; segment < 4; ++segment) {
        for (double t : {0.0, 0.3, 0.77, 1.0}) {
            double x = kNaN, y = kNaN;
            EXPECT_EQ(SpiroPointAt(knots.data(), 5, segment, t, &x, &y), kSpiroSolvedByNewton);
            // Smooth knots on a circle solve to it, so every evaluated point lies within 1e-3 of
            // radius 10.
            EXPECT_NEAR(std::hypot(x, y), 10.0, 1e-3) << "segment " << segment << ", t " << t;
        }
    }
}

TEST(SpiroPointAtTest, NoPointForBadArguments) {
    std::vector<SpiroKnot> knots = MakeKnots({{0, 0}, {5, 3}, {9, 0}});
    struct Case {
        const char* name;
        int count;
        int segment;
        double t;
    };
    // Three knots have only segments 0 and 1. One knot has no segment at all, and a NaN t is
    // refused outright.
    const Case cases[] = {
        {"segment before the first", 3, -1, 0.5}, {"segment past the last", 3, 2, 0.5}, {"one knot", 1, 0, 0.5},
        {"t not a number", 3, 0, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double x = 123, y = 456;
        EXPECT_EQ(SpiroPointAt(knots.data(), c.count, c.segment, c.t, &x, &y), kSpiroSolveFailed);
        // A failure must leave the outputs as they were.
        EXPECT_EQ(x, 123);
        EXPECT_EQ(y, 456);
    }
    // An infinite coordinate makes the solve itself fail, even for a valid segment and t.
    knots[1].y = kInf;
    double x = 123, y = 456;
    EXPECT_EQ(SpiroPointAt(knots.data(), 3, 0, 0.5, &x, &y), kSpiroSolveFailed);
    EXPECT_EQ(x, 123);
}

}  // namespace
}  // namespace geometry_tests

