// Per-segment costs of the plain segment operations the rasterizer, the cutter and
// the effects call in their inner loops.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "geometry/bezier.h"
#include "geometry/crc32.h"
#include "geometry/monotone_bezier.h"
#include "geometry/winding.h"

namespace {

std::vector<Bezier> RandomSegments(size_t n) {
    // A fixed seed gives every case the same 1024 segments, with control points in a 500 by 500
    // square.
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> u(0, 500);
    std::vector<Bezier> segs(n);
    for (Bezier& b : segs) b = {{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
    return segs;
}

void BM_NearestPoint(benchmark::State& state) {
    const auto segs = RandomSegments(1024);
    size_t i = 0;
    for (auto _ : state) {
        // The mask cycles through the 1024 segments; it works only while the count is a power of
        // two.
        const Bezier& b = segs[i++ & 1023];
        double t;
        Vec2 p;
        // The query point is the centre of the square the control points come from.
        benchmark::DoNotOptimize(Bezier::NearestPoint(b, {250, 250}, &p, t));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_NearestPoint);

void BM_Bounds(benchmark::State& state) {
    const auto segs = RandomSegments(1024);
    size_t i = 0;
    for (auto _ : state) {
        Rect r;
        Bezier::Bounds(segs[i++ & 1023], r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Bounds);

void BM_MonotoneSplit(benchmark::State& state) {
    const auto segs = RandomSegments(1024);
    size_t i = 0;
    for (auto _ : state) {
        MonotoneBezier m;
        Bezier::MonotoneSplit(segs[i++ & 1023], m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_MonotoneSplit);

// Crossings of one random segment with another, searched down to 0.01.
void BM_Intersect(benchmark::State& state) {
    const auto segs = RandomSegments(1024);
    std::vector<MonotoneBezier> pieces(segs.size());
    // Splitting happens before the loop, so only the intersection itself is timed.
    for (size_t k = 0; k < segs.size(); ++k) Bezier::MonotoneSplit(segs[k], pieces[k]);
    size_t i = 0;
    CrossingPair pairs[16];
    for (auto _ : state) {
        int32_t count;
        // Each piece is paired with the next one, and 1023 wraps to 0; 16 is the capacity of
        // pairs.
        MonotoneBezier::Intersect(pieces[i & 1023], pieces[(i + 1) & 1023], 16, pairs, count);
        ++i;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_Intersect);

// Point-in-shape against a closed outline of range(0) segments.
void BM_PointInShapes(benchmark::State& state) {
    auto segs = RandomSegments(static_cast<size_t>(state.range(0)));
    // Each end is set to the next segment's start, and the last one wraps to the first, so the
    // outline is closed. With 4 segments, segment 3 ends at segment 0's start.
    for (size_t k = 0; k < segs.size(); ++k) segs[k].p3 = segs[(k + 1) % segs.size()].p0;
    std::vector<MonotoneBezier> shape(segs.size());
    for (size_t k = 0; k < segs.size(); ++k) Bezier::MonotoneSplit(segs[k], shape[k]);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 500);
    for (auto _ : state) {
        // A fresh random query point inside the square on each iteration, from a fixed seed.
        const Vec2 q{u(rng), u(rng)};
        benchmark::DoNotOptimize(PointInShapes(shape.data(), static_cast<int32_t>(shape.size()), false, q));
    }
}
BENCHMARK(BM_PointInShapes)->Arg(4)->Arg(64);

void BM_Crc32Update(benchmark::State& state) {
    // The buffer is range(0) bytes, all holding the same value.
    std::vector<unsigned char> data(static_cast<size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        // The CRC state starts at all ones on every iteration, so each pass checksums the buffer
        // from scratch.
        uint32_t crc = 0xFFFFFFFFu;
        Crc32Update(crc, data.data(), static_cast<int32_t>(data.size()));
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
// One short buffer and one of 64 KiB.
BENCHMARK(BM_Crc32Update)->Arg(116)->Arg(1 << 16);

}  // namespace

BENCHMARK_MAIN();
