// DelaunayMesh beside Qhull's Delaunay triangulation on the same uniformly random
// points, 100k and 1M. Each iteration builds a whole triangulation from nothing.
// The mesh locates every point by a walk from the first corner, about sqrt(n)
// triangles long for points in random order, so its time grows faster than n.
// Run from the build folder (the 1M case takes minutes):
//   bench/bench_delaunay_bench
#include <benchmark/benchmark.h>
#include <libqhull_r/qhull_ra.h>

#include <cstdio>
#include <random>
#include <vector>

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

void BM_DelaunayMesh(benchmark::State& state) {
    const std::vector<Vec2> points = RandomPoints(state.range(0));
    for (auto _ : state) {
        DelaunayMesh mesh;
        mesh.InitSuperTriangle({0.0, kSide, kSide, 0.0});
        for (size_t i = 0; i < points.size(); ++i) {
            benchmark::DoNotOptimize(mesh.InsertPoint(points[i], static_cast<double>(i), 0, 0));
        }
        benchmark::DoNotOptimize(mesh.HalfEdges().items);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Qhull(benchmark::State& state) {
    const std::vector<Vec2> points = RandomPoints(state.range(0));
    std::vector<coordT> coords;
    coords.reserve(points.size() * 2);
    for (const Vec2& p : points) {
        coords.push_back(p.x);
        coords.push_back(p.y);
    }
    char options[] = "qhull d Qt Qbb Qc Qz";
    for (auto _ : state) {
        qhT qhData;
        qhT* qh = &qhData;
        qh_zero(qh, stderr);
        const int exitCode =
            qh_new_qhull(qh, 2, static_cast<int>(points.size()), coords.data(), False, options, nullptr, stderr);
        if (exitCode != 0) state.SkipWithError("qhull failed");
        benchmark::DoNotOptimize(qh->facet_list);
        qh_freeqhull(qh, !qh_ALL);
        int curlong = 0;
        int totlong = 0;
        qh_memfreeshort(qh, &curlong, &totlong);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_DelaunayMesh)->Apply(Sizes);
BENCHMARK(BM_Qhull)->Apply(Sizes);

BENCHMARK_MAIN();
