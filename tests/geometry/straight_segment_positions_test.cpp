// A position "segment + t" on a straight segment is the segment's own t, the
// parameter the host reads, wherever the handles lie: on the anchors (a
// polyline), at the thirds, or elsewhere on the chord. What the nearest-point
// search and the crossing of two segments answer reads back at the same point
// through the host's evaluation, its length fraction and a copied stretch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/bezier_intersection.h"
#include "geometry/path_cutter_sub_path.h"
#include "geometry/path_geometry.h"
#include "path_geometry_fixture.h"

namespace geometry_tests {
namespace {

// Where a straight segment's handles lie, as fractions of its chord.
struct HandleForm {
    const char* name;
    double h1, h2;
};
constexpr HandleForm kOnAnchors{"handles on the anchors", 0, 1};
constexpr HandleForm kThirds{"handles at the thirds", 1.0 / 3, 2.0 / 3};
constexpr HandleForm kUneven{"handles at 0.1 and 0.5", 0.1, 0.5};
constexpr HandleForm kForms[] = {kOnAnchors, kThirds, kUneven};

Vec2 Along(const Vec2& a, const Vec2& b, double f) { return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}; }

Bezier Straight(const Vec2& a, const Vec2& b, const HandleForm& form) {
    return {a, Along(a, b, form.h1), Along(a, b, form.h2), b};
}

void ExpectNear(const Vec2& got, const Vec2& want, double tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

TEST(ChordFractionTest, ParameterAndChordFractionNameOnePoint) {
    const Vec2 a{3, -2}, b{35, 22};  // a chord of length 40
    for (const HandleForm& form : kForms) {
        const Bezier segment = Straight(a, b, form);
        for (double s : {0.0, 0.1, 0.25, 0.5, 0.9, 1.0}) {
            const double t = Bezier::ParameterAtChordFraction(segment, s);
            Vec2 p;
            Bezier::PointAt(segment, t, p);
            ExpectNear(p, Along(a, b, s), 1e-12 * 40, std::string(form.name) + " at " + std::to_string(s));
            EXPECT_NEAR(Bezier::ChordFractionAt(segment, t), s, 1e-14) << form.name;
        }
    }
    // Evenly moving handles change nothing, not even in the last bit.
    const Bezier thirds = Straight(a, b, kThirds);
    for (double v : {0.0, 0.123456789, 0.25, 0.7, 1.0}) {
        EXPECT_EQ(Bezier::ParameterAtChordFraction(thirds, v), v);
        EXPECT_EQ(Bezier::ChordFractionAt(thirds, v), v);
    }
    // Handles on the anchors: a quarter of the chord lies at 3 t^2 - 2 t^3 = 1/4.
    EXPECT_NEAR(Bezier::ParameterAtChordFraction(Straight(a, b, kOnAnchors), 0.25), 0.32635182233306964, 1e-15);
}

TEST(ChordFractionTest, HandlesBeyondTheAnchorsAnswerTheFirstParameterThere) {
    // The point runs back before the start, then past the end and back to it.
    const Bezier segment = Straight({0, 0}, {10, 0}, {"beyond", -0.5, 1.5});
    for (double s : {0.05, 0.5, 0.95}) {
        const double t = Bezier::ParameterAtChordFraction(segment, s);
        Vec2 p;
        Bezier::PointAt(segment, t, p);
        EXPECT_NEAR(p.x, 10 * s, 1e-12) << s;
        for (double u = 0; u < t - 1e-9; u += 1e-3) {
            Bezier::PointAt(segment, u, p);
            EXPECT_LT(p.x, 10 * s) << "an earlier parameter reaches " << s;
        }
    }
    EXPECT_EQ(Bezier::ParameterAtChordFraction(segment, -0.5), 0.0);
    EXPECT_EQ(Bezier::ParameterAtChordFraction(segment, 2.0), 1.0);
    // A chord of no length, or one not finite, has only its parameter.
    const Bezier point{{4, 4}, {4, 4}, {4, 4}, {4, 4}};
    EXPECT_EQ(Bezier::ParameterAtChordFraction(point, 0.3), 0.3);
    EXPECT_EQ(Bezier::ChordFractionAt(point, 0.3), 0.3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Bezier::ParameterAtChordFraction(Straight({0, 0}, {1, 0}, kOnAnchors), nan)));
    EXPECT_EQ(Bezier::ParameterAtChordFraction({{nan, 0}, {0, 0}, {1, 0}, {1, 0}}, 0.3), 0.3);
}

// The makers: the nearest point and the crossings answer the segment's own t.
TEST(StraightSegmentMakersTest, NearestPointAndCrossingsAnswerTheSegmentsOwnT) {
    const Bezier arch{{0, -10}, {0, 30}, {40, 30}, {40, -10}};  // crosses y = 10 twice
    for (const HandleForm& form : kForms) {
        const Bezier line = Straight({-10, 10}, {50, 10}, form);
        double t = -1;
        Vec2 p;
        Bezier::NearestPoint(line, {5, 3}, &p, t);
        ExpectNear(p, {5, 10}, 1e-9, form.name);
        Vec2 at;
        Bezier::PointAt(line, t, at);
        ExpectNear(at, {5, 10}, 1e-9, form.name);

        Bezier power = arch;
        Bezier::ToPowerForm(power);
        ImplicitCubic k;
        ImplicitizeBezier(power, k);
        CrossingPair pairs[kMaxBezierCrossings];
        int32_t count = 0;
        IntersectBeziers(line, power, k, pairs, count);
        ASSERT_EQ(count, 2) << form.name;
        for (int32_t i = 0; i < count; ++i) {
            Vec2 onLine, onArch;
            Bezier::PointAt(line, pairs[i].onFirst, onLine);
            Bezier::PointAt(arch, pairs[i].onSecond, onArch);
            ExpectNear(onLine, onArch, 1e-8, form.name);
            EXPECT_NEAR(onLine.y, 10, 1e-8) << form.name;
        }
    }
}

// A polyline (0, 0), (32, 0), (32, 24) whose two straight segments have their
// handles in the given form.
class StraightSegmentReaders : public HostGeometryTest {
protected:
    HostArt Polyline(const HandleForm& form) {
        const Vec2 p[3] = {{0, 0}, {32, 0}, {32, 24}};
        auto at = [](const Vec2& v) { return HostPoint{v.x, v.y}; };
        return MakePath(LayerGroup(0), {Smooth(at(p[0]), at(p[0]), at(Along(p[0], p[1], form.h1))),
                                        Smooth(at(p[1]), at(Along(p[0], p[1], form.h2)), at(Along(p[1], p[2], form.h1))),
                                        Smooth(at(p[2]), at(Along(p[1], p[2], form.h2)), at(p[2]))});
    }
};

// The readers: the host's point and length fraction at a position the
// nearest-point search made, and the stretch CopySubPath copies from it, with
// and without straightening, within one segment and across the anchor.
TEST_F(StraightSegmentReaders, APositionFoundOnAPolylineReadsBackAtItsPoint) {
    for (const HandleForm& form : kForms) {
        SCOPED_TRACE(form.name);
        const HostArt path = Polyline(form);
        int16_t segment = -1;
        double t = -1;
        ASSERT_TRUE(NearestPointOnPath(path, {8, 3}, 5, nullptr, segment, t));
        ASSERT_EQ(segment, 0);
        Vec2 p;
        ASSERT_EQ(PathPointAt(path, segment + t, p), 0);
        ExpectNear(p, {8, 0}, 1e-9, "the host's point");
        double fraction = -1;
        ASSERT_EQ(suites::Path->GetFractionAtPosition(path, segment, t, &fraction, 0, 0), 0);
        EXPECT_NEAR(fraction * 56, 8, 1e-6) << "the host's length fraction";

        ASSERT_TRUE(NearestPointOnPath(path, {35, 18}, 5, nullptr, segment, t));
        ASSERT_EQ(segment, 1);
        const double end = t;
        const HostArt target = MakePath(LayerGroup(1), {Corner(99, 99)});
        for (int32_t straighten : {0, 1}) {
            SCOPED_TRACE(straighten ? "straightened" : "as it is");
            ASSERT_TRUE(NearestPointOnPath(path, {8, 3}, 5, nullptr, segment, t));
            ASSERT_EQ(CopySubPath(path, 0, t, 1, end, target, straighten), 0);
            const host::AnchorList& across = Anchors(target);
            ASSERT_EQ(across.size(), 3u);
            ExpectNear({across[0].point.x, across[0].point.y}, {8, 0}, 1e-9, "start");
            ExpectNear({across[1].point.x, across[1].point.y}, {32, 0}, 1e-12, "the anchor");
            ExpectNear({across[2].point.x, across[2].point.y}, {32, 18}, 1e-9, "end");
            if (straighten) {
                ExpectNear({across[0].out.x, across[0].out.y}, {16, 0}, 1e-9, "at the thirds");
                ExpectNear({across[2].in.x, across[2].in.y}, {32, 12}, 1e-9, "at the thirds");
            }
            ASSERT_EQ(CopySubPath(path, 0, t, 0, 0.9, target, straighten), 0);
            Vec2 within;
            ASSERT_EQ(PathPointAt(path, 0.9, within), 0);
            ASSERT_EQ(Anchors(target).size(), 2u);
            ExpectNear({Anchors(target)[0].point.x, Anchors(target)[0].point.y}, {8, 0}, 1e-9, "start");
            ExpectNear({Anchors(target)[1].point.x, Anchors(target)[1].point.y}, within, 1e-9, "end");
        }
    }
}

}  // namespace
}  // namespace geometry_tests
