// Fitting runs of 10k points with cubic segments: a smooth wave, a spiral, a
// wobbly streamline and a jittered trace, each at 1, 2, 4 and 8 threads
// (results are the same for any thread count; only the time may differ).
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "geometry/bezier_fit.h"

namespace {

constexpr int kPoints = 10000;

// Parameter s runs from 0 for the first point to exactly 1 for the last, because it divides by
// kPoints - 1.
std::vector<Vec2> Sample(const std::function<Vec2(double)>& curve) {
    std::vector<Vec2> q(kPoints);
    for (int i = 0; i < kPoints; ++i) q[static_cast<size_t>(i)] = curve(static_cast<double>(i) / (kPoints - 1));
    return q;
}

// kind picks the run: 0 wave, 1 spiral, 2 streamline, and any other value the jittered trace.
std::vector<Vec2> Run(int kind) {
    switch (kind) {
        case 0:
            // The argument reaches 40 radians over the run, about six and a third periods of
            // amplitude 20 across 500 units.
            return Sample([](double s) { return Vec2{500.0 * s, 20.0 * std::sin(40.0 * s)}; });
        case 1:
            // The radius grows from 5 to 205 while the angle reaches 60 radians, about nine and a
            // half turns.
            return Sample([](double s) {
                return Vec2{(5.0 + 200.0 * s) * std::cos(60.0 * s), (5.0 + 200.0 * s) * std::sin(60.0 * s)};
            });
        case 2:
            return Sample([](double s) {
                // Small, fast wobbles of 3 and 2 units ride on a slow wave of amplitude 40.
                return Vec2{800.0 * s + 3.0 * std::sin(300.0 * s),
                            40.0 * std::sin(11.0 * s) + 2.0 * std::cos(400.0 * s)};
            });
        default: {
            // A fixed seed makes the jitter the same on every run; x's offset is drawn before y's,
            // because a braced list is evaluated left to right.
            std::mt19937 rng(1);
            std::normal_distribution<double> jitter(0.0, 0.02);
            return Sample([&](double s) {
                return Vec2{500.0 * s + jitter(rng), 20.0 * std::sin(20.0 * s) + jitter(rng)};
            });
        }
    }
}

const char* const kNames[] = {"wave", "spiral", "streamline", "jittered"};
// Fit tolerance for each run, indexed like kNames by kind.
const double kTolerance[] = {0.01, 0.1, 0.02, 0.05};

void BM_FitBezierPoints(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const std::vector<Vec2> q = Run(kind);
    // The previous OpenMP thread count is restored after the loop, so later cases keep it.
    const int saved = omp_get_max_threads();
    omp_set_num_threads(threads);
    // Scratch and result live outside the loop, so each iteration reuses them.
    FitWork work;
    FittedPath out;
    for (auto _ : state) {
        FitBezierPoints(q.data(), kPoints, kTolerance[kind], nullptr, work, out);
        benchmark::DoNotOptimize(out.anchors.data());
    }
    omp_set_num_threads(saved);
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetLabel(kNames[kind]);
    // The anchor count is taken from the last iteration's fit.
    state.counters["anchors"] = static_cast<double>(out.anchors.size());
}

// Four runs times four thread counts give sixteen cases.
BENCHMARK(BM_FitBezierPoints)
    ->ArgNames({"run", "threads"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
