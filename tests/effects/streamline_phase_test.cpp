// The streamline phase grid: couplings, relaxation and prolongation keep every
// phasor a unit number (a cell without neighbours keeps its own), bring the
// phases of a uniform field into step, and never move a pinned cell.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/streamline_cells.h"

namespace {

// Cells whose lines all run along d, with phases spread by a fixed rule.
std::vector<StreamlineCell> UniformCells(int32_t h, int32_t l, Vec2 d) {
    std::vector<StreamlineCell> cells(static_cast<size_t>(h * l));
    const Vec2 k = WaveVectorOf(d);
    for (size_t c = 0; c < cells.size(); ++c) {
        cells[c].kx = k.x;
        cells[c].ky = k.y;
        const double theta = 2.4 * static_cast<double>(c * c % 17);
        cells[c].re = std::cos(theta);
        cells[c].im = std::sin(theta);
    }
    return cells;
}

void RunLevels(std::vector<StreamlineCell>& cells, int32_t h, int32_t l) {
    for (int32_t s = 4; s >= 1; s /= 2) {
        ComputeCellCoupling(cells.data(), h, l, s);
        RelaxPhaseField(cells.data(), h, l, s);
        if (s > 1) ProlongPhaseField(cells.data(), h, l, s);
    }
}

bool AllUnit(const std::vector<StreamlineCell>& cells) {
    for (const StreamlineCell& c : cells)
        if (!(std::fabs(std::hypot(c.re, c.im) - 1) < 1e-9)) return false;
    return true;
}

TEST(StreamlinePhases, EveryPhasorStaysAUnitNumberOnSmallGrids) {
    // At spacing 4 on grids of at most 4 cells a side, cell (0, 0) has no
    // neighbour: its sum is 0 and it keeps its start phase.
    const struct {
        int32_t h, l;
    } grids[] = {{2, 2}, {3, 3}, {4, 4}, {2, 9}, {9, 2}, {5, 5}, {17, 3}};
    for (const auto& g : grids) {
        std::vector<StreamlineCell> cells = UniformCells(g.h, g.l, Vec2{0.6, 0.8});
        const StreamlineCell first = cells[0];
        ComputeCellCoupling(cells.data(), g.h, g.l, 4);
        RelaxPhaseField(cells.data(), g.h, g.l, 4);
        if (g.h <= 4 && g.l <= 4) {
            EXPECT_EQ(cells[0].re, first.re) << g.h << " x " << g.l;
            EXPECT_EQ(cells[0].im, first.im) << g.h << " x " << g.l;
        }
        RunLevels(cells, g.h, g.l);
        EXPECT_TRUE(AllUnit(cells)) << g.h << " x " << g.l;
    }
}

TEST(StreamlinePhases, NeighboursOfAUniformFieldComeIntoStep) {
    // Lines along x: one cell up advances the phase by ky, one to the right by
    // kx (= 0). After the relaxation the neighbours agree with that.
    const int32_t h = 24, l = 20;
    const Vec2 directions[] = {{1, 0}, {0, 1}, {0.8, 0.6}};
    for (const Vec2& d : directions) {
        std::vector<StreamlineCell> cells = UniformCells(h, l, d);
        RunLevels(cells, h, l);
        int32_t off = 0;
        for (int32_t i = 0; i + 1 < l; ++i) {
            for (int32_t j = 0; j + 1 < h; ++j) {
                const StreamlineCell& c = cells[static_cast<size_t>(i * h + j)];
                const StreamlineCell& r = cells[static_cast<size_t>(i * h + j + 1)];
                const StreamlineCell& u = cells[static_cast<size_t>((i + 1) * h + j)];
                const double expectRight = std::atan2(c.im, c.re) + c.kx;
                const double expectUp = std::atan2(c.im, c.re) + c.ky;
                const double dr = std::remainder(std::atan2(r.im, r.re) - expectRight, 2 * kStreamlinePi);
                const double du = std::remainder(std::atan2(u.im, u.re) - expectUp, 2 * kStreamlinePi);
                if (std::fabs(dr) > 0.3 || std::fabs(du) > 0.3) ++off;
            }
        }
        // Defects (places where a line ends) may remain, but few.
        EXPECT_LT(off, (h - 1) * (l - 1) / 10) << d.x << ", " << d.y;
    }
}

TEST(StreamlinePhases, PinnedCellsNeverChange) {
    const int32_t h = 12, l = 12;
    std::vector<StreamlineCell> cells = UniformCells(h, l, Vec2{1, 0});
    for (int32_t j = 0; j < h; ++j) cells[static_cast<size_t>(5 * h + j)].pinned = 1;
    const std::vector<StreamlineCell> before = cells;
    RunLevels(cells, h, l);
    for (int32_t j = 0; j < h; ++j) {
        const size_t c = static_cast<size_t>(5 * h + j);
        EXPECT_EQ(cells[c].re, before[c].re);
        EXPECT_EQ(cells[c].im, before[c].im);
    }
}

TEST(StreamlinePhases, UpdateFromNeighboursKeepsAPhasorWhoseSumIsZero) {
    std::vector<StreamlineCell> cells = UniformCells(3, 1, Vec2{1, 0});
    // No couplings computed: every term is 0.
    const StreamlineCell middle = cells[1];
    EXPECT_EQ(UpdateCellFromNeighbours(cells.data(), 1, 3, 1, kLeftNeighbour | kRightNeighbour), 0.0);
    EXPECT_EQ(cells[1].re, middle.re);
    EXPECT_EQ(cells[1].im, middle.im);
}

TEST(StreamlineGrid, GeometryCentredOnTheBoundsAndBounded) {
    StreamlineGrid g;
    ASSERT_TRUE(MakeStreamlineGrid(10, 20, 100, 50, 2, g));
    EXPECT_EQ(g.h, 52);  // ceil(50 + 1.5)
    EXPECT_EQ(g.l, 27);  // ceil(25 + 1.5)
    EXPECT_DOUBLE_EQ(g.u + (g.h - 1) * 2 / 2.0, 60);
    EXPECT_DOUBLE_EQ(g.v + (g.l - 1) * 2 / 2.0, 45);
    EXPECT_EQ(g.m, 8 * 52 - 7);
    EXPECT_EQ(g.o, 8 * 27 - 7);
    // Zero-size guides still give two cells a side.
    ASSERT_TRUE(MakeStreamlineGrid(0, 0, 0, 0, 1, g));
    EXPECT_EQ(g.h, 2);
    EXPECT_EQ(g.l, 2);
    // Grids past the limit, and intervals that give no grid, are refused.
    EXPECT_FALSE(MakeStreamlineGrid(0, 0, 1e4, 1e4, 0.1, g));
    EXPECT_FALSE(MakeStreamlineGrid(0, 0, 100, 100, 0, g));
    EXPECT_FALSE(MakeStreamlineGrid(0, 0, 100, 100, std::nan(""), g));
}

}  // namespace
