// How far the lines drawn for a path reach beyond its geometry.
#include <gtest/gtest.h>

#include <limits>

#include "engine/change_tracking.h"

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;

TEST(LineReachOf, TheWaveAndTheLevelMapWidenTheLines) {
    LayerLineSettings settings;
    // Default settings have no wave and a width factor of 1, so a path reaches only as far as its
    // own stroke.
    EXPECT_EQ(LineReachOf(settings).waveDisplacement, 0);
    EXPECT_EQ(LineReachOf(settings).widthFactor, 1);

    settings.waveLength = 2;
    settings.waveAmplitude = -3;  // either side: the mask swings both ways
    EXPECT_NEAR(LineReachOf(settings).waveDisplacement, 1.5 * kPointsPerMillimetre, 1e-9);
    settings.waveLength = 0;
    EXPECT_EQ(LineReachOf(settings).waveDisplacement, 0) << "no wave length: the lines stay put";
    settings.waveLength = 2;
    // A NaN amplitude must give no displacement, so no NaN spreads into the margin.
    settings.waveAmplitude = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(LineReachOf(settings).waveDisplacement, 0);

    settings.levelNodes[0] = LevelNode{0, 40};
    settings.levelNodes[1] = LevelNode{50, 150};
    settings.levelNodes[2] = LevelNode{100, 500};  // not counted
    settings.levelNodeCount = 2;
    // The expectations fit the largest second value among the counted nodes divided by 100: 40 and
    // 150 give 1.5, 40 alone gives 0.4 raised to 1, and all three nodes give 5.
    EXPECT_DOUBLE_EQ(LineReachOf(settings).widthFactor, 1.5);
    settings.levelNodeCount = 1;
    EXPECT_EQ(LineReachOf(settings).widthFactor, 1) << "never narrower than the stroke";
    settings.levelNodeCount = 1000;  // a damaged count reads at most the record's nodes
    EXPECT_DOUBLE_EQ(LineReachOf(settings).widthFactor, 5);
}

TEST(StrokeMargin, CoversTheRampTheWaveAndLengthenedPieces) {
    const LineReach plain;
    struct Case {
        const char* what;
        LineReach layer;
        PathReach path;
        double margin;
    };
    // The margins add the wave and multiply by the width factor and the lengthening: 1.0 becomes
    // 1.7 with a wave of 0.7, 2.0 with a factor of 2, and 1.25 with a factor of 1.25 before the
    // dash piece adds 2.
    const Case cases[] = {
        {"a plain stroke: twice its engraved half-width", plain, {0.1, 0.05, 1, 0}, 1.0},
        {"a profile wider than the stroke", plain, {0.1, 0.15, 1, 0}, 3.0},
        {"the wave moves the centre line", LineReach{0.7, 1}, {0.1, 0.05, 1, 0}, 1.7},
        {"the level map widens", LineReach{0, 2}, {0.1, 0.05, 1, 0}, 2.0},
        {"a dash piece lengthened by a quarter", plain, {0.1, 0.05, 1.25, 8}, 1.25 + 2},
        {"no stroke width", plain, {0, 0, 1, 0}, 0},
        {"a width that is not a number", plain, {0, std::numeric_limits<double>::quiet_NaN(), 1, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(StrokeMargin(c.layer, c.path), c.margin, 1e-12) << c.what;
}

}  // namespace
