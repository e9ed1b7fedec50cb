// Filling with the scan converter: a smooth disc flattened from cubics, and
// self-crossing polygons of many edges, into a 1024 x 1024 byte grid, beside
// cairo filling the same path into an 8-bit alpha surface without antialiasing
// (the same pixel-centre sampling), when cairo is there; ratio = ours / cairo's.
//
//   scripts/bench.sh scan_converter
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "bench/side_by_side.h"
#include "geometry/scan_converter.h"

#ifdef VELMAR_BENCH_CAIRO
#include <cairo.h>
#endif

namespace {

constexpr int32_t kSide = 1024;
constexpr double kScale = 4.0;  // pixels per point of the disc's cubics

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

Vec2Array RandomPolygon(int64_t corners) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(-20, kSide + 20);
    Vec2Array points;
    for (int64_t i = 0; i < corners; ++i) points.Append({u(rng), u(rng)});
    const Vec2 start = points[0];  // a copy: the array may move as it grows
    points.Append(start);
    return points;
}

#ifdef VELMAR_BENCH_CAIRO
// An 8-bit alpha surface of the grid's size drawn without antialiasing.
class CairoGrid {
public:
    CairoGrid()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, kSide, kSide)), cr_(cairo_create(surface_)) {
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    }
    ~CairoGrid() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    CairoGrid(const CairoGrid&) = delete;
    CairoGrid& operator=(const CairoGrid&) = delete;
    cairo_t* Context() { return cr_; }
    void Fill(cairo_fill_rule_t rule) {
        cairo_set_fill_rule(cr_, rule);
        cairo_fill(cr_);
        cairo_surface_flush(surface_);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface_));
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
#endif

template <typename Ours, typename Peer>
void Compare(benchmark::State& state, Ours&& ours, [[maybe_unused]] Peer&& peer) {
#ifdef VELMAR_BENCH_CAIRO
    bench_support::SideBySide(state, ours, peer, 15);
#else
    bench_support::OursAlone(state, ours, "cairo", 15);
#endif
    state.SetItemsProcessed(state.iterations() * int64_t{kSide} * kSide);
}

// Argument: the disc's cubics.
void BM_FillBeziersDisc(benchmark::State& state) {
    const BezierArray disc = Disc(static_cast<int>(state.range(0)));
    std::vector<uint8_t> grid(static_cast<size_t>(kSide) * kSide);
    ScanConverter converter;
    auto ours = [&] {
        converter.FillBeziers(disc, {kScale, 0, 0, kScale, 0, 0}, grid.data(), kSide, {0, 0, kSide, kSide},
                              kFillNonZero, 255);
        benchmark::DoNotOptimize(grid.data());
    };
#ifdef VELMAR_BENCH_CAIRO
    CairoGrid cairo;
    auto peer = [&] {
        cairo_t* cr = cairo.Context();
        cairo_move_to(cr, kScale * disc[0].p0.x, kScale * disc[0].p0.y);
        for (int32_t i = 0; i < disc.count; ++i) {
            const Bezier& b = disc[i];
            cairo_curve_to(cr, kScale * b.p1.x, kScale * b.p1.y, kScale * b.p2.x, kScale * b.p2.y, kScale * b.p3.x,
                           kScale * b.p3.y);
        }
        cairo_close_path(cr);
        cairo.Fill(CAIRO_FILL_RULE_WINDING);
    };
#else
    auto peer = [] {};
#endif
    Compare(state, ours, peer);
}
BENCHMARK(BM_FillBeziersDisc)->Arg(4)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Argument: the polygon's corners, drawn at random over the grid and a little
// beyond (a self-crossing star of long edges), filled even-odd.
void BM_FillPolygonsRandom(benchmark::State& state) {
    const Vec2Array points = RandomPolygon(state.range(0));
    std::vector<uint8_t> grid(static_cast<size_t>(kSide) * kSide);
    ScanConverter converter;
    auto ours = [&] {
        converter.FillPolygons(points, nullptr, grid.data(), kSide, {0, 0, kSide, kSide}, kFillEvenOdd, 255);
        benchmark::DoNotOptimize(grid.data());
    };
#ifdef VELMAR_BENCH_CAIRO
    CairoGrid cairo;
    auto peer = [&] {
        cairo_t* cr = cairo.Context();
        cairo_move_to(cr, points[0].x, points[0].y);
        for (int32_t i = 1; i < points.count; ++i) cairo_line_to(cr, points[i].x, points[i].y);
        cairo_close_path(cr);
        cairo.Fill(CAIRO_FILL_RULE_EVEN_ODD);
    };
#else
    auto peer = [] {};
#endif
    Compare(state, ours, peer);
}
BENCHMARK(BM_FillPolygonsRandom)->Arg(16)->Arg(256)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
