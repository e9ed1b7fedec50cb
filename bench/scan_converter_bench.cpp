// Filling with the scan converter: a smooth disc flattened from cubics, and
// self-crossing polygons of many edges, into a 1024 x 1024 byte grid. Reports
// grid pixels scanned per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/scan_converter.h"

namespace {

constexpr int32_t kSide = 1024;

// A disc of `count` cubics around the grid's centre, radius 480 pixels, given
// in points at four pixels a point.
BezierArray Disc(int count) {
    BezierArray list;
    const double r = 120;
    const double step = 2 * std::numbers::pi / count;
    const double k = 4.0 / 3.0 * std::tan(step / 4) * r;
    for (int i = 0; i < count; ++i) {
        const double a0 = i * step;
        const double a1 = (i + 1) * step;
        const Vec2 p0{128 + r * std::cos(a0), 128 + r * std::sin(a0)};
        const Vec2 p3{128 + r * std::cos(a1), 128 + r * std::sin(a1)};
        list.Append({p0,
                     {p0.x - k * std::sin(a0), p0.y + k * std::cos(a0)},
                     {p3.x + k * std::sin(a1), p3.y - k * std::cos(a1)},
                     p3});
    }
    return list;
}

void BM_FillBeziersDisc(benchmark::State& state) {
    const BezierArray disc = Disc(static_cast<int>(state.range(0)));
    std::vector<uint8_t> grid(static_cast<size_t>(kSide) * kSide);
    ScanConverter converter;
    for (auto _ : state) {
        converter.FillBeziers(disc, {4, 0, 0, 4, 0, 0}, grid.data(), kSide, {0, 0, kSide, kSide}, kFillNonZero, 255);
        benchmark::DoNotOptimize(grid.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t{kSide} * kSide);
}
BENCHMARK(BM_FillBeziersDisc)->Arg(4)->Arg(64);

void BM_FillPolygonsRandom(benchmark::State& state) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(-20, kSide + 20);
    Vec2Array points;
    for (int64_t i = 0; i < state.range(0); ++i) points.Append({u(rng), u(rng)});
    points.Append(points[0]);
    std::vector<uint8_t> grid(static_cast<size_t>(kSide) * kSide);
    ScanConverter converter;
    for (auto _ : state) {
        converter.FillPolygons(points, nullptr, grid.data(), kSide, {0, 0, kSide, kSide}, kFillEvenOdd, 255);
        benchmark::DoNotOptimize(grid.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t{kSide} * kSide);
}
BENCHMARK(BM_FillPolygonsRandom)->Arg(16)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
