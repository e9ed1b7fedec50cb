// Masked-grid filling: argument checks, the pyramid of coarse levels and the
// red-black over-relaxation sweeps.
#include "geometry/masked_grid.h"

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

MaskedGridResult CheckGrid(int32_t w, int32_t h, float* values, const uint8_t* mask) {
    if (w < 0 || h < 0) return MaskedGridResult::kBadArguments;
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (cells == 0) return MaskedGridResult::kFilled;
    if (values == nullptr || mask == nullptr) return MaskedGridResult::kBadArguments;
    for (size_t i = 0; i < cells; ++i) {
        if (mask[i] == 0 && !std::isfinite(values[i])) return MaskedGridResult::kNonFiniteFixedValue;
    }
    for (size_t i = 0; i < cells; ++i) {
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

void Relax(int32_t w, int32_t h, float* values, const uint8_t* mask, int32_t sweeps) {
    for (int32_t s = 0; s < sweeps; ++s) {
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = (y + s) & 1; x < w; x += 2) {
                if (mask[Index(x, y, w)] != 0) RelaxCell(x, y, w, h, values);
            }
        }
    }
}

// Coarse cell (X, Y) covers the fine cells (2X, 2Y), (2X + 1, 2Y), (2X, 2Y + 1),
// (2X + 1, 2Y + 1) that exist; it takes the value of the first fixed one and is
// fixed when any of them is.
void Coarsen(int32_t w, int32_t h, const float* values, const uint8_t* mask, int32_t cw, int32_t ch,
             std::vector<float>& coarseValues, std::vector<uint8_t>& coarseMask) {
    static constexpr int32_t kBlock[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int32_t cy = 0; cy < ch; ++cy) {
        for (int32_t cx = 0; cx < cw; ++cx) {
            const size_t ci = Index(cx, cy, cw);
            coarseMask[ci] = 1;
            for (const auto& offset : kBlock) {
                const int32_t x = 2 * cx + offset[0];
                const int32_t y = 2 * cy + offset[1];
                if (x >= w || y >= h) continue;
                if (mask[Index(x, y, w)] == 0) {
                    coarseValues[ci] = values[Index(x, y, w)];
                    coarseMask[ci] = 0;
                    break;
                }
            }
        }
    }
}

void FillLevel(int32_t w, int32_t h, float* values, const uint8_t* mask) {
    const int32_t cw = w / 2 + w % 2;
    const int32_t ch = h / 2 + h % 2;
    if (cw < kMinCoarseSide || ch < kMinCoarseSide) {
        Relax(w, h, values, mask, kCoarsestSweeps);
        return;
    }
    {
        const size_t coarseCells = static_cast<size_t>(cw) * static_cast<size_t>(ch);
        std::vector<float> coarseValues(coarseCells, 0.0f);
        std::vector<uint8_t> coarseMask(coarseCells, 0);
        Coarsen(w, h, values, mask, cw, ch, coarseValues, coarseMask);
        FillLevel(cw, ch, coarseValues.data(), coarseMask.data());
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const size_t i = Index(x, y, w);
                if (mask[i] != 0) values[i] = coarseValues[Index(x / 2, y / 2, cw)];
            }
        }
    }
    Relax(w, h, values, mask, kLevelSweeps);
}

}  // namespace

MaskedGridResult FillMaskedGrid(int32_t w, int32_t h, float* values, const uint8_t* mask) {
    const MaskedGridResult checked = CheckGrid(w, h, values, mask);
    if (checked != MaskedGridResult::kFilled || w == 0 || h == 0) return checked;
    FillLevel(w, h, values, mask);
    return MaskedGridResult::kFilled;
}

MaskedGridResult RelaxMaskedGrid(int32_t w, int32_t h, float* values, const uint8_t* mask, int32_t sweeps) {
    if (sweeps < 0) return MaskedGridResult::kBadArguments;
    const MaskedGridResult checked = CheckGrid(w, h, values, mask);
    if (checked != MaskedGridResult::kFilled || w == 0 || h == 0) return checked;
    Relax(w, h, values, mask, sweeps);
    return MaskedGridResult::kFilled;
}
