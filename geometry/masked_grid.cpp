// Masked-grid filling: argument checks, the pyramid of coarse levels and the
// red-black over-relaxation sweeps, over one or several grids that share a
// mask, in rows side by side.
#include "geometry/masked_grid.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr int32_t kMinCoarseSide = 4;
constexpr int32_t kCoarsestSweeps = 64;
constexpr int32_t kLevelSweeps = 16;
constexpr double kOverRelaxation = 1.5;
// The neighbour mean's weight by the number of neighbours a cell has; three
// neighbours use this decimal, not an exact third.
constexpr double kMeanWeight[5] = {0.0, 1.0, 0.5, 0.33333333, 0.25};

size_t Index(int32_t x, int32_t y, int32_t w) {
    return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
}

// The grids of one level and the threads its loops may take.
struct Level {
    int32_t w, h;
    float* values[kMaxMaskedGrids];
    int32_t count;
    const uint8_t* mask;
    int32_t threads;

    int32_t Team() const { return int64_t{w} * h >= kParallelMaskedGridCells ? threads : 1; }
};

MaskedGridResult CheckArguments(int32_t w, int32_t h, const float* values, const uint8_t* mask) {
    if (w < 0 || h < 0) return MaskedGridResult::kBadArguments;
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (cells == 0) return MaskedGridResult::kFilled;
    if (values == nullptr || mask == nullptr) return MaskedGridResult::kBadArguments;
    return MaskedGridResult::kFilled;
}

// kNonFiniteFixedValue when a fixed cell is not finite; else open cells that
// are not finite start from 0.
MaskedGridResult CheckValues(int64_t cells, float* values, const uint8_t* mask, int32_t threads) {
    bool bad = false;
#pragma omp parallel for num_threads(threads) reduction(|| : bad) if (threads > 1)
    for (int64_t i = 0; i < cells; ++i) bad = bad || (mask[i] == 0 && !std::isfinite(values[i]));
    if (bad) return MaskedGridResult::kNonFiniteFixedValue;
#pragma omp parallel for num_threads(threads) if (threads > 1)
    for (int64_t i = 0; i < cells; ++i) {
        if (mask[i] != 0 && !std::isfinite(values[i])) values[i] = 0.0f;
    }
    return MaskedGridResult::kFilled;
}

void RelaxCell(int32_t x, int32_t y, int32_t w, int32_t h, float* values) {
    const size_t i = Index(x, y, w);
    float sum = 0.0f;
    int count = 0;
    const size_t row = static_cast<size_t>(w);
    if (x > 0) {
        sum += values[i - 1];
        ++count;
    }
    if (x < w - 1) {
        sum += values[i + 1];
        ++count;
    }
    if (y > 0) {
        sum += values[i - row];
        ++count;
    }
    if (y < h - 1) {
        sum += values[i + row];
        ++count;
    }
    if (count == 0) return;  // a single cell has nothing to take after
    const float mean = static_cast<float>(sum * kMeanWeight[count]);
    const float v = values[i];
    values[i] = static_cast<float>(v + kOverRelaxation * (mean - v));
}

// RelaxCell for a cell with all four neighbours, the same operations in the
// same order.
void RelaxInnerCell(float* p, size_t row) {
    float sum = 0.0f;
    sum += p[-1];
    sum += p[1];
    sum += p[-static_cast<ptrdiff_t>(row)];
    sum += p[row];
    const float mean = static_cast<float>(sum * kMeanWeight[4]);
    const float v = *p;
    *p = static_cast<float>(v + kOverRelaxation * (mean - v));
}

// The open cells of row y of the sweep's colour.
void RelaxRow(const Level& g, int32_t y, int32_t sweep) {
    const uint8_t* mask = g.mask + Index(0, y, g.w);
    int32_t x = (y + sweep) & 1;
    if (y == 0 || y == g.h - 1 || g.w < 3) {
        for (; x < g.w; x += 2) {
            if (mask[x] == 0) continue;
            for (int32_t c = 0; c < g.count; ++c) RelaxCell(x, y, g.w, g.h, g.values[c]);
        }
        return;
    }
    if (x == 0) {
        if (mask[0] != 0)
            for (int32_t c = 0; c < g.count; ++c) RelaxCell(0, y, g.w, g.h, g.values[c]);
        x = 2;
    }
    const size_t row = static_cast<size_t>(g.w);
    const size_t start = Index(0, y, g.w);
    for (; x < g.w - 1; x += 2) {
        if (mask[x] == 0) continue;
        for (int32_t c = 0; c < g.count; ++c) RelaxInnerCell(g.values[c] + start + x, row);
    }
    if (x == g.w - 1 && mask[x] != 0)
        for (int32_t c = 0; c < g.count; ++c) RelaxCell(x, y, g.w, g.h, g.values[c]);
}

// Each sweep relaxes the open cells of one colour, which read only cells of
// the other: its rows can go in any order.
void Relax(const Level& g, int32_t sweeps) {
    const int32_t team = g.Team();
#pragma omp parallel num_threads(team) if (team > 1)
    for (int32_t s = 0; s < sweeps; ++s) {
#pragma omp for schedule(static)
        for (int32_t y = 0; y < g.h; ++y) RelaxRow(g, y, s);
    }
}

// Coarse cell (X, Y) covers the fine cells (2X, 2Y), (2X + 1, 2Y), (2X, 2Y + 1),
// (2X + 1, 2Y + 1) that exist; it takes the value of the first fixed one and is
// fixed when any of them is.
void Coarsen(const Level& fine, const Level& coarse, uint8_t* coarseMask) {
    static constexpr int32_t kBlock[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const int32_t team = fine.Team();
#pragma omp parallel for num_threads(team) if (team > 1)
    for (int32_t cy = 0; cy < coarse.h; ++cy) {
        for (int32_t cx = 0; cx < coarse.w; ++cx) {
            const size_t ci = Index(cx, cy, coarse.w);
            coarseMask[ci] = 1;
            for (const auto& offset : kBlock) {
                const int32_t x = 2 * cx + offset[0];
                const int32_t y = 2 * cy + offset[1];
                if (x >= fine.w || y >= fine.h) continue;
                if (fine.mask[Index(x, y, fine.w)] == 0) {
                    for (int32_t c = 0; c < fine.count; ++c)
                        coarse.values[c][ci] = fine.values[c][Index(x, y, fine.w)];
                    coarseMask[ci] = 0;
                    break;
                }
            }
        }
    }
}

void FillLevel(const Level& g) {
    const int32_t cw = g.w / 2 + g.w % 2;
    const int32_t ch = g.h / 2 + g.h % 2;
    if (cw < kMinCoarseSide || ch < kMinCoarseSide) {
        Relax(g, kCoarsestSweeps);
        return;
    }
    {
        const size_t coarseCells = static_cast<size_t>(cw) * static_cast<size_t>(ch);
        std::vector<float> coarseValues(coarseCells * static_cast<size_t>(g.count), 0.0f);
        std::vector<uint8_t> coarseMask(coarseCells, 0);
        Level coarse{cw, ch, {}, g.count, coarseMask.data(), g.threads};
        for (int32_t c = 0; c < g.count; ++c) coarse.values[c] = coarseValues.data() + coarseCells * c;
        Coarsen(g, coarse, coarseMask.data());
        FillLevel(coarse);
        const int32_t team = g.Team();
#pragma omp parallel for num_threads(team) if (team > 1)
        for (int32_t y = 0; y < g.h; ++y) {
            for (int32_t x = 0; x < g.w; ++x) {
                const size_t i = Index(x, y, g.w);
                if (g.mask[i] == 0) continue;
                for (int32_t c = 0; c < g.count; ++c) g.values[c][i] = coarse.values[c][Index(x / 2, y / 2, cw)];
            }
        }
    }
    Relax(g, kLevelSweeps);
}

}  // namespace

MaskedGridResult FillMaskedGrid(int32_t w, int32_t h, float* values, const uint8_t* mask) {
    MaskedGridResult result = MaskedGridResult::kFilled;
    FillMaskedGrids(w, h, &values, 1, mask, 1, &result);
    return result;
}

void FillMaskedGrids(int32_t w, int32_t h, float* const* values, int32_t count, const uint8_t* mask,
                     int32_t threads, MaskedGridResult* results) {
    assert(count >= 0 && count <= kMaxMaskedGrids);
    Level g{w, h, {}, 0, mask, threads < 1 ? 1 : threads};
    for (int32_t c = 0; c < count; ++c) {
        results[c] = CheckArguments(w, h, values[c], mask);
        if (results[c] != MaskedGridResult::kFilled || w == 0 || h == 0) continue;
        results[c] = CheckValues(int64_t{w} * h, values[c], mask, g.Team());
        if (results[c] == MaskedGridResult::kFilled) g.values[g.count++] = values[c];
    }
    if (g.count > 0) FillLevel(g);
}

MaskedGridResult RelaxMaskedGrid(int32_t w, int32_t h, float* values, const uint8_t* mask, int32_t sweeps) {
    if (sweeps < 0) return MaskedGridResult::kBadArguments;
    MaskedGridResult checked = CheckArguments(w, h, values, mask);
    if (checked != MaskedGridResult::kFilled || w == 0 || h == 0) return checked;
    checked = CheckValues(int64_t{w} * h, values, mask, 1);
    if (checked != MaskedGridResult::kFilled) return checked;
    const Level g{w, h, {values}, 1, mask, 1};
    Relax(g, sweeps);
    return MaskedGridResult::kFilled;
}
