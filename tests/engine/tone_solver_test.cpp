// The whole solver: against its steps written out pixel by pixel, its edge cases,
// thread counts, large intervals and a failed blur allocation.
#include "engine/tone_solver.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/fill_float_rows.h"
#include "engine/tone_solver_regions.h"
#include "engine/tone_solver_strips.h"
#include "engine/tone_solver_tile_step.h"
#include "plane_allocator_spy.h"
#include "shell/result_codes.h"
#include "tone_solver_reference.h"
#include "work_threads_override.h"

namespace {

using engine_test::PlaneAllocatorSpy;
using engine_test::ScopedPixelsPerThread;
using tone_test::Planes;

TEST(ToneSolverShapeTest, RadiusIsTheIntervalRoundedUpAndAtLeastOne) {
    struct Case {
        float interval;
        int32_t radius, tileSide;
    };
    const Case cases[] = {
        {0.5f, 1, 8},      {1.0f, 1, 8},    {1.01f, 2, 8},     {2.5f, 3, 8},   {4.0f, 4, 8},
        {5.0f, 5, 16},     {8.0f, 8, 16},   {215.2f, 216, 432}, {400.0f, 400, 800},
        {0.0f, 1, 8},      {-3.0f, 1, 8},   {std::numeric_limits<float>::quiet_NaN(), 1, 8},
        {1e30f, kMaxBlurRadius, 2 * kMaxBlurRadius},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToneBlurRadius(c.interval), c.radius) << c.interval;
        EXPECT_EQ(ToneTileSide(c.radius), c.tileSide) << c.radius;
    }
}

// A 48 x 40 grid with lines every 6 rows; the solver works on the whole grid and
// writes an inner output rectangle.
constexpr int32_t kStride = 48, kRows = 40;
const IntRect kSolverRect{0, 0, 48, 40};
const IntRect kOutputRect{5, 3, 43, 37};

Planes Scene(uint32_t seed) {
    Planes p(kStride, kRows);
    tone_test::FillScene(p, 6, seed);
    return p;
}

HostErr Solve(Planes& p, const IntRect& output, const IntRect& solver, float interval) {
    return RunToneCompensation(p.View(), output, solver, interval, interval / 64.0f);
}

class ToneSolverTest : public tone_test::VectorWidthTest {};

INSTANTIATE_TEST_SUITE_P(Widths, ToneSolverTest, testing::Bool(), tone_test::VectorWidthName);

TEST_P(ToneSolverTest, FollowsItsStepsExactly) {
    struct Case {
        float interval;
        IntRect solver, output;
    };
    const Case cases[] = {
        {2.5f, kSolverRect, kOutputRect},
        {6.0f, kSolverRect, kOutputRect},
        {0.75f, kSolverRect, kSolverRect},
        {3.0f, IntRect{8, 16, 40, 40}, IntRect{12, 20, 33, 38}},  // a part of the grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "I = " << c.interval);
        Planes actual = Scene(3), expected = Scene(3);
        ASSERT_EQ(Solve(actual, c.output, c.solver, c.interval), 0);
        const int32_t radius = ToneBlurRadius(c.interval);
        tone_test::RefSolve(expected, c.output, c.solver, radius, ToneTileSide(radius), c.interval / 64.0f);
        EXPECT_EQ(actual.h, expected.h);
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.c, expected.c);
        EXPECT_NE(actual.h, Scene(3).h) << "the fixture should change some levels";
    }
}

// The solve in 8-float and in 16-float vectors, the same bits: rectangles of
// one group of 8 columns (below a 16-float vector), of odd group counts (a
// last 8 columns beside the 16-float ones), of a tile side and of many tiles,
// heights of one band, of a band pair and a half, and of many.
class ToneSolverWidthsTest : public tone_test::Avx2Test {};

TEST_F(ToneSolverWidthsTest, GiveTheSameBits) {
    if (!HasAvx512()) GTEST_SKIP() << "the processor has no AVX-512 (F, VL, DQ, BW)";
    for (const int32_t width : {8, 24, 40, 64, 136, 248})
        for (const int32_t height : {8, 24, 168})
            for (const float interval : {2.5f, 6.0f}) {
                SCOPED_TRACE(testing::Message() << width << " x " << height << ", I = " << interval);
                const IntRect rect{8, 8, 8 + width, 8 + height};
                EXPECT_TRUE(tone_test::SameBitsWithEitherWidth([&] {
                    Planes p(264, 184);
                    tone_test::FillScene(p, 7, static_cast<uint32_t>(width + height));
                    EXPECT_EQ(Solve(p, rect, rect, interval), 0);
                    std::vector<float> bits = p.x;
                    bits.insert(bits.end(), p.c.begin(), p.c.end());
                    bits.insert(bits.end(), p.h.begin(), p.h.end());
                    return bits;
                }));
            }
}

TEST_P(ToneSolverTest, GivesTheSameBitsForAnyThreadCount) {
    ScopedPixelsPerThread few(64);
    Planes first = Scene(5);
    omp_set_num_threads(1);
    ASSERT_EQ(Solve(first, kOutputRect, kSolverRect, 3.5f), 0);
    for (int threads : {2, 3, 8}) {
        Planes p = Scene(5);
        omp_set_num_threads(threads);
        ASSERT_EQ(Solve(p, kOutputRect, kSolverRect, 3.5f), 0);
        EXPECT_EQ(p.h, first.h) << threads << " threads";
        EXPECT_EQ(p.x, first.x) << threads << " threads";
    }
}

// The solver's steps one pass at a time over the whole solver rectangle, each
// its own parallel region: x = h; six rounds of residual, blur, gradient, blur
// into Ap and tile step; c filled; ten compensated rounds; the store.
void SolvePassByPass(Planes& p, const IntRect& output, const IntRect& solver, float interval) {
    const TonePlanes v = p.View();
    const int32_t radius = ToneBlurRadius(interval), w = solver.right - solver.left, h = solver.bottom - solver.top;
    const int64_t first = static_cast<int64_t>(solver.top) * p.stride + solver.left;
    const float k = interval / 64.0f;
    auto round = [&](bool compensated, bool compensate) {
        if (compensated)
            ParallelResidualCompensated(v, solver);
        else
            ParallelResidual(v, solver);
        ASSERT_EQ(BoxBlur4(v.r + first, v.r + first, p.stride, w, h, radius), 0);
        if (compensate)
            ParallelGradientCompensate(v, solver, k);
        else
            ParallelGradient(v, solver, k);
        ASSERT_EQ(BoxBlur4(v.r + first, v.Ap + first, p.stride, w, h, radius), 0);
        ParallelTileDescentStep(v, solver, ToneTileSide(radius));
    };
    ParallelToFloat(v, solver);
    for (int i = 0; i < 6; ++i) round(false, false);
    FillFloatRows(v.c + first, kCompensationStart, w, p.stride, h);
    for (int i = 0; i < 10; ++i) round(true, i % 3 == 0);
    ParallelStoreHalftone(v, output);
}

// A solve to compare with the passes one at a time: its interval and rectangles.
struct PassByPassCase {
    float interval;
    IntRect solver, output;
};

// Solves the scene of `seed` with `threads` threads, as solves run, and one pass
// at a time, and expects the same bits of x and c and the same levels.
void ExpectTheBitsOfOnePassAtATime(const PassByPassCase& c, int threads, uint32_t seed) {
    SCOPED_TRACE(testing::Message() << "I = " << c.interval << ", " << threads << " threads");
    Planes solved(264, 184), passes(264, 184);
    tone_test::FillScene(solved, 7, seed);
    tone_test::FillScene(passes, 7, seed);
    const std::vector<int16_t> start = solved.h;
    omp_set_num_threads(threads);
    ASSERT_EQ(Solve(solved, c.output, c.solver, c.interval), 0);
    SolvePassByPass(passes, c.output, c.solver, c.interval);
    EXPECT_EQ(std::memcmp(solved.x.data(), passes.x.data(), solved.x.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(solved.c.data(), passes.c.data(), solved.c.size() * sizeof(float)), 0);
    EXPECT_EQ(solved.h, passes.h);
    EXPECT_NE(solved.h, start) << "the field should move some levels";
}

// Bit for bit what the passes give one at a time: the solve runs them fused into
// bands, sweeps and tile rows, which may change where a float is computed but
// never its value. A field with several bands, sweeps and tile rows, a last tile
// wider than the others, lines, fringes and clamped levels.
TEST_P(ToneSolverTest, FusedPassesGiveTheSameBitsAsOnePassAtATime) {
    ScopedPixelsPerThread few(256);
    const PassByPassCase cases[] = {
        {5.0f, IntRect{0, 0, 264, 184}, IntRect{0, 0, 264, 184}},
        {7.5f, IntRect{16, 8, 248, 176}, IntRect{21, 13, 240, 170}},
        {2.0f, IntRect{8, 24, 144, 64}, IntRect{9, 24, 143, 61}},
        {1.0f, IntRect{0, 0, 96, 48}, IntRect{0, 0, 96, 48}},
        // One band of rows; and an odd number of bands with a radius as long as
        // a quarter of the columns.
        {3.0f, IntRect{8, 96, 200, 104}, IntRect{8, 97, 190, 103}},
        {16.0f, IntRect{0, 16, 64, 136}, IntRect{3, 20, 61, 130}},
    };
    for (const PassByPassCase& c : cases)
        for (int threads : {1, 3, 8}) ExpectTheBitsOfOnePassAtATime(c, threads, 21);
}

// Solves take `schedule` while it lives.
class ScopedSchedule {
public:
    explicit ScopedSchedule(SolveSchedule schedule) { g_solveSchedule = schedule; }
    ~ScopedSchedule() { g_solveSchedule = SolveSchedule::kByRule; }
    ScopedSchedule(const ScopedSchedule&) = delete;
    ScopedSchedule& operator=(const ScopedSchedule&) = delete;
};

// In strips of columns, each strip taking each round in one sweep down its
// rows (the column passes following the rows as they become final, the row
// passes handed from strip to strip band by band), and whichever thread finds
// a strip ready running its next pieces, the solve gives the bits of the passes
// one at a time: strips of unequal widths, strips narrower than 4R, one strip,
// one band, odd band counts, a wide last tile, tile rows straddling the row
// passes' pairs of bands, several column sweeps per strip, tall rectangles,
// teams of odd sizes with strips of one tile too; and one thread running
// several strips as a wavefront, each until it waits on a neighbour.
TEST_P(ToneSolverTest, InStripsOfColumnsTheSolveKeepsItsBits) {
    ScopedPixelsPerThread few(64);
    ScopedSchedule strips(SolveSchedule::kStrips);
    const std::vector<int> teams = {1, 2, 3, 8}, oddTeams = {5, 6, 7};
    const std::pair<PassByPassCase, const std::vector<int>&> cases[] = {
        // 13 bands, R = 8: 16 tiles of 16 columns, one per strip on 8 threads.
        {{7.5f, IntRect{0, 40, 264, 144}, IntRect{3, 60, 260, 123}}, teams},
        // 25 tile columns of 8: strips of 4 and 5 tiles on 3 threads.
        {{3.0f, IntRect{8, 24, 208, 64}, IntRect{9, 24, 207, 61}}, teams},
        // R = 16: strips of 32 columns (one tile), narrower than 4R, the last 40.
        {{16.0f, IntRect{0, 16, 264, 80}, IntRect{0, 16, 264, 80}}, teams},
        // One band; R = 1.
        {{3.0f, IntRect{8, 96, 200, 104}, IntRect{8, 97, 190, 103}}, teams},
        {{1.0f, IntRect{0, 0, 96, 48}, IntRect{0, 0, 96, 48}}, teams},
        // Taller than wide, an odd band count.
        {{5.0f, IntRect{16, 8, 72, 176}, IntRect{21, 13, 70, 170}}, teams},
        // The whole planes, many bands deep: tiles of 24 rows, each tile row
        // ending inside a pair of bands (R = 12); tiles of 16 (R = 8); a tile row
        // per band (R = 2). With one thread the strip takes several column
        // sweeps.
        {{12.0f, IntRect{0, 0, 264, 184}, IntRect{5, 2, 259, 181}}, teams},
        {{8.0f, IntRect{0, 8, 264, 176}, IntRect{0, 8, 264, 176}}, teams},
        {{2.0f, IntRect{8, 0, 256, 184}, IntRect{8, 0, 256, 184}}, teams},
        // R = 6: 12 tile columns of 16 and 13 bands; 10 strips on 5 threads,
        // 12 of one tile on 6 or 7. R = 3: 31 tile columns of 8 and 5 bands.
        {{5.5f, IntRect{8, 24, 200, 128}, IntRect{11, 27, 197, 125}}, oddTeams},
        {{2.5f, IntRect{0, 48, 248, 88}, IntRect{0, 48, 248, 88}}, oddTeams},
    };
    for (const auto& [c, threadCounts] : cases)
        for (int threads : threadCounts) ExpectTheBitsOfOnePassAtATime(c, threads, 23);
    // One thread: 2 strips, and a strip per tile (more asked than there
    // are tiles), over 13 bands, strips of one tile at R = 16, one band, and an
    // odd band count.
    struct OneThreadStrips {
        explicit OneThreadStrips(int32_t strips) { g_oneThreadStrips = strips; }
        ~OneThreadStrips() { g_oneThreadStrips = 1; }
    };
    for (const int32_t count : {2, 1000}) {
        SCOPED_TRACE(testing::Message() << count << " strips");
        const OneThreadStrips cut(count);
        for (const size_t i : {0, 2, 3, 5}) ExpectTheBitsOfOnePassAtATime(cases[i].first, 1, 23);
    }
}

// With a round in flight per thread, each sweeping down full rows behind the
// round before it (which blurs its residual's rows first), the solve gives the
// bits of the passes one at a time: teams of 1 to 8, odd band counts, one band,
// tile rows of one band and of three, rectangles of fewer pairs of bands than
// the rounds in flight or than the column pass of Ap trails the gradient by.
TEST_P(ToneSolverTest, WithRoundsInFlightTheSolveKeepsItsBits) {
    ScopedPixelsPerThread few(64);
    ScopedSchedule inFlight(SolveSchedule::kRoundsInFlight);
    const PassByPassCase cases[] = {
        // 23 bands, R = 8: tiles of 16 rows, the last 24.
        {7.5f, IntRect{0, 0, 264, 184}, IntRect{3, 5, 260, 181}},
        // 13 bands, R = 12: tiles of 24 rows, each ending inside a pair of bands.
        {12.0f, IntRect{8, 40, 200, 144}, IntRect{11, 41, 199, 143}},
        // A tile row per band (R = 2), 5 bands.
        {2.0f, IntRect{8, 24, 256, 64}, IntRect{9, 24, 255, 61}},
        // One band; two bands, one pair (R = 1 and R = 5).
        {3.0f, IntRect{8, 96, 200, 104}, IntRect{8, 97, 190, 103}},
        {5.0f, IntRect{16, 64, 216, 80}, IntRect{21, 64, 210, 80}},
        // Three pairs and an odd band, R = 16: fewer units than 8 rounds in flight.
        {16.0f, IntRect{0, 16, 64, 72}, IntRect{3, 20, 61, 70}},
    };
    for (const PassByPassCase& c : cases)
        for (int threads = 1; threads <= 8; ++threads) ExpectTheBitsOfOnePassAtATime(c, threads, 25);
}

TEST_P(ToneSolverTest, WithoutLineValuesNothingMoves) {
    Planes p = Scene(6);
    std::fill(p.s.begin(), p.s.end(), kNoLine);
    const std::vector<int16_t> before = p.h;
    ASSERT_EQ(Solve(p, kSolverRect, kSolverRect, 4.0f), 0);
    EXPECT_EQ(p.h, before);
    for (size_t i = 0; i < p.x.size(); ++i) ASSERT_EQ(p.x[i], static_cast<float>(before[i])) << i;
}

TEST_P(ToneSolverTest, LineValuesEqualToTheOriginalLeaveIt) {
    Planes p = Scene(7);
    for (size_t i = 0; i < p.s.size(); ++i) p.s[i] = p.o[i];
    const std::vector<int16_t> before = p.h;
    ASSERT_EQ(Solve(p, kSolverRect, kSolverRect, 4.0f), 0);
    EXPECT_EQ(p.h, before);
    for (size_t i = 0; i < p.x.size(); ++i) ASSERT_EQ(p.x[i], static_cast<float>(before[i])) << i;
}

TEST_P(ToneSolverTest, WritesOnlyInsideTheOutputRectangleWhereLinesAre) {
    Planes p = Scene(8);
    const Planes before = p;
    ASSERT_EQ(Solve(p, kOutputRect, kSolverRect, 3.0f), 0);
    int changed = 0;
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kStride; ++x) {
            const size_t i = p.At(x, y);
            const bool writable = p.s[i] != kNoLine && x >= kOutputRect.left && x < kOutputRect.right &&
                                  y >= kOutputRect.top && y < kOutputRect.bottom;
            if (!writable) {
                ASSERT_EQ(p.h[i], before.h[i]) << x << "," << y;
            }
            ASSERT_GE(p.h[i], 0);
            ASSERT_LE(p.h[i], 255);
            changed += p.h[i] != before.h[i];
        }
    EXPECT_GT(changed, 0);
}

TEST_P(ToneSolverTest, DarkLinesOnWhitePushLevelsToTheirLimitsAndNoFurther) {
    // Black lines over a white original: the push drives x below 0, where it is
    // clamped; the stored levels stay within 0..255.
    Planes p(32, 32);
    for (size_t i = 0; i < p.s.size(); ++i) {
        p.o[i] = 255;
        p.h[i] = 255;
        p.s[i] = (i / 32) % 4 == 0 ? 0.0f : kNoLine;
    }
    Planes expected = p;
    ASSERT_EQ(Solve(p, IntRect{0, 0, 32, 32}, IntRect{0, 0, 32, 32}, 4.0f), 0);
    tone_test::RefSolve(expected, IntRect{0, 0, 32, 32}, IntRect{0, 0, 32, 32}, 4, 8, 4.0f / 64.0f);
    EXPECT_EQ(p.h, expected.h);
    for (float x : p.x) EXPECT_TRUE(std::isfinite(x));
}

TEST_P(ToneSolverTest, LargeIntervalsAreSolvedLikeSmallOnes) {
    // R = 250, beyond the 32-bit range of R^4 (the blur's own tests check its
    // weights there).
    Planes p = Scene(9), expected = Scene(9);
    ASSERT_EQ(Solve(p, kOutputRect, kSolverRect, 249.5f), 0);
    tone_test::RefSolve(expected, kOutputRect, kSolverRect, 250, ToneTileSide(250), 249.5f / 64.0f);
    EXPECT_EQ(p.h, expected.h);
    EXPECT_NE(p.h, Scene(9).h);
    for (float x : p.x) ASSERT_TRUE(std::isfinite(x));
}

TEST_P(ToneSolverTest, AnEmptySolverRectangleDoesNothing) {
    Planes p = Scene(10);
    const Planes before = p;
    EXPECT_EQ(Solve(p, IntRect{0, 0, 0, 0}, IntRect{8, 8, 8, 16}, 3.0f), 0);
    EXPECT_EQ(p.h, before.h);
    EXPECT_EQ(p.x, before.x);
}

TEST_P(ToneSolverTest, AFailedBlurAllocationIsReportedAndLeavesTheLevels) {
    // The scratch of either thread: all of it is taken before the solve starts.
    ScopedPixelsPerThread few(64);
    omp_set_num_threads(2);
    for (int failing : {1, 2}) {
        Planes p = Scene(11);
        const std::vector<int16_t> before = p.h;
        PlaneAllocatorSpy spy;
        spy.FailAllocation(failing);
        EXPECT_EQ(Solve(p, kOutputRect, kSolverRect, 3.0f), kErrAlignedAlloc) << failing;
        EXPECT_EQ(p.h, before) << failing;
        EXPECT_EQ(spy.LiveBlocks(), 0u) << failing;
        EXPECT_EQ(spy.BadReleases(), 0) << failing;
    }
}

TEST_P(ToneSolverTest, TheEntryPointKeepsTheCallersThreadSetting) {
    // The caller's OpenMP setting bounds the solve and is left as it was.
    ScopedPixelsPerThread few(64);
    omp_set_num_threads(3);
    Planes p = Scene(12), expected = Scene(12);
    PlaneAllocatorSpy spy;
    ASSERT_EQ(SolveToneCompensation(kStride, kOutputRect, kSolverRect, 3.0f, 3.0f / 64.0f, p.o.data(), p.h.data(),
                                    p.x.data(), p.r.data(), p.Ap.data(), p.s.data(), p.c.data()),
              0);
    EXPECT_EQ(omp_get_max_threads(), 3);
    EXPECT_EQ(spy.Allocations(), 3) << "one scratch line per thread, taken once per solve";
    omp_set_num_threads(1);
    ASSERT_EQ(Solve(expected, kOutputRect, kSolverRect, 3.0f), 0);
    EXPECT_EQ(p.h, expected.h);
}

TEST_P(ToneSolverTest, AKeptScratchIsTakenOnceAndGivesTheSameLevels) {
    // A caller that keeps the scratch from solve to solve: its blocks are taken
    // by the first solve and used again while they are large enough; more
    // threads take new ones in their place; a failure to take them is reported
    // as before, and the kept ones stay. The levels are those of a solve
    // without a kept scratch.
    ScopedPixelsPerThread few(64);
    Planes expected = Scene(14);
    omp_set_num_threads(1);
    ASSERT_EQ(Solve(expected, kOutputRect, kSolverRect, 3.0f), 0);
    PlaneAllocatorSpy spy;
    {
        ToneSolverScratch kept;
        struct Step {
            int threads;
            IntRect output, solver;
            int failing;  // allocation that fails, 0: none
            HostErr result;
            int allocations;  // taken so far
        };
        const Step steps[] = {
            {2, kOutputRect, kSolverRect, 0, 0, 2},
            {2, kOutputRect, kSolverRect, 0, 0, 2},
            {1, kOutputRect, kSolverRect, 0, 0, 2},
            {2, IntRect{12, 20, 33, 38}, IntRect{8, 16, 40, 40}, 0, 0, 2},  // a smaller part of the grid
            {3, kOutputRect, kSolverRect, 2, kErrAlignedAlloc, 4},
            {2, kOutputRect, kSolverRect, 0, 0, 4},
            {3, kOutputRect, kSolverRect, 0, 0, 7},
            {3, kOutputRect, kSolverRect, 0, 0, 7},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.threads << " threads, " << step.allocations << " taken");
            omp_set_num_threads(step.threads);
            spy.FailAllocation(step.failing);
            Planes p = Scene(14);
            EXPECT_EQ(RunToneCompensation(p.View(), step.output, step.solver, 3.0f, 3.0f / 64.0f, &kept), step.result);
            EXPECT_EQ(spy.Allocations(), step.allocations);
            EXPECT_TRUE(kept.Holds());
            if (step.result != 0) {
                EXPECT_EQ(p.h, Scene(14).h);
            } else if (step.solver.left == kSolverRect.left && step.solver.top == kSolverRect.top) {
                EXPECT_EQ(p.h, expected.h);
            }
        }
        EXPECT_EQ(spy.LiveBlocks(), 3u);
    }
    EXPECT_EQ(spy.LiveBlocks(), 0u);
    EXPECT_EQ(spy.BadReleases(), 0);
}

// The caller's row work: before the solve, the levels it starts from
// (widened from the original); after, a copy of each stored output row. Every
// row counted, from whichever thread comes to it.
class LevelsRowWork final : public SolveRowWork {
public:
    explicit LevelsRowWork(Planes& p) : p_(p), before_(p.rows), after_(p.rows), stored_(p.h.size(), -1) {}
    void BeforeSolverRows(int32_t top, int32_t bottom) const override {
        for (int32_t y = top; y < bottom; ++y) {
            before_[y].fetch_add(1);
            for (int32_t x = 0; x < p_.stride; ++x) p_.h[p_.At(x, y)] = p_.o[p_.At(x, y)];
        }
    }
    void AfterOutputRows(int32_t top, int32_t bottom) const override {
        for (int32_t y = top; y < bottom; ++y) {
            after_[y].fetch_add(1);
            for (int32_t x = 0; x < p_.stride; ++x) stored_[p_.At(x, y)] = p_.h[p_.At(x, y)];
        }
    }
    int Before(int32_t y) const { return before_[y].load(); }
    int After(int32_t y) const { return after_[y].load(); }
    int16_t Stored(size_t i) const { return stored_[i]; }

private:
    Planes& p_;
    mutable std::vector<std::atomic<int>> before_, after_;
    mutable std::vector<int16_t> stored_;
};

TEST_P(ToneSolverTest, TheCallersRowWorkComesOnceARowBeforeTheSolveReadsItAndAfterItsStore) {
    // Planes whose levels hold nothing of the original until the row work
    // widens it: a solve that read a row before the work came to it would not
    // give the levels of a solve started from the widened original.
    ScopedPixelsPerThread few(64);
    Planes expected = Scene(16);
    omp_set_num_threads(1);
    ASSERT_EQ(Solve(expected, kOutputRect, kSolverRect, 3.0f), 0);
    struct Case {
        int threads;
        SolveSchedule schedule;
        int failing;  // allocation that fails, 0: none
    };
    const Case cases[] = {
        {1, SolveSchedule::kStages, 0},         {2, SolveSchedule::kStages, 0}, {3, SolveSchedule::kStages, 0},
        {8, SolveSchedule::kStages, 0},         {1, SolveSchedule::kStrips, 0}, {3, SolveSchedule::kStrips, 0},
        {2, SolveSchedule::kRoundsInFlight, 0}, {2, SolveSchedule::kStages, 1},
    };
    PlaneAllocatorSpy spy;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, schedule " << static_cast<int>(c.schedule)
                                        << (c.failing ? ", the scratch failing" : ""));
        omp_set_num_threads(c.threads);
        g_solveSchedule = c.schedule;
        spy.FailAllocation(c.failing);
        Planes p = Scene(16);
        std::fill(p.h.begin(), p.h.end(), int16_t{0x777});
        const LevelsRowWork work(p);
        const HostErr result = RunToneCompensation(p.View(), kOutputRect, kSolverRect, 3.0f, 3.0f / 64.0f,
                                                   nullptr, &work);
        g_solveSchedule = SolveSchedule::kByRule;
        EXPECT_EQ(result, c.failing ? kErrAlignedAlloc : 0);
        for (int32_t y = 0; y < kRows; ++y) {
            EXPECT_EQ(work.Before(y), 1) << "row " << y;
            const bool output = !c.failing && y >= kOutputRect.top && y < kOutputRect.bottom;
            EXPECT_EQ(work.After(y), output ? 1 : 0) << "row " << y;
        }
        if (c.failing) {
            EXPECT_EQ(p.h, Scene(16).h);
            continue;
        }
        EXPECT_EQ(p.h, expected.h);
        for (int32_t y = kOutputRect.top; y < kOutputRect.bottom; ++y)
            for (int32_t x = 0; x < kStride; ++x) ASSERT_EQ(work.Stored(p.At(x, y)), p.h[p.At(x, y)]) << x << ", " << y;
    }
    spy.FailAllocation(0);
}

TEST_P(ToneSolverTest, AKeptScratchMakesRoomForTheStripsHandOver) {
    // Strips hand their states over through their threads' scratch blocks: a
    // kept scratch taken for stages is replaced by blocks with that room, which
    // then serve stages and strips alike.
    ScopedPixelsPerThread few(64);
    Planes expected = Scene(15);
    omp_set_num_threads(1);
    ASSERT_EQ(Solve(expected, kOutputRect, kSolverRect, 7.5f), 0);
    PlaneAllocatorSpy spy;
    {
        ToneSolverScratch kept;
        struct Step {
            int threads;
            bool strips;
            int allocations;  // taken so far
        };
        const Step steps[] = {{2, false, 2}, {2, true, 4}, {2, false, 4}, {1, true, 4}, {2, true, 4}, {3, true, 7}};
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << step.threads << " threads" << (step.strips ? " in strips" : ""));
            omp_set_num_threads(step.threads);
            g_solveSchedule = step.strips ? SolveSchedule::kStrips : SolveSchedule::kStages;
            Planes p = Scene(15);
            EXPECT_EQ(RunToneCompensation(p.View(), kOutputRect, kSolverRect, 7.5f, 7.5f / 64.0f, &kept), 0);
            g_solveSchedule = SolveSchedule::kByRule;
            EXPECT_EQ(spy.Allocations(), step.allocations);
            EXPECT_EQ(p.h, expected.h);
        }
        EXPECT_EQ(spy.LiveBlocks(), 3u);
    }
    EXPECT_EQ(spy.LiveBlocks(), 0u);
    EXPECT_EQ(spy.BadReleases(), 0);
}

TEST_P(ToneSolverTest, AKeptScratchAboveTheBoundIsReleasedAfterItsSolve) {
    // A radius of a hundred thousand pixels needs lines beyond what is worth
    // keeping.
    omp_set_num_threads(1);
    Planes p = Scene(15);
    PlaneAllocatorSpy spy;
    ToneSolverScratch kept;
    ASSERT_GT(ToneSolverScratchBytes(kSolverRect, 1e5f), kKeptSolverScratchBytes);
    ASSERT_EQ(RunToneCompensation(p.View(), kOutputRect, kSolverRect, 1e5f, 1e5f / 64.0f, &kept), 0);
    EXPECT_EQ(spy.Allocations(), 1);
    EXPECT_FALSE(kept.Holds());
    EXPECT_EQ(spy.LiveBlocks(), 0u);
}

// A one-thread solve of a large rectangle takes the strips, whose scratch the
// preview's memory estimate must count; with a huge interval their states (one
// per band, growing with the radius) would run to gigabytes, so such a solve
// keeps the stages and their scratch, instead of failing for want of memory.
TEST_P(ToneSolverTest, TheScratchEstimateCountsTheStripsWhereASolveTakesThem) {
    omp_set_num_threads(1);
    const IntRect page{0, 0, 2000, 3000};
    struct Case {
        float interval;
        bool strips;
    };
    const Case cases[] = {{8.0f, true}, {30.0f, true}, {1e5f, false}, {3e38f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "I = " << c.interval);
        const int32_t radius = ToneBlurRadius(c.interval);
        const uint64_t stages = BoxBlurScratchBytes(2000, 3000, radius, 1);
        const uint64_t estimate = ToneSolverScratchBytes(page, c.interval);
        if (c.strips) {
            EXPECT_GT(estimate, stages);
            EXPECT_LE(estimate, stages + kKeptSolverScratchBytes);
        } else {
            EXPECT_EQ(estimate, stages);
        }
    }
    // Smaller than the strips pay for: the stages.
    EXPECT_EQ(ToneSolverScratchBytes({0, 0, 2000, 104}, 8.0f), BoxBlurScratchBytes(2000, 104, 8, 1));
}

TEST_P(ToneSolverTest, ASmallRectangleRunsOnOneThread) {
    omp_set_num_threads(8);
    Planes p = Scene(13);
    PlaneAllocatorSpy spy;
    ASSERT_EQ(Solve(p, kOutputRect, kSolverRect, 3.0f), 0);
    EXPECT_EQ(spy.Allocations(), 1);
    EXPECT_EQ(omp_get_max_threads(), 8);
}

}  // namespace
