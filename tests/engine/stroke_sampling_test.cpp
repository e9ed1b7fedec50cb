// Flattening segments into polyline points and stroke samples, the polyline of
// a range of a path, and the quick path-near-rectangle test.
#include "engine/stroke_sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/halftone_engine.h"
#include "geometry/path_geometry.h"
#include "engine_document_fixture.h"
#include "scratch_files.h"
#include "shell/result_codes.h"

namespace {

using engine_test::EngineDocumentTest;

// Points per millimetre (72 / 25.4); the wave test scales its expected offset by it.
constexpr double kPointsPerMillimetre = 2.83464566929;

// Puts the handles at the thirds of the chord, so the cubic is a straight line run at constant
// speed: (0, 0) to (3, 0) gets handles (1, 0) and (2, 0).
Bezier Line(Vec2 a, Vec2 b) {
    return {a, {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3}, {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3}, b};
}

// One NeedsFlattenSplit question: the segment, the tolerance, the skip and long-only flags, and
// the expected answer (1 split, 0 not); the name labels a failure.
struct SplitCase {
    const char* name;
    Bezier b;
    double tol;
    int32_t skip;
    int32_t longOnly;
    int32_t expected;
};

// A chord of 3 against tolerance 2 splits and 0.5 does not. A chord of 0.3 is never long, even at
// tolerance 0.01. Skip suppresses splitting unless long-only is set, and then only the long chord
// of 30 splits, not 1. A handle turning back and a bend above a tenth split. A NaN coordinate
// answers 0.
TEST(NeedsFlattenSplitTest, AnswersPerCase) {
    const SplitCase cases[] = {
        {"long chord", Line({0, 0}, {3, 0}), 2.0, 0, 0, 1},
        {"short straight", Line({0, 0}, {0.5, 0}), 2.0, 0, 0, 0},
        {"chord under sqrt(0.1) is never long", Line({0, 0}, {0.3, 0}), 0.01, 0, 0, 0},
        {"skip without long-only", Line({0, 0}, {30, 0}), 2.0, 1, 0, 0},
        {"skip with long-only, long", Line({0, 0}, {30, 0}), 2.0, 1, 1, 1},
        {"skip with long-only, short", Line({0, 0}, {1, 0}), 2.0, 1, 1, 0},
        {"handle turning back", {{0, 0}, {-0.2, 0}, {0.5, 0}, {0.6, 0}}, 2.0, 0, 0, 1},
        {"bend above a tenth", {{0, 0}, {0.2, 0}, {0.4, 0.1}, {0.6, 0.1}}, 2.0, 0, 0, 1},
        {"slight bend", {{0, 0}, {0.2, 0}, {0.4, 0.01}, {0.6, 0.02}}, 2.0, 0, 0, 0},
        {"not a number", Line({0, 0}, {NAN, 0}), 2.0, 0, 0, 0},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(NeedsFlattenSplit(c.b, c.tol, c.skip, c.longOnly), c.expected) << c.name;
}

// Growing to 16 must keep the sample already held (image factor 7) and preset the half-widths and
// image factor of every new slot to 1.
TEST(StrokeSampleArrayTest, GrowPresetsTheFactorsAndKeepsSamples) {
    StrokeSampleArray samples;
    samples.Append({1, 2, 3, 4, 5, 6, 7});
    samples.Grow(16);
    EXPECT_EQ(samples.capacity, 16);
    EXPECT_EQ(samples.items[0].imageFactor, 7);
    for (int32_t i = 1; i < 16; ++i) {
        EXPECT_EQ(samples.items[i].rightHalfWidth, 1.0);
        EXPECT_EQ(samples.items[i].leftHalfWidth, 1.0);
        EXPECT_EQ(samples.items[i].imageFactor, 1.0);
    }
}

TEST(StrokeSampleArrayTest, AppendingOneOfItsOwnSamplesAsItGrowsKeepsTheSample) {
    StrokeSampleArray samples;
    for (int i = 0; i < 4; ++i) samples.Append(StrokeSample{1.0 * i, 2.0 * i, 0, 0, 1, 1, 1});
    // Four appends leave no free slot, so the next append is the one that has to grow the array.
    ASSERT_EQ(samples.count, samples.capacity);
    samples.Append(samples[3]);  // the array grows: the sample must be read first
    ASSERT_EQ(samples.count, 5);
    // The appended copy must carry sample 3's values, x = 3 and y = 6, although its source lies in
    // the array that grows during the call.
    EXPECT_EQ(samples[4].x, 3.0);
    EXPECT_EQ(samples[4].y, 6.0);
}

TEST(FlattenBezierPointsTest, StraightSegmentIsSteppedNotSplit) {
    HalftoneEngine engine;
    PolylinePointArray out;
    // The output is seeded with the segment start, and the flattened points follow it, so 200
    // steps give 201 points.
    out.Append({0, 0, 0, 0});
    FlattenBezierPoints(engine, Line({0, 0}, {100, 0}), 0.5, out);
    // StepCount: 200 steps of 0.5 pixel, each more than 0.05 from the last.
    ASSERT_EQ(out.count, 201);
    EXPECT_DOUBLE_EQ(out[200].x, 100.0);
    // Every gap between neighbours is the 0.5 step within 1e-9, so the line is stepped evenly
    // rather than split.
    for (int32_t i = 1; i < out.count; ++i) EXPECT_NEAR(out[i].x - out[i - 1].x, 0.5, 1e-9);
}

TEST(FlattenBezierPointsTest, CurveStaysNearItsPointsAndHugeCoordinatesEnd) {
    HalftoneEngine engine;
    PolylinePointArray out;
    const Bezier arc{{0, 0}, {0, 40}, {40, 40}, {40, 0}};
    out.Append({0, 0, 0, 0});
    FlattenBezierPoints(engine, arc, 0.5, out);
    // More than 20 points shows the arc is subdivided, and the last x is exactly the end anchor's
    // 40.
    EXPECT_GT(out.count, 20);
    EXPECT_DOUBLE_EQ(out[out.count - 1].x, 40.0);
    for (int32_t i = 1; i < out.count; ++i)
        EXPECT_LE(std::hypot(out[i].x - out[i - 1].x, out[i].y - out[i - 1].y), 1.0) << i;

    // A curve spanning 1e12 pixels costs bounded work and ends at its end.
    const Bezier huge{{0, 0}, {0, 1e12}, {1e12, 1e12}, {1e12, 0}};
    // Resetting the count reuses the array, and the start point is seeded again before the second
    // run.
    out.count = 0;
    out.Append({0, 0, 0, 0});
    FlattenBezierPoints(engine, huge, 0.5, out);
    // Only the endpoint is checked; the bounded work shows as the call returning at all.
    EXPECT_DOUBLE_EQ(out[out.count - 1].x, 1e12);
}

class FlattenBezierSamplesTest : public EngineDocumentTest {
public:
    // One pixel per point, so sample lengths equal the segment lengths in points.
    FlattenBezierSamplesTest() { engine.m_pixelsPerPoint = 1.0; }
    HalftoneEngine engine;
    StrokeSampleArray samples;
};

// A straight segment of constant width gives only its start and end samples; both lengths build up
// from 0 at the first sample.
TEST_F(FlattenBezierSamplesTest, StraightConstantStrokeGivesTwoSamples) {
    FlattenBezierSamples(engine, Line({0, 0}, {10, 0}), samples);
    ASSERT_EQ(samples.count, 2);
    EXPECT_EQ(samples[0].chordLength, 0.0);
    EXPECT_DOUBLE_EQ(samples[1].chordLength, 10.0);
    EXPECT_DOUBLE_EQ(samples[1].displacedLength, 10.0);
    EXPECT_EQ(samples[1].imageFactor, 1.0);
    // A second segment continues the lengths.
    FlattenBezierSamples(engine, Line({10, 0}, {10, 5}), samples);
    // The second segment adds one sample, its start being the previous end, and chordLength
    // continues 10 + 5 = 15.
    ASSERT_EQ(samples.count, 3);
    EXPECT_DOUBLE_EQ(samples[2].chordLength, 15.0);
}

TEST_F(FlattenBezierSamplesTest, LevelProfileCutsStraightSegmentsIntoTwoPixelPieces) {
    // One level node gives the layer a level profile, which cuts even a straight segment into
    // pieces of at most 2 pixels.
    engine.m_layerSettings.levelNodeCount = 1;
    FlattenBezierSamples(engine, Line({0, 0}, {10, 0}), samples);
    ASSERT_EQ(samples.count, 9);  // 10 / 8 = 1.25 points each
    for (int32_t i = 1; i < samples.count; ++i) EXPECT_LE(samples[i].x - samples[i - 1].x, 2.0);
    // No original image: the factor stays 1.
    EXPECT_EQ(samples[4].imageFactor, 1.0);
}

TEST_F(FlattenBezierSamplesTest, CoincidentControlPointsAddNothing) {
    // All four control points coincide: the segment has no length and adds no sample, not even a
    // start.
    FlattenBezierSamples(engine, Bezier{{3, 3}, {3, 3}, {3, 3}, {3, 3}}, samples);
    EXPECT_EQ(samples.count, 0);
}

TEST_F(FlattenBezierSamplesTest, WaveDisplacesAlongTheLeftNormalOnlyWithAWaveLength) {
    // A mask of all 255 gives every sample the same mask level; LoadFile answers 0 on success.
    std::vector<uint8_t> bytes(kVibrationMaskBytes, 255);
    ASSERT_EQ(engine.m_vibrationMask.LoadFile(engine_test::WriteScratchFile("mask.raw", bytes).c_str()), 0);
    engine.m_layerSettings.waveAmplitude = 1.0f;
    // With a wave length of 0 the amplitude has no effect: the line is still cut into 9 samples,
    // but every y stays 0.
    engine.m_layerSettings.waveLength = 0.0f;
    FlattenBezierSamples(engine, Line({0, 0}, {10, 0}), samples);
    ASSERT_EQ(samples.count, 9);
    for (int32_t i = 0; i < samples.count; ++i) EXPECT_EQ(samples[i].y, 0.0);

    samples.Clear();
    // With wave length 1 each sample moves by 0.5 mm along the left normal, which for this line
    // along +x is +y.
    engine.m_layerSettings.waveLength = 1.0f;
    FlattenBezierSamples(engine, Line({0, 0}, {10, 0}), samples);
    const double off = 0.5 * kPointsPerMillimetre;  // mask level (255 - 127.5) / 255
    ASSERT_EQ(samples.count, 9);
    for (int32_t i = 0; i < samples.count; ++i) EXPECT_NEAR(samples[i].y, off, 1e-12);
    // Chord steps run from each displaced sample to the next undisplaced end.
    EXPECT_NEAR(samples[8].chordLength, 8 * std::hypot(1.25, off), 1e-9);
    // displacedLength sums the undisplaced steps instead: 8 × 1.25 = 10.
    EXPECT_NEAR(samples[8].displacedLength, 10.0, 1e-9);
}

class FlattenPathRangeTest : public EngineDocumentTest {
public:
    FlattenPathRangeTest() {
        // Identity matrix, so path coordinates are pixel coordinates.
        engine.m_documentToPixel = Matrix{1, 0, 0, 1, 0, 0};
        // Three 10-wide straight segments along x; a position is a segment index plus its
        // parameter t.
        path = MakePath(LayerGroup(kLinesLayer), {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 1.0);
    }
    HalftoneEngine engine;
    PolylinePointArray out;
    HostArt path = nullptr;
};

TEST_F(FlattenPathRangeTest, BackwardRangeRunsFromItsFromPosition) {
    // From 2.5 to 0 runs backwards. It starts at x = 25 (segment 2 at t = 0.5) and ends at 0, with
    // arc 0 at the start growing to 25, and x falls at every point.
    ASSERT_EQ(FlattenPathRange(engine, path, 2.5, 0, 1.0, out), 0);
    ASSERT_GE(out.count, 2);
    EXPECT_DOUBLE_EQ(out[0].x, 25.0);
    EXPECT_DOUBLE_EQ(out[out.count - 1].x, 0.0);
    EXPECT_EQ(out[0].arc, 0.0);
    EXPECT_NEAR(out[out.count - 1].arc, 25.0, 1e-9);
    for (int32_t i = 1; i < out.count; ++i) EXPECT_LT(out[i].x, out[i - 1].x);
}

TEST_F(FlattenPathRangeTest, MinusOneStandsForThePathsEnd) {
    // Position 1 is x = 10, and the end of -1 reaches the last anchor at x = 30.
    ASSERT_EQ(FlattenPathRange(engine, path, 1.0, -1, 1.0, out), 0);
    EXPECT_DOUBLE_EQ(out[0].x, 10.0);
    EXPECT_DOUBLE_EQ(out[out.count - 1].x, 30.0);
}

TEST_F(FlattenPathRangeTest, EndWithinATenthOfTolReplacesTheLastPoint) {
    // Steps of 1 pixel give x = 0 .. 10. The end at t = 0.005 on segment 1 is x ≈ 10.00075, within
    // 0.1 of the point at 10, so it replaces that point instead of making a twelfth.
    ASSERT_EQ(FlattenPathRange(engine, path, 0, 1.005, 1.0, out), 0);
    // Corner anchors: x(t) = 10 + 10 (3t^2 - 2t^3) along segment 1.
    const double t = 0.005;
    ASSERT_EQ(out.count, 11);
    EXPECT_NEAR(out[10].x, 10 + 10 * (3 * t * t - 2 * t * t * t), 1e-12);
}

TEST_F(FlattenPathRangeTest, PositionsOutsideTheSegmentRangeAreRefused) {
    // A NaN start and an end far past the three segments both answer kErrBadSegment, and neither
    // adds a point.
    EXPECT_EQ(FlattenPathRange(engine, path, NAN, 1, 1.0, out), kErrBadSegment);
    EXPECT_EQ(FlattenPathRange(engine, path, 0, 40000.0, 1.0, out), kErrBadSegment);
    EXPECT_EQ(out.count, 0);
}

// A ribbon's polyline starts where the link search found the partner, whether
// the straight segments' handles lie on their anchors or at the thirds.
TEST_F(FlattenPathRangeTest, APositionTheNearestPointSearchMadeStartsThePolylineThere) {
    // The same path, whose handles the loop then moves to the thirds, making its parameter run
    // linearly along x.
    const HostArt thirds = MakePath(LayerGroup(kLinesLayer), {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 1.0);
    host::AnchorList& anchors = Model(thirds).Path()->anchors;
    // Each in-handle moves 10/3 back and each out-handle 10/3 forward; the first anchor has no in
    // and the last no out to move.
    for (size_t i = 0; i < anchors.size(); ++i) {
        if (i > 0) anchors[i].in.x -= 10.0 / 3;
        if (i + 1 < anchors.size()) anchors[i].out.x += 10.0 / 3;
    }
    for (const HostArt line : {path, thirds}) {
        SCOPED_TRACE(line == path ? "handles on the anchors" : "handles at the thirds");
        int16_t segment = -1;
        double t = -1;
        // The nearest point to (12.5, 1) within 2 gives a segment and t. For either handle layout
        // the polyline must start at x = 12.5 and reach the end after 30 - 12.5 = 17.5.
        ASSERT_TRUE(NearestPointOnPath(line, {12.5, 1}, 2, nullptr, segment, t));
        ASSERT_EQ(FlattenPathRange(engine, line, segment + t, -1, 1.0, out), 0);
        ASSERT_GE(out.count, 2);
        EXPECT_NEAR(out[0].x, 12.5, 1e-9);
        EXPECT_NEAR(out[out.count - 1].arc, 17.5, 1e-9);
    }
}

TEST_F(EngineDocumentTest, PathTouchesRectPerCase) {
    const HostArt group = LayerGroup(kLinesLayer);
    const Matrix identity{1, 0, 0, 1, 0, 0};
    const IntRect r{10, 10, 20, 20};
    // A single anchor inside the rectangle answers 0 or 1 depending on MakePath's last argument.
    EXPECT_EQ(PathTouchesRect(MakePath(group, {{15, 15}}, 1.0, false), identity, r), 0);
    EXPECT_EQ(PathTouchesRect(MakePath(group, {{15, 15}}, 1.0, true), identity, r), 1);
    // A segment ending at (5, 5) stays outside 10..20; ending at (10, 10) touches the corner and
    // counts.
    EXPECT_EQ(PathTouchesRect(MakePath(group, {{0, 0}, {5, 5}}, 1.0), identity, r), 0);
    EXPECT_EQ(PathTouchesRect(MakePath(group, {{0, 0}, {10, 10}}, 1.0), identity, r), 1);  // corner touches
    // Every anchor lies outside, but the segment from (5, 5) to (30, 15) reaches y = 10 at x =
    // 17.5, inside the rectangle.
    EXPECT_EQ(PathTouchesRect(MakePath(group, {{0, 0}, {5, 5}, {30, 15}}, 1.0), identity, r), 1);
    // Through a matrix: a path at (100, 100) moved onto the rectangle.
    EXPECT_EQ(PathTouchesRect(MakePath(group, {{100, 100}, {105, 105}}, 1.0), Matrix{1, 0, 0, 1, -90, -90}, r), 1);
}

}  // namespace
