// DelaunayMesh beside Qhull's Delaunay triangulation on the same points, each
// building a whole triangulation from nothing, in turn in one case (ratio =
// ours / Qhull's): 100k uniformly random points, and 100k points sampled along
// guides one after the other, as the streamline effect inserts them.
// Every walk starts at the last inserted point: for points in random order it
// is still about sqrt(n) triangles long, so the time grows faster than n; for
// points along guides it is a few triangles.
//   scripts/bench.sh delaunay
#include <benchmark/benchmark.h>
#include <libqhull_r/qhull_ra.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/side_by_side.h"
#include "geometry/delaunay_mesh.h"

namespace {

constexpr double kSide = 1000.0;

std::vector<Vec2> RandomPoints(int64_t n) {
    std::mt19937_64 rng(static_cast<uint64_t>(n));
    std::uniform_real_distribution<double> uniform(0.0, kSide);
    std::vector<Vec2> points(static_cast<size_t>(n));
    for (Vec2& p : points) p = {uniform(rng), uniform(rng)};
    return points;
}

// Wavy guides one after the other, `n` points in all, a point every 2 units.
std::vector<Vec2> GuidePoints(int64_t n) {
    const int64_t perGuide = 1000;
    std::vector<Vec2> points;
    for (int64_t i = 0; i < n; ++i) {
        const int64_t g = i / perGuide, k = i % perGuide;
        const double x = 2.0 * static_cast<double>(k) * kSide / (2.0 * perGuide);
        points.push_back({x, 5.0 + 7.0 * static_cast<double>(g) + 3.0 * std::sin(0.05 * x + static_cast<double>(g))});
    }
    return points;
}

void Triangulate(const std::vector<Vec2>& points) {
    Rect bounds;
    Rect::SetEmpty(bounds);
    for (const Vec2& p : points) Rect::AddPoint(bounds, p, bounds);
    DelaunayMesh mesh;
    mesh.InitSuperTriangle(bounds);
    for (size_t i = 0; i < points.size(); ++i)
        benchmark::DoNotOptimize(mesh.InsertPoint(points[i], static_cast<double>(i), 0, 0));
    benchmark::DoNotOptimize(mesh.HalfEdges().items);
}

bool QhullTriangulate(std::vector<coordT>& coords) {
    char options[] = "qhull d Qt Qbb Qc Qz";
    qhT qhData;
    qhT* qh = &qhData;
    qh_zero(qh, stderr);
    const int exitCode =
        qh_new_qhull(qh, 2, static_cast<int>(coords.size() / 2), coords.data(), False, options, nullptr, stderr);
    benchmark::DoNotOptimize(qh->facet_list);
    qh_freeqhull(qh, !qh_ALL);
    int curlong = 0;
    int totlong = 0;
    qh_memfreeshort(qh, &curlong, &totlong);
    return exitCode == 0;
}

// Arguments: point count, then 0 for random points, 1 for points along guides.
void BM_DelaunayBesideQhull(benchmark::State& state) {
    const std::vector<Vec2> points = state.range(1) ? GuidePoints(state.range(0)) : RandomPoints(state.range(0));
    std::vector<coordT> coords;
    for (const Vec2& p : points) {
        coords.push_back(p.x);
        coords.push_back(p.y);
    }
    bench_support::SideBySide(
        state, [&] { Triangulate(points); },
        [&] {
            if (!QhullTriangulate(coords)) state.SkipWithError("qhull failed");
        },
        3);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_DelaunayBesideQhull)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->ArgNames({"points", "guides"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
