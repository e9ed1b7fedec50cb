// The stripe image, the crest search and the tracing of streamlines over
// phase grids built by hand: plane waves whose crests are known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/streamline_region.h"
#include "effects/streamline_stripes.h"
#include "effects/streamline_trace.h"
#include "geometry/scan_converter.h"

namespace {

// Cells of one plane wave whose lines run along x: crests on whole rows
// (cell y = 0, 1, 2, ...), the phase of cell (j, i) being k . (j, i).
struct WaveGrid {
    int32_t h, l;
    std::vector<StreamlineCell> cells;
    std::vector<uint8_t> mask;
    std::vector<float> image;

    WaveGrid(int32_t columns, int32_t rows, Vec2 direction = {1, 0}) : h(columns), l(rows) {
        const Vec2 k = WaveVectorOf(direction);
        cells.resize(static_cast<size_t>(h * l));
        for (int32_t i = 0; i < l; ++i)
            for (int32_t j = 0; j < h; ++j) {
                StreamlineCell& c = cells[static_cast<size_t>(i * h + j)];
                c.kx = k.x, c.ky = k.y;
                const double phase = k.x * j + k.y * i;
                c.re = std::cos(phase), c.im = std::sin(phase);
            }
        mask.assign(static_cast<size_t>(M() * O()), kRegionFree);
        image.assign(mask.size(), 0.0f);
        RenderStripeField(image.data(), M(), O(), cells.data(), h, l, 1);
    }
    int32_t M() const { return 8 * h - 7; }
    int32_t O() const { return 8 * l - 7; }
    TraceGrid Grid() { return TraceGrid{cells.data(), h, l, mask.data(), M(), O()}; }
    // Traces every line; answers the lines the sink got.
    std::vector<std::vector<Vec2>> TraceAll() {
        std::vector<std::vector<Vec2>> lines;
        TraceStreamlines(Grid(), image.data(), [&](const Vec2* p, int32_t n) {
            lines.emplace_back(p, p + n);
            return HostErr{0};
        });
        return lines;
    }
};

TEST(StreamlineStripes, TheImageDoesNotDependOnTheThreads) {
    WaveGrid wave(37, 29, Vec2{0.6, 0.8});
    for (int32_t threads : {2, 3, 8}) {
        std::vector<float> other(wave.image.size(), -1.0f);
        RenderStripeField(other.data(), wave.M(), wave.O(), wave.cells.data(), wave.h, wave.l, threads);
        EXPECT_EQ(other, wave.image) << threads << " threads";
    }
}

TEST(StreamlineStripes, CrestsOnTheWholeRowsOfAPlaneWave) {
    WaveGrid wave(20, 20);
    // Inside the grid the image peaks on every 8th fine row.
    const int32_t x = 80;
    for (int32_t y = 40; y < 120; ++y) {
        const float v = wave.image[static_cast<size_t>(y * wave.M() + x)];
        if (y % 8 == 0) {
            EXPECT_GT(v, 1.0f) << y;
        } else {
            EXPECT_LT(v, wave.image[static_cast<size_t>((y - y % 8) * wave.M() + x)]) << y;
        }
    }
    // The crest search moves across the lines onto the nearest crest; with
    // sign -1 onto a trough halfway between.
    const struct {
        Vec2 from;
        int32_t sign;
        double y;
    } cases[] = {{{5, 7.3}, 1, 7}, {{5, 6.8}, 1, 7}, {{12.5, 10.2}, 1, 10}, {{5, 7.3}, -1, 7.5}, {{5, 6.8}, -1, 6.5}};
    for (const auto& c : cases) {
        Vec2 p = c.from;
        double f = 0;
        FindCrest(wave.cells.data(), wave.h, wave.l, c.sign, p, f);
        EXPECT_NEAR(p.y, c.y, 0.01) << c.from.y << " sign " << c.sign;
        EXPECT_NEAR(p.x, c.from.x, 1e-9) << "only across the lines";
        if (c.sign > 0) {
            EXPECT_GT(f, 1.0);
        }
    }
}

TEST(StreamlineTrace, OneLineAlongEveryCrestEachSeedUsedOnce) {
    WaveGrid wave(30, 12);
    const std::vector<std::vector<Vec2>> lines = wave.TraceAll();
    // One line on each crest y = 0 .. 11 (those on the border rows from seeds
    // near them that the crest search moved there).
    ASSERT_EQ(lines.size(), 12u);
    std::vector<int> crests;
    for (const auto& line : lines) crests.push_back(static_cast<int>(std::lround(line[0].y)));
    std::sort(crests.begin(), crests.end());
    EXPECT_EQ(crests, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (const auto& line : lines) {
        ASSERT_GT(line.size(), 4u);
        for (const Vec2& p : line) EXPECT_NEAR(p.y, std::round(line[0].y), 0.02);
        const double span = std::fabs(line.back().x - line.front().x);
        EXPECT_GT(span, 28) << "the line runs across the grid";
    }
    // Every seed pixel is stamped now: tracing again finds nothing.
    EXPECT_TRUE(wave.TraceAll().empty());
}

TEST(StreamlineTrace, ALineStopsAtAStampedLineAndIsExtendedAtMostOneAndAHalfCells) {
    WaveGrid wave(30, 12);
    // A stamped wall across the lines at x = 15.
    for (int32_t y = 0; y < wave.O(); ++y) wave.mask[static_cast<size_t>(y * wave.M() + 120)] = kRegionStamped;
    Vec2Array line;
    Vec2 seed{5, 6};
    double f = 0;
    FindCrest(wave.cells.data(), wave.h, wave.l, 1, seed, f);
    const TraceResult r = TraceStreamline(wave.Grid(), seed, line);
    double right = 0;
    for (int32_t i = 0; i < line.count; ++i) right = std::max(right, line[i].x);
    const bool towardsWall = r.forwardEnd == kTraceBlocked || r.backwardEnd == kTraceBlocked;
    ASSERT_TRUE(towardsWall);
    EXPECT_LT(right, 15 + 1.5);
    EXPECT_GT(right, 14.5);
    // The extension stays on the crest the line ran on (y = 6), not half a
    // line to its side.
    for (int32_t i = 0; i < line.count; ++i) EXPECT_NEAR(line[i].y, 6, 0.02) << line[i].x;
}

TEST(StreamlineTrace, EachHalfOfATraceIsBounded) {
    // A crest 3,000 cells long: the forward half stops at its point limit,
    // the backward half once the line holds more than the limit.
    WaveGrid wave(3000, 3);
    Vec2Array line;
    const TraceResult r = TraceStreamline(wave.Grid(), Vec2{1500, 1}, line);
    EXPECT_EQ(r.forwardEnd, kTraceLeft);
    EXPECT_EQ(r.closed, 0);
    EXPECT_LE(line.count, kTracePointLimit + 1);
    EXPECT_GE(line.count, kTracePointLimit);
}

TEST(StreamlineTrace, ShortLinesAreStampedButNotWritten) {
    // Only a window two cells wide is free: every line there is at most a
    // few points long.
    WaveGrid wave(30, 12);
    std::fill(wave.mask.begin(), wave.mask.end(), kRegionOutside);
    for (int32_t y = 0; y < wave.O(); ++y)
        for (int32_t x = 80; x <= 84; ++x) wave.mask[static_cast<size_t>(y * wave.M() + x)] = kRegionFree;
    EXPECT_TRUE(wave.TraceAll().empty());
    int32_t stamped = 0;
    for (uint8_t m : wave.mask) stamped += m == kRegionStamped;
    EXPECT_GT(stamped, 0) << "the short lines still block later ones";
}

TEST(StreamlineTrace, StampsStayInsideTheMask) {
    std::vector<uint8_t> mask(5 * 4, 0);
    const Vec2 points[] = {{-1, -1}, {0, 0}, {0.5, 0.375}, {10, 10}, {std::nan(""), 0}};
    for (const Vec2& p : points) StampPoint(mask.data(), 5, 4, p, 1);
    // (0, 0) stamps fine pixels 0 .. 1 both ways, (0.5, 0.375) is fine pixel
    // (4, 3): columns 3 .. 4, rows 2 .. 3 of the 5 x 4 mask; the others nothing.
    const std::vector<uint8_t> expected = {1, 1, 0, 0, 0,  //
                                           1, 1, 0, 0, 0,  //
                                           0, 0, 0, 1, 1,  //
                                           0, 0, 0, 1, 1};
    EXPECT_EQ(mask, expected);
}

TEST(StreamlineTrace, SmoothingKeepsTheEndsAndStraightRuns) {
    Vec2Array line;
    for (int32_t i = 0; i < 8; ++i) line.Append(Vec2{static_cast<double>(i), i % 2 ? 0.5 : 0.0});
    Vec2Array straight;
    for (int32_t i = 0; i < 8; ++i) straight.Append(Vec2{static_cast<double>(i), 2.0});
    SmoothPolyline(line, 10);
    SmoothPolyline(straight, 10);
    EXPECT_EQ(line[0].y, 0.0);
    EXPECT_EQ(line[7].y, 0.5);
    for (int32_t i = 2; i < 6; ++i) EXPECT_NEAR(line[i].y, 0.25, 0.05) << i;
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(straight[i].y, 2.0);
    Vec2Array four;
    for (int32_t i = 0; i < 4; ++i) four.Append(Vec2{static_cast<double>(i), i % 2 ? 1.0 : 0.0});
    SmoothPolyline(four, 10);
    EXPECT_EQ(four[1].y, 1.0) << "fewer than 5 points stay as they are";
}

TEST(StreamlineRegion, ZeroRunsWidenByASquare) {
    const struct {
        const char* row;
        int32_t a;
        const char* widened;
    } cases[] = {
        {"xxxx.xxxx", 2, "xx.....xx"}, {".xxxxxxx.", 1, "..xxxxx.."},
        {"xxxxxxxxx", 2, "xxxxxxxxx"}, {"x..xxxx.x", 1, "....xx..."},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> mask;
        for (const char* p = c.row; *p; ++p) mask.push_back(*p == '.' ? 0 : 255);
        ErodeMaskRuns(mask.data(), static_cast<int32_t>(mask.size()), 1, c.a);
        std::string got;
        for (uint8_t m : mask) got += m == 0 ? '.' : 'x';
        EXPECT_EQ(got, c.widened) << c.row;
    }
    // Rows, then columns: one free pixel becomes a square.
    std::vector<uint8_t> grid(7 * 7, 255);
    grid[3 * 7 + 3] = 0;
    ErodeMaskRuns(grid.data(), 7, 7, 2);
    int32_t free = 0;
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            const bool inside = std::abs(x - 3) <= 2 && std::abs(y - 3) <= 2;
            EXPECT_EQ(grid[static_cast<size_t>(y * 7 + x)] == 0, inside) << x << ", " << y;
            free += grid[static_cast<size_t>(y * 7 + x)] == 0;
        }
    EXPECT_EQ(free, 25);
}

}  // namespace

namespace {

double BoundaryLength(const BezierArray& boundary) {
    double length = 0;
    for (int32_t i = 0; i < boundary.count; ++i) {
        Vec2 a = boundary[i].p0;
        for (int k = 1; k <= 32; ++k) {
            Vec2 b;
            Bezier::PointAt(boundary[i], k / 32.0, b);
            length += Vec2::Distance(a, b);
            a = b;
        }
    }
    return length;
}

TEST(StreamlineRegion, AClosedGuideSpansWhatItEncloses) {
    // A circle of radius 20 as four cubics, starting on the right. Its outline
    // crosses the start the short way (not back round the whole circle, which
    // would cancel the winding inside): filled under the non-zero rule it
    // covers the disc and nothing outside it.
    constexpr double k = 0.5522847498 * 20;
    StreamlineGuide circle;
    circle.closed = true;
    circle.cubics = {Bezier{{20, 0}, {20, k}, {k, 20}, {0, 20}}, Bezier{{0, 20}, {-k, 20}, {-20, k}, {-20, 0}},
                     Bezier{{-20, 0}, {-20, -k}, {-k, -20}, {0, -20}}, Bezier{{0, -20}, {k, -20}, {20, -k}, {20, 0}}};
    BezierArray boundary;
    BuildRegionBoundary(&circle, 1, Rect{-20, 20, 20, -20}, boundary);
    ASSERT_GT(boundary.count, 0);
    std::vector<uint8_t> pixels(50 * 50, 255);
    ScanConverter converter;
    const Matrix toPixels{1, 0, 0, 1, 25, 25};
    ASSERT_EQ(converter.FillBeziers(boundary, toPixels, pixels.data(), 50, IntRect{0, 0, 50, 50}, kFillNonZero, 0), 0);
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 50; ++x) {
            const double r = std::hypot(x - 25, y - 25);
            if (r < 19 || r > 21) {
                EXPECT_EQ(pixels[static_cast<size_t>(y * 50 + x)] == 0, r < 19) << x << ", " << y;
            }
        }
}

TEST(StreamlineRegion, TwoOpenGuidesSpanTheRegionBetweenThem) {
    StreamlineGuide low, high;
    low.cubics = {Bezier{{0, 0}, {30, 0}, {70, 0}, {100, 0}}};
    high.cubics = {Bezier{{0, 40}, {30, 40}, {70, 40}, {100, 40}}};
    const StreamlineGuide guides[] = {low, high};
    BezierArray boundary;
    BuildRegionBoundary(guides, 2, Rect{0, 40, 100, 0}, boundary);
    // Both guides and the two connectors at their ends: 2 x 100 + 2 x 40.
    EXPECT_NEAR(BoundaryLength(boundary), 280, 1.0);
}

}  // namespace
