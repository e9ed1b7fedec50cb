// Loading the vibration mask and sampling it.
#include "engine/vibration_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "scratch_files.h"
#include "shell/result_codes.h"

namespace {

using engine_test::ScratchPath;
using engine_test::WriteScratchFile;

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// A mask whose bytes are given by a function of (row, column).
template <typename F>
std::vector<uint8_t> MakeMask(F byteAt) {
    std::vector<uint8_t> bytes(kVibrationMaskBytes);
    for (int r = 0; r < kVibrationMaskSide; ++r)
        for (int c = 0; c < kVibrationMaskSide; ++c) bytes[r * kVibrationMaskSide + c] = byteAt(r, c);
    return bytes;
}

// The mask loaded from the given bytes.
void LoadMask(VibrationMask& mask, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(mask.LoadFile(WriteScratchFile("mask.raw", bytes).c_str()), 0);
}

// Mask units per point for a wave length in millimetres.
double Scale(double waveLength) { return 10.0 / (waveLength * kPointsPerMillimetre); }

double Level(uint8_t byte) { return (byte - 127.5) / 255.0; }

TEST(VibrationMaskLoadTest, AMissingFileAnswers506AndIsRetried) {
    VibrationMask mask;
    const std::string path = ScratchPath("no_such_mask.raw");
    std::remove(path.c_str());
    EXPECT_EQ(mask.LoadFile(path.c_str()), kErrMaskMissing);
    EXPECT_EQ(mask.m_loaded, 0u);
    EXPECT_EQ(mask.m_mask, nullptr);
    EXPECT_EQ(mask.Sample(3, 4, 1.0), 0.0);

    // The file appears: the next attempt loads it.
    WriteScratchFile("no_such_mask.raw", std::vector<uint8_t>(kVibrationMaskBytes, 200));
    EXPECT_EQ(mask.LoadFile(path.c_str()), 0);
    EXPECT_EQ(mask.m_loaded, 1u);
}

TEST(VibrationMaskLoadTest, AShortFileAnswers507OnEveryAttempt) {
    for (int64_t size : {int64_t{0}, int64_t{1000}, kVibrationMaskBytes - 1}) {
        VibrationMask mask;
        const std::string path = WriteScratchFile("short.raw", std::vector<uint8_t>(size, 9));
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(mask.LoadFile(path.c_str()), kErrMaskShort) << size;
            EXPECT_EQ(mask.m_loaded, 0u);
            EXPECT_EQ(mask.m_mask, nullptr);
        }
    }
}

TEST(VibrationMaskLoadTest, AFileIsReadOnceAndItsFirst262144BytesCount) {
    VibrationMask mask;
    std::vector<uint8_t> bytes(kVibrationMaskBytes + 10, 255);
    bytes[0] = 0;
    const std::string path = WriteScratchFile("long.raw", bytes);
    ASSERT_EQ(mask.LoadFile(path.c_str()), 0);
    EXPECT_EQ(mask.m_mask[0], 0);
    EXPECT_EQ(mask.m_mask[kVibrationMaskBytes - 1], 255);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(mask.m_mask) % 32, 0u);

    // Loaded once: later loads answer 0 without opening anything.
    std::remove(path.c_str());
    EXPECT_EQ(mask.LoadFile(path.c_str()), 0);
    EXPECT_EQ(mask.Load(), 0);
}

TEST(VibrationMaskSampleTest, NegativeCoordinatesWrapAround) {
    // Column 511 holds 255 and column 0 holds 0: u = -0.25 lies between them,
    // a quarter of the way back from column 0, so fx = 0.75 on columns 511 and 0.
    VibrationMask mask;
    LoadMask(mask, MakeMask([](int, int c) -> uint8_t { return c == 511 ? 255 : (c == 0 ? 0 : 100); }));
    mask.m_offsetX = -0.25;
    const double expected = (0.75 * 0 + 0.25 * 255 - 127.5) / 255.0;
    EXPECT_DOUBLE_EQ(mask.Sample(0, 0, 1.0), expected);
    // The same through the coordinate alone, and one period further back.
    mask.m_offsetX = 0;
    EXPECT_NEAR(mask.Sample(-0.25 / Scale(2.0), 0, 2.0), expected, 1e-9);
    EXPECT_NEAR(mask.Sample(-512.25 / Scale(2.0), 0, 2.0), expected, 1e-9);
}

TEST(VibrationMaskSampleTest, RowsWrapAroundToo) {
    VibrationMask mask;
    LoadMask(mask, MakeMask([](int r, int) -> uint8_t { return r == 511 ? 255 : (r == 0 ? 0 : 100); }));
    mask.m_offsetY = -0.25;
    EXPECT_DOUBLE_EQ(mask.Sample(0, 0, 1.0), (0.25 * 255 - 127.5) / 255.0);
    mask.m_offsetY = 511.5;  // halfway from row 511 to row 0
    EXPECT_DOUBLE_EQ(mask.Sample(0, 0, 1.0), (0.5 * 255 - 127.5) / 255.0);
}

TEST(VibrationMaskSampleTest, TheMaskIsInterpolatedBilinearly) {
    // Bytes that grow with the column and the row: a plane, which bilinear
    // interpolation reproduces exactly between the cells.
    VibrationMask mask;
    LoadMask(mask, MakeMask([](int r, int c) -> uint8_t { return static_cast<uint8_t>((c % 64) + 2 * (r % 64)); }));
    const struct {
        double u, v;
    } positions[] = {{3, 5}, {3.5, 5}, {3, 5.25}, {10.75, 20.5}, {62.5, 1}};
    for (const auto& p : positions) {
        mask.m_offsetX = p.u;
        mask.m_offsetY = p.v;
        EXPECT_NEAR(mask.Sample(0, 0, 1.0), Level(0) + (p.u + 2 * p.v) / 255.0, 1e-12) << p.u << "," << p.v;
    }
}

TEST(VibrationMaskSampleTest, OneMaskPeriodSpans51Point2WaveLengths) {
    VibrationMask mask;
    LoadMask(mask, MakeMask([](int r, int c) -> uint8_t { return static_cast<uint8_t>((c * 7 + r * 3) & 255); }));
    for (double waveLength : {1.0, 0.3, 4.0}) {
        const double period = 51.2 * waveLength * kPointsPerMillimetre;  // points
        for (double x : {1.3, 40.7, -12.2}) {
            EXPECT_NEAR(mask.Sample(x, 2.1, waveLength), mask.Sample(x + period, 2.1, waveLength), 1e-9);
            EXPECT_NEAR(mask.Sample(x, 2.1, waveLength), mask.Sample(x, 2.1 - 3 * period, waveLength), 1e-9);
        }
    }
    // A wave length of 1 mm: 10 / 2.83464566929 mask units per point.
    mask.m_offsetX = mask.m_offsetY = 0;
    EXPECT_NEAR(mask.Sample(1 / Scale(1.0), 0, 1.0), Level(7), 1e-9);
}

TEST(VibrationMaskSampleTest, PositionsThatAreNotFiniteGiveNoWobble) {
    VibrationMask mask;
    LoadMask(mask, std::vector<uint8_t>(kVibrationMaskBytes, 255));
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(mask.Sample(nan, 0, 1.0), 0.0);
    EXPECT_EQ(mask.Sample(0, inf, 1.0), 0.0);
    EXPECT_EQ(mask.Sample(1, 1, 0.0), 0.0);  // a wave length of 0
    // Far away, but finite: the mask is still sampled.
    EXPECT_DOUBLE_EQ(mask.Sample(1e300, -1e250, 1.0), 0.5);
    EXPECT_DOUBLE_EQ(mask.Sample(0, 0, -2.0), 0.5);
}

}  // namespace
