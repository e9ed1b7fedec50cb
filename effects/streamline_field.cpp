#include "effects/streamline_field.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "effects/streamline_threads.h"
#include "geometry/bezier.h"
#include "geometry/host_records.h"
#include "geometry/masked_grid.h"
#include "geometry/path_geometry.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

constexpr char kFieldBlockName[] = "streamlinedata";
// Grids from this many cells are cleared in rows side by side (a page-sized
// art's 4096 x 4096 takes about 150 MB new to the process).
constexpr int64_t kParallelFillCells = int64_t{1} << 22;
// Grids from this many cells fill their two components on two threads.
constexpr int64_t kTwoThreadFillCells = 256 * 256;

void FreeBlock(void*& block) {
    if (block) suites::Blocks->FreeBlock(block);
    block = nullptr;
}

// Makes room for side x side cells; the old arrays are kept when they suffice.
HostErr Reserve(StreamlineDirectionField& field, int32_t side) {
    const int64_t cells = int64_t{side} * side;
    if (cells <= field.capacity) return 0;
    field.Release();
    void* mask = nullptr;
    void* tx = nullptr;
    void* ty = nullptr;
    HostErr err = suites::Blocks->AllocateBlock(static_cast<size_t>(cells), kFieldBlockName, &mask);
    if (err == 0) err = suites::Blocks->AllocateBlock(static_cast<size_t>(cells) * sizeof(float), kFieldBlockName, &tx);
    if (err == 0) err = suites::Blocks->AllocateBlock(static_cast<size_t>(cells) * sizeof(float), kFieldBlockName, &ty);
    if (err == 0 && (!mask || !tx || !ty)) err = kErrBlockAlloc;
    if (err != 0) {
        FreeBlock(mask);
        FreeBlock(tx);
        FreeBlock(ty);
        return err;
    }
    field.mask = static_cast<uint8_t*>(mask);
    field.tangentX = static_cast<float*>(tx);
    field.tangentY = static_cast<float*>(ty);
    field.capacity = cells;
    return 0;
}

// Stores the unit tangents of one guide's segments at the cells they pass.
void SampleGuide(StreamlineDirectionField& field, HostArt guide) {
    int32_t cubics = 0;
    if (GetPathCubicCount(guide, cubics) != 0) return;
    const int32_t n = field.side;
    for (int32_t s = 0; s < cubics; ++s) {
        HostBezier hostBezier{};
        if (suites::Path->GetSegmentBezier(guide, static_cast<int16_t>(s), &hostBezier) != 0) continue;
        Bezier b = FromHost(hostBezier);
        Bezier::Transform(b, field.toGrid);
        const int32_t steps = Bezier::StepCount(b, 1.0);
        for (int32_t k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            Vec2 p{}, tangent{};
            Bezier::PointAt(b, t, p);
            Bezier::TangentAt(b, t, tangent);
            const double x = std::round(p.x), y = std::round(p.y);
            if (!(x >= 0 && x <= n - 1 && y >= 0 && y <= n - 1)) continue;
            Vec2::Normalize(tangent);
            const int64_t cell = static_cast<int64_t>(y) * n + static_cast<int64_t>(x);
            field.mask[cell] = 0;
            field.tangentX[cell] = static_cast<float>(tangent.x);
            field.tangentY[cell] = static_cast<float>(tangent.y);
        }
    }
}

}  // namespace

StreamlineDirectionField::~StreamlineDirectionField() { Release(); }

void StreamlineDirectionField::Release() {
    void* blocks[3] = {mask, tangentX, tangentY};
    for (void*& b : blocks) FreeBlock(b);
    mask = nullptr;
    tangentX = tangentY = nullptr;
    capacity = 0;
}

int32_t DirectionFieldSide(double s) {
    const double cells = std::floor(4 * s);
    int32_t side = 2;
    while (side < kMaxDirectionFieldSide && side < cells) side *= 2;
    return side;
}

bool StreamlineGuideBounds(const HostArt* guides, int32_t count, Rect& bounds) {
    bounds = kNoBounds;
    for (int32_t g = 0; g < count; ++g) {
        HostRect hostBounds{};
        if (suites::Art->GetArtBounds(guides[g], &hostBounds) != 0) continue;
        const Rect r = FromHost(hostBounds);
        if (!HasBounds(r)) continue;
        if (HasBounds(bounds))
            Rect::Union(bounds, r, bounds);
        else
            bounds = r;
    }
    return HasBounds(bounds) && std::isfinite(bounds.left + bounds.right + bounds.top + bounds.bottom);
}

HostErr BuildDirectionField(StreamlineDirectionField& field, const HostArt* guides, int32_t count) {
    Rect bounds = kNoBounds;
    if (!StreamlineGuideBounds(guides, count, bounds)) return kErrVoid;
    field.bounds = bounds;
    const double s = std::max(bounds.right - bounds.left, bounds.top - bounds.bottom);
    // Guides smaller than half a point leave no grid of two cells a side.
    if (std::floor(4 * s) < 2) return kErrVoid;
    field.side = DirectionFieldSide(s);
    if (HostErr err = Reserve(field, field.side)) return err;
    const double cell = s / (field.side - 1);
    const double cx = (bounds.left + bounds.right) / 2, cy = (bounds.top + bounds.bottom) / 2;
    const double half = cell * (field.side - 1) / 2;
    field.toDocument = Matrix{cell, 0, 0, cell, cx - half, cy - half};
    field.toGrid = field.toDocument;
    Matrix::Invert(field.toGrid);
    // Rows side by side: the arrays are new to the process, and their first
    // touch costs more than the writing.
    const int32_t threads = StreamlineThreads();
    const int64_t side = field.side;
#pragma omp parallel for num_threads(threads) if (threads > 1 && side * side >= kParallelFillCells)
    for (int64_t row = 0; row < side; ++row) {
        std::fill(field.mask + row * side, field.mask + (row + 1) * side, uint8_t{1});
        std::fill(field.tangentX + row * side, field.tangentX + (row + 1) * side, 0.0f);
        std::fill(field.tangentY + row * side, field.tangentY + (row + 1) * side, 0.0f);
    }
    for (int32_t g = 0; g < count; ++g) SampleGuide(field, guides[g]);
    FinishDirectionField(field);
    return 0;
}

bool FinishDirectionField(StreamlineDirectionField& field) {
    const int32_t n = field.side;
    // The two components are filled independently of each other: each array
    // is what filling it alone gives. Grids too small for their sweeps to go
    // in rows side by side fill one component a thread.
    MaskedGridResult results[2] = {};
    float* const arrays[2] = {field.tangentX, field.tangentY};
    const int32_t threads = StreamlineThreads();
    if (int64_t{n} * n >= kParallelMaskedGridCells) {
        FillMaskedGrids(n, n, arrays, 2, field.mask, threads, results);
    } else {
#pragma omp parallel for num_threads(2) if (threads > 1 && int64_t{n} * n >= kTwoThreadFillCells)
        for (int32_t c = 0; c < 2; ++c) results[c] = FillMaskedGrid(n, n, arrays[c], field.mask);
    }
    return results[0] == MaskedGridResult::kFilled && results[1] == MaskedGridResult::kFilled;
}

Vec2 SampleDirectionField(const StreamlineDirectionField& field, const Vec2& point) {
    const int32_t n = field.side;
    assert(n >= 2);
    Vec2 g = point;
    Vec2::Transform(g, field.toGrid);
    // The largest coordinate whose floor still has a cell to its right and above.
    const double last = n - 1.01;
    const double gx = std::isnan(g.x) ? 0.0 : std::clamp(g.x, 0.0, last);
    const double gy = std::isnan(g.y) ? 0.0 : std::clamp(g.y, 0.0, last);
    const int32_t c = static_cast<int32_t>(gx), r = static_cast<int32_t>(gy);
    const double fx = gx - c, fy = gy - r;
    const int64_t i00 = int64_t{r} * n + c, i01 = i00 + 1, i10 = i00 + n, i11 = i10 + 1;
    auto at = [&](const float* t) {
        return (t[i11] * fx + t[i10] * (1 - fx)) * fy + (t[i01] * fx + t[i00] * (1 - fx)) * (1 - fy);
    };
    return Vec2{at(field.tangentX), at(field.tangentY)};
}
