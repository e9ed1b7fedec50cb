// Arc length per segment as the plug-in obtains it (through the AI Real Bezier
// Suite of the stand-in host, flatness 0.1), beside the host's own computation
// called directly. The plug-in's own per-segment nearest point and bounds are in
// bench_bezier_segment_bench. Run: build/bench/bench_segment_arc_length_bench
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "geometry/bezier.h"
#include "geometry/host_records.h"
#include "host/host.h"
#include "host/model/cubic.h"
#include "sdk/suites/real_bezier_suite.h"

namespace {

std::vector<Bezier> RandomSegments(size_t n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 500);
    std::vector<Bezier> segs(n);
    for (Bezier& b : segs) b = {{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
    return segs;
}

std::vector<HostBezier> AsHost(const std::vector<Bezier>& segs) {
    std::vector<HostBezier> out(segs.size());
    for (size_t i = 0; i < segs.size(); ++i) out[i] = ToHost(segs[i]);
    return out;
}

void BM_ArcLengthThroughSuite(benchmark::State& state) {
    host::Host app;
    const void* table = nullptr;
    app.Suites().Acquire(kHostRealBezierSuite, kHostRealBezierSuiteVersion, &table);
    const auto* bezier = static_cast<const HostRealBezierSuite*>(table);
    const auto segs = AsHost(RandomSegments(1024));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bezier->Length(&segs[i++ & 1023], 0.1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArcLengthThroughSuite);

void BM_ArcLengthHostDirect(benchmark::State& state) {
    const auto segs = AsHost(RandomSegments(1024));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(host::CubicLength(segs[i++ & 1023]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArcLengthHostDirect);

}  // namespace

BENCHMARK_MAIN();
