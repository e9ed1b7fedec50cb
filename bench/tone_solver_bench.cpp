// The tone-compensation solver over a 2000 x 3000 grid beside a STREAM-style copy
// of the same number of bytes over planes of the same total size, in one case,
// so that the solver's distance from the memory-bandwidth bound can be read off
// as a ratio (per_copy): with 1, 2, 4 and 8 threads allowed by the caller, on a
// quiet machine and on a busy one (a low-priority thread per processor running
// unrelated work, bench/busy_machine.h). The copy always runs with a thread per
// processor. A further case runs the solver on the busy machine with a thread
// per processor and with two, in turn, and reports their ratio. The solve of a
// one-line update's rectangle runs with 8, 4 and 2 threads beside one. A floor
// case compares the solve with a thread per processor with what no schedule of
// the same arithmetic could beat here, and one thread solves the floor's
// full-width rows on its own for a profiler. The box blur runs beside OpenCV's
// box filter applied the same way, when OpenCV is there.
//
// Run it without OMP_WAIT_POLICY set (the host does not set it), e.g. through
//   scripts/bench.sh tone_solver
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifdef VELMAR_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "bench/busy_machine.h"
#include "bench/core_clock.h"
#include "bench/side_by_side.h"
#include "bench/stream_copy.h"
#include "bench/vector_width.h"
#include "engine/box_blur.h"
#include "engine/grid_layout.h"
#include "engine/halftone_engine.h"
#include "engine/processor_load.h"
#include "engine/tone_solver.h"
#include "engine/tone_solver_strips.h"
#include "engine/work_threads.h"
#include "geometry/aligned_block.h"
#include "shell/cpu_features.h"

namespace {

constexpr int32_t kWidth = 2000, kHeight = 3000;  // multiples of 8: stride and rows as they are
constexpr int64_t kPixels = int64_t{kWidth} * kHeight;
// A width of an odd number of 8 columns (2000 is 125 x 16): rows an odd number
// of 32-byte halves of a cache line apart.
constexpr int32_t kOddEightsWidth = 2008;

// Bytes per pixel each pass reads plus writes (the STREAM convention), as the
// kernels stream them; a tile's second read of r comes from cache.
constexpr int64_t kToFloat = 2 + 4;                     // h -> x
constexpr int64_t kResidual = 4 + 2 + 4 + 4;            // x, h -> x, r
constexpr int64_t kResidualCompensated = 4 + 2 + 4 + 4 + 4 + 4;  // x, h, c, s -> x, r
constexpr int64_t kBlur = 2 * (4 + 4);                  // rows, then columns, each read and written
constexpr int64_t kGradient = 4 + 4 + 1 + 4 + 4;        // r, s, o, x -> r
constexpr int64_t kGradientCompensate = kGradient + 4 + 4;  // and c -> c
constexpr int64_t kTileStep = 4 + 4 + 4 + 4;            // r, Ap, x -> x
constexpr int64_t kFill = 4;                            // -> c
constexpr int64_t kStore = 4 + 4 + 2 + 2;               // s, x, h -> h
constexpr int64_t kRound = kBlur + kBlur + kTileStep;   // besides residual and gradient
constexpr int64_t kSolverBytesPerPixel =
    kToFloat + 6 * (kResidual + kGradient + kRound) + kFill +
    10 * (kResidualCompensated + kRound) + 4 * kGradientCompensate + 6 * kGradient + kStore;

template <typename T>
T* AllocPlane(int64_t count) {
    void* block = nullptr;
    AllocAlignedBlock(static_cast<uint64_t>(count) * sizeof(T), &block, "bench");
    return static_cast<T*>(block);
}

// A grid with a noisy gradient for the original image and lines every
// `interval` rows, their values ramping from 0 at the centre to 256 at the edges;
// `width` columns (kWidth unless a case asks for another) laid out as the
// engine lays out a grid of that width (engine/grid_layout.h).
struct Grid {
    const int32_t width;
    const int32_t stride;
    const int64_t pixels = int64_t{stride} * kHeight;
    uint8_t* o = AllocPlane<uint8_t>(pixels);
    int16_t* h = AllocPlane<int16_t>(pixels);
    float* x = AllocPlane<float>(pixels);
    float* r = AllocPlane<float>(pixels);
    float* Ap = AllocPlane<float>(pixels);
    float* s = AllocPlane<float>(pixels);
    float* c = AllocPlane<float>(pixels);

    explicit Grid(int32_t interval, int32_t columns = kWidth) : width(columns), stride(LaidOutStride(columns)) {
        std::mt19937 rng(1);
        std::uniform_int_distribution<int> noise(-12, 12);
        std::fill_n(o, pixels, uint8_t{0});
        std::fill_n(s, pixels, kNoLine);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t px = 0; px < width; ++px) {
                const int64_t i = int64_t{y} * stride + px;
                o[i] = static_cast<uint8_t>(std::clamp(px * 255 / width + noise(rng), 0, 255));
                const int32_t phase = y % interval, half = interval / 2;
                const int32_t fromCentre = std::abs(phase - half / 2);
                s[i] = phase < half ? 256.0f * fromCentre / std::max(half / 2, 1) : kNoLine;
            }
    }
    ~Grid() {
        for (void* p : {static_cast<void*>(o), static_cast<void*>(h), static_cast<void*>(x), static_cast<void*>(r),
                        static_cast<void*>(Ap), static_cast<void*>(s), static_cast<void*>(c)})
            FreeAlignedBlock(p);
    }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    static int32_t LaidOutStride(int32_t columns) {
        GridLayout layout{};
        return ComputeGridLayout(columns, kHeight, layout) ? layout.stride : 0;
    }
    void ResetLevels() {
        for (int64_t i = 0; i < pixels; ++i) h[i] = o[i];
    }
    // Copies the original levels into the levels over a rectangle's rows.
    void ResetLevels(const IntRect& rect) {
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            std::copy_n(o + int64_t{y} * stride + rect.left, rect.right - rect.left, h + int64_t{y} * stride + rect.left);
    }
    // The solve of the rectangles at the line interval, as the preview asks for it.
    HostErr Solve(const IntRect& output, const IntRect& solver, float interval, ToneSolverScratch* kept = nullptr) {
        return SolveToneCompensation(stride, output, solver, interval, interval / 64.0f, o, h, x, r, Ap, s, c, kept);
    }
};


// Seven float planes of the grid's size, copied round a ring until as many bytes
// have moved as one solve streams, with a thread per processor.
class CopyBound {
public:
    CopyBound() {
        for (int i = 0; i < kRing; ++i) {
            planes_.push_back(AllocPlane<float>(kPixels));
            std::memset(planes_.back(), 0, static_cast<size_t>(kPixels) * sizeof(float));
        }
    }
    ~CopyBound() {
        for (float* p : planes_) FreeAlignedBlock(p);
    }
    CopyBound(const CopyBound&) = delete;
    CopyBound& operator=(const CopyBound&) = delete;
    static constexpr int64_t Floats() { return kSolverBytesPerPixel * kPixels / 8; }  // 8 bytes moved per float
    void Run() {
        const int saved = omp_get_max_threads();
        omp_set_num_threads(omp_get_num_procs());
        bench_support::CopyAroundRing(planes_, kPixels, Floats());
        omp_set_num_threads(saved);
        benchmark::DoNotOptimize(planes_.data());
        benchmark::ClobberMemory();
    }

private:
    static constexpr int kRing = 7;
    std::vector<float*> planes_;
};

// CPU time of all the process's threads so far.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

HostErr SolveGrid(Grid& grid, float interval) {
    const IntRect all{0, 0, kWidth, kHeight};
    grid.ResetLevels();
    return grid.Solve(all, all, interval);
}

// Arguments: line interval, threads the caller allows, busy (0 or 1). The
// case's time is the solve's; per_copy = solve / copy of the same bytes.
void BM_SolveToneCompensation(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    const float interval = static_cast<float>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    Grid grid(static_cast<int32_t>(state.range(0)));
    CopyBound copy;
    const int saved = omp_get_max_threads();
    std::unique_ptr<bench_support::BusyMachine> busy;
    if (state.range(2)) busy = std::make_unique<bench_support::BusyMachine>();
    omp_set_num_threads(threads);
    bench_support::SideBySide(
        state,
        [&] {
            if (SolveGrid(grid, interval)) state.SkipWithError("solver failed");
        },
        [&] { copy.Run(); });
    omp_set_num_threads(saved);
    state.counters["per_copy"] = state.counters["ratio"];
    state.counters.erase("ratio");
    state.SetBytesProcessed(state.iterations() * kSolverBytesPerPixel * kPixels);
}

// On the busy machine: the solve with a thread per processor and with two, in
// turn. per_processor_vs_two below 1 means the thread per processor is faster.
void BM_SolveBusyPerProcessorVsTwo(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    const float interval = static_cast<float>(state.range(0));
    Grid grid(static_cast<int32_t>(state.range(0)));
    const int saved = omp_get_max_threads();
    bench_support::BusyMachine busy;
    bench_support::SideBySide(
        state,
        [&] {
            omp_set_num_threads(omp_get_num_procs());
            if (SolveGrid(grid, interval)) state.SkipWithError("solver failed");
        },
        [&] {
            omp_set_num_threads(2);
            if (SolveGrid(grid, interval)) state.SkipWithError("solver failed");
        });
    omp_set_num_threads(saved);
    state.counters["per_processor_vs_two"] = state.counters["ratio"];
    state.counters.erase("ratio");
}

// The solve of a one-line update: a rectangle of the grid's full width and
// kOneLineRows rows at the benchmark page's line interval, as the preview
// solves it after a line has moved. Argument: threads the caller allows; the
// same solve with one thread runs in turn (vs_one_thread = T threads / 1
// thread, below 1 is faster), and all_cpu_ms is the CPU time of all the
// process's threads per solve with T threads.
constexpr int32_t kOneLineRows = 104;
constexpr float kOneLineInterval = 7.5f;

// The one-line update's solver rectangle on a grid at the benchmark page's
// interval, solved again and again with a kept scratch, as the preview does.
class OneLineSolve {
public:
    OneLineSolve() : grid_(8) { grid_.ResetLevels(); }
    // False when the solve fails.
    bool operator()() {
        for (int32_t y = solver_.top; y < solver_.bottom; ++y)
            for (int32_t px = 0; px < kWidth; ++px)
                grid_.h[int64_t{y} * kWidth + px] = grid_.o[int64_t{y} * kWidth + px];
        return grid_.Solve(output_, solver_, kOneLineInterval, &kept_) == 0;
    }

private:
    static constexpr int32_t kTop = (kHeight / 2) / 8 * 8;
    Grid grid_;
    IntRect solver_{0, kTop, kWidth, kTop + kOneLineRows};
    IntRect output_{0, kTop + 20, kWidth, kTop + kOneLineRows - 21};
    ToneSolverScratch kept_;
};

void BM_SolveOneLineRect(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    OneLineSolve solve;
    const int saved = omp_get_max_threads();
    double cpu = 0;
    int solves = 0;
    bench_support::SideBySide(
        state,
        [&] {
            omp_set_num_threads(threads);
            const double start = ProcessCpuSeconds();
            if (!solve()) state.SkipWithError("solver failed");
            cpu += ProcessCpuSeconds() - start;
            ++solves;
        },
        [&] {
            omp_set_num_threads(1);
            if (!solve()) state.SkipWithError("solver failed");
        },
        15);
    omp_set_num_threads(saved);
    state.counters["vs_one_thread"] = state.counters["ratio"];
    state.counters.erase("ratio");
    state.counters["all_cpu_ms"] = 1e3 * cpu / std::max(solves, 1);
}

// What no schedule of today's solver arithmetic can beat on this machine, in
// one case beside the copy bound, with a thread per processor (P):
// - cached: one thread solves a small rectangle again and again, its planes
//   staying in cache; spread over P threads with no waiting and every plane in
//   cache, the whole grid would take (time per pixel x the grid's pixels / P).
//   Two shapes: the square of kCachedSide (short lines: many of their steps
//   are the blur's ends; its planes, 1.5 MB, about fill a core's cache), and
//   full-width rows (kWidth x kCachedRows, the lines as the grid has them, in
//   the shared cache): the floor of the arithmetic itself. Each also as ns and
//   core cycles per pixel per solve (the clock measured, bench/core_clock.h);
// - side by side: P threads each run a one-thread solve of its own share of
//   the grid's rows, no pixel shared and no waiting between them:
//   side_by_side_ms is today's kernels with their memory traffic and no
//   schedule at all;
// - staged: the solve as the preview runs it, with P threads.
// Each is reported as a multiple of the copy (x_stream_bound counters).
// Arguments: `avx512` (bench/vector_width.h) and the grid's `width` (its rows as
// far apart as the engine lays them out).
constexpr int32_t kCachedSide = 256;
constexpr int32_t kCachedRows = 256;

void BM_SolveFloor(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    const bench_support::ScopedVectorWidth width(state.range(0));
    constexpr float kInterval = 8.0f;
    Grid grid(8, static_cast<int32_t>(state.range(1)));
    CopyBound copy;
    const int processors = omp_get_num_procs();
    const int saved = omp_get_max_threads();
    const double load = bench_support::LoadAverage();
    auto solveRect = [&](const IntRect& rect, ToneSolverScratch* kept) {
        if (grid.Solve(rect, rect, kInterval, kept))
            state.SkipWithError("solver failed");
    };
    // The in-cache shapes: the square, then full-width rows.
    struct Cached {
        IntRect rect;
        const char* name;
        ToneSolverScratch scratch;
        std::vector<double> ms;
    };
    Cached shapes[] = {{{0, 0, kCachedSide, kCachedSide}, "square", {}, {}},
                       {{0, 0, grid.width, kCachedRows}, "rows", {}, {}}};
    auto cached = [&](Cached& shape) {
        omp_set_num_threads(1);
        solveRect(shape.rect, &shape.scratch);
    };
    // Shares of whole bands of 8 rows, the last taking what is left.
    const int32_t bands = kHeight / 8;
    std::vector<ToneSolverScratch> shareScratch(static_cast<size_t>(processors));
    auto sideBySide = [&] {
        std::vector<std::thread> team;
        for (int t = 0; t < processors; ++t)
            team.emplace_back([&, t] {
                omp_set_num_threads(1);
                const int32_t top = 8 * (bands * t / processors), bottom = 8 * (bands * (t + 1) / processors);
                solveRect({0, top, grid.width, bottom}, &shareScratch[static_cast<size_t>(t)]);
            });
        for (std::thread& thread : team) thread.join();
    };
    ToneSolverScratch stagedScratch;
    auto staged = [&] {
        omp_set_num_threads(processors);
        solveRect({0, 0, grid.width, kHeight}, &stagedScratch);
    };
    // Every solve starts from the same levels; resetting them is not timed.
    auto timed = [&](auto&& job) {
        grid.ResetLevels();
        return bench_support::Milliseconds(job);
    };
    constexpr int kRounds = 5;
    std::vector<double> copyMs, sideMs, stagedMs;
    timed(sideBySide);
    timed(staged);
    copy.Run();
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            copyMs.push_back(bench_support::Milliseconds([&] { copy.Run(); }));
            sideMs.push_back(timed(sideBySide));
            stagedMs.push_back(timed(staged));
        }
        // Each small rectangle's solves back to back, its planes kept in cache
        // from one to the next: only its own levels are reset.
        for (Cached& shape : shapes)
            for (int i = 0; i <= kRounds; ++i) {
                grid.ResetLevels(shape.rect);
                const double ms = bench_support::Milliseconds([&] { cached(shape); });
                if (i > 0) shape.ms.push_back(ms);
            }
        state.SetIterationTime(bench_support::Median(stagedMs) / 1000.0);
    }
    omp_set_num_threads(saved);
    const double bound = bench_support::Median(copyMs);
    // The fastest of a few readings: a reading the system interrupted is slow.
    double hz = 0;
    for (int i = 0; i < 5; ++i) hz = std::max(hz, bench_support::CoreCyclesPerSecond(0.02));
    state.counters["copy_ms"] = bound;
    state.counters["core_ghz"] = hz / 1e9;
    for (const Cached& shape : shapes) {
        const double pixels = static_cast<double>(shape.rect.right - shape.rect.left) *
                              static_cast<double>(shape.rect.bottom - shape.rect.top);
        const double perPixelMs = bench_support::Median(shape.ms) / pixels;
        const double floor = perPixelMs * static_cast<double>(kPixels) / processors;
        const std::string name = shape.name;
        // The square's floor keeps the counter's first name.
        state.counters[name == "square" ? "floor_x_stream_bound" : name + "_floor_x_stream_bound"] = floor / bound;
        state.counters[name + "_floor_ms"] = floor;
        state.counters[name + "_ns_px"] = 1e6 * perPixelMs;
        state.counters[name + "_cycles_px"] = hz * 1e-3 * perPixelMs;
    }
    state.counters["side_by_side_ms"] = bench_support::Median(sideMs);
    state.counters["staged_ms"] = bench_support::Median(stagedMs);
    state.counters["side_x_stream_bound"] = bench_support::Median(sideMs) / bound;
    state.counters["staged_x_stream_bound"] = bench_support::Median(stagedMs) / bound;
    state.counters["threads"] = processors;
    state.counters["load"] = load;
}

// One thread solving the floor's full-width rows again and again, for a
// profiler: perf stat / perf record -e cpu-clock on this case alone. The same
// arguments as BM_SolveFloor.
void BM_SolveCachedRowsOneThread(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    const bench_support::ScopedVectorWidth width(state.range(0));
    constexpr float kInterval = 8.0f;
    Grid grid(8, static_cast<int32_t>(state.range(1)));
    const IntRect rect{0, 0, grid.width, kCachedRows};
    ToneSolverScratch scratch;
    const int saved = omp_get_max_threads();
    omp_set_num_threads(1);
    for (auto _ : state) {
        state.PauseTiming();
        grid.ResetLevels(rect);
        state.ResumeTiming();
        if (grid.Solve(rect, rect, kInterval, &scratch)) state.SkipWithError("solver failed");
    }
    omp_set_num_threads(saved);
    const double pixels = static_cast<double>(grid.width) * kCachedRows;
    state.counters["ns_px"] =
        benchmark::Counter(pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["load"] = bench_support::LoadAverage();
}

// One thread solving the floor's full-width rows (2000 x 256, radius 8) in
// `strips` strips of columns, each round in one sweep down a strip's rows, the
// strips as a wavefront (engine/tone_solver_strips.h), beside the stages that
// the rule gives this size, in turn, each from the same levels: the median and
// the fastest of each, and strips_vs_stages (medians; below 1 when the strips
// are faster). Run it pinned to one processor (taskset).
void BM_SolveCachedRowsInStrips(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    constexpr float kInterval = 8.0f;
    constexpr int kTurns = 15;
    Grid grid(8);
    const IntRect rect{0, 0, grid.width, kCachedRows};
    ToneSolverScratch scratch[2];
    const int saved = omp_get_max_threads();
    const double load = bench_support::LoadAverage();
    omp_set_num_threads(1);
    g_oneThreadStrips = static_cast<int32_t>(state.range(0));
    std::vector<double> ms[2];
    auto timed = [&](int which) {
        grid.ResetLevels(rect);
        g_solveSchedule = which == 0 ? SolveSchedule::kStrips : SolveSchedule::kStages;
        return bench_support::Milliseconds([&] {
            if (grid.Solve(rect, rect, kInterval, &scratch[which])) state.SkipWithError("solver failed");
        });
    };
    timed(0);
    timed(1);
    for (auto _ : state) {
        for (int i = 0; i < kTurns; ++i)
            for (int which = 0; which < 2; ++which) ms[which].push_back(timed(which));
        state.SetIterationTime(bench_support::Median(ms[0]) / 1000.0);
    }
    g_solveSchedule = SolveSchedule::kByRule;
    g_oneThreadStrips = 1;
    omp_set_num_threads(saved);
    const double pixels = static_cast<double>(grid.width) * kCachedRows;
    const char* names[2] = {"strips", "stages"};
    for (int which = 0; which < 2; ++which) {
        const std::string name = names[which];
        state.counters[name + "_ms"] = bench_support::Median(ms[which]);
        state.counters[name + "_fastest_ms"] = *std::min_element(ms[which].begin(), ms[which].end());
        state.counters[name + "_ns_px"] = 1e6 * bench_support::Median(ms[which]) / pixels;
    }
    state.counters["strips_vs_stages"] = bench_support::Median(ms[0]) / bench_support::Median(ms[1]);
    state.counters["load"] = load;
}

// The same solve in `schedule` beside the stages of bands and sweeps, with T
// threads in both, in turn: `name`_vs_stages below 1 means `schedule` is
// faster; the CPU time of all threads per solve for each.
void OneLineBesideStages(benchmark::State& state, SolveSchedule schedule, const std::string& name) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    OneLineSolve solve;
    const int saved = omp_get_max_threads();
    omp_set_num_threads(threads);

    double cpu[2] = {0, 0};
    int solves[2] = {0, 0};
    auto timed = [&](int which, SolveSchedule taken) {
        g_solveSchedule = taken;
        const double start = ProcessCpuSeconds();
        if (!solve()) state.SkipWithError("solver failed");
        cpu[which] += ProcessCpuSeconds() - start;
        ++solves[which];
    };
    bench_support::SideBySide(
        state, [&] { timed(0, schedule); }, [&] { timed(1, SolveSchedule::kStages); }, 15);
    g_solveSchedule = SolveSchedule::kByRule;
    omp_set_num_threads(saved);
    state.counters[name + "_vs_stages"] = state.counters["ratio"];
    state.counters.erase("ratio");
    state.counters[name + "_cpu_ms"] = 1e3 * cpu[0] / std::max(solves[0], 1);
    state.counters["stages_cpu_ms"] = 1e3 * cpu[1] / std::max(solves[1], 1);
}

// In strips of columns (engine/tone_solver_strips.h): `strips_*`.
void BM_SolveOneLineStripsVsStages(benchmark::State& state) {
    OneLineBesideStages(state, SolveSchedule::kStrips, "strips");
}

// With rounds in flight (engine/tone_solver_strips.h): `flight_*`.
void BM_SolveOneLineInFlightVsStages(benchmark::State& state) {
    OneLineBesideStages(state, SolveSchedule::kRoundsInFlight, "flight");
}

// The full grid's solve in `schedule` beside the stages, with T threads in
// both, in turn, each from the same levels (their reset untimed), and the copy
// bound in the same run: `name`_vs_staged below 1 means `schedule` is faster;
// `name`_x_stream_bound and staged_x_stream_bound as multiples of the copy.
void SolveBesideStages(benchmark::State& state, SolveSchedule schedule, const std::string& name) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    constexpr float kInterval = 8.0f;
    const int threads = static_cast<int>(state.range(0));
    Grid grid(8);
    CopyBound copy;
    const int saved = omp_get_max_threads();
    const double load = bench_support::LoadAverage();
    ToneSolverScratch kept;
    // T threads whatever else the machine runs: the schedules are compared on
    // the same team.
    OverrideThreadsBesideOtherPrograms(1 << 20);
    // The grid's first `rows` rows (all of them without a second argument).
    const int32_t rows = state.range(1) > 0 && state.range(1) < kHeight ? static_cast<int32_t>(state.range(1)) : kHeight;
    auto timed = [&](SolveSchedule taken) {
        grid.ResetLevels();
        g_solveSchedule = taken;
        omp_set_num_threads(threads);
        const IntRect rect{0, 0, kWidth, rows};
        return bench_support::Milliseconds([&] {
            if (grid.Solve(rect, rect, kInterval, &kept))
                state.SkipWithError("solver failed");
        });
    };
    constexpr int kRounds = 5;
    std::vector<double> copyMs, otherMs, stagedMs;
    timed(schedule);
    timed(SolveSchedule::kStages);
    copy.Run();
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            copyMs.push_back(bench_support::Milliseconds([&] { copy.Run(); }));
            otherMs.push_back(timed(schedule));
            stagedMs.push_back(timed(SolveSchedule::kStages));
        }
        state.SetIterationTime(bench_support::Median(otherMs) / 1000.0);
    }
    g_solveSchedule = SolveSchedule::kByRule;
    OverrideThreadsBesideOtherPrograms(0);
    omp_set_num_threads(saved);
    const double bound = bench_support::Median(copyMs);
    const double other = bench_support::Median(otherMs), staged = bench_support::Median(stagedMs);
    state.counters["copy_ms"] = bound;
    state.counters[name + "_ms"] = other;
    state.counters["staged_ms"] = staged;
    state.counters[name + "_vs_staged"] = other / staged;
    state.counters[name + "_x_stream_bound"] = other / bound;
    state.counters["staged_x_stream_bound"] = staged / bound;
    state.counters["load"] = load;
}

// The full grid's solve in strips of columns, each round in one sweep down a
// strip's rows (engine/tone_solver_strips.h), beside the stages (`fused_*`).
void BM_SolveFusedVsStaged(benchmark::State& state) { SolveBesideStages(state, SolveSchedule::kStrips, "fused"); }

// The full grid's solve (or its first `rows` rows: a second argument) with a
// round in flight per thread, each sweeping down full rows a few bands behind
// the round before (engine/tone_solver_strips.h), beside the stages
// (`flight_*`).
void BM_SolveInFlightVsStaged(benchmark::State& state) {
    SolveBesideStages(state, SolveSchedule::kRoundsInFlight, "flight");
}

// BoxBlur4 with a thread per processor beside OpenCV's normalised box filter of
// width R applied four times along both axes (zero outside the rectangle), on
// the same plane; ratio = ours / OpenCV's.
void BM_BoxBlur4(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    const int32_t radius = static_cast<int32_t>(state.range(0));
    float* plane = AllocPlane<float>(kPixels);
    for (int64_t i = 0; i < kPixels; ++i) plane[i] = static_cast<float>(i % 251);
    const int saved = omp_get_max_threads();
    omp_set_num_threads(omp_get_num_procs());
    auto ours = [&] {
        if (BoxBlur4(plane, plane, kWidth, kWidth, kHeight, radius)) state.SkipWithError("blur failed");
        benchmark::DoNotOptimize(plane);
    };
#ifdef VELMAR_BENCH_OPENCV
    cv::setNumThreads(omp_get_num_procs());
    cv::Mat src(kHeight, kWidth, CV_32F), dst(kHeight, kWidth, CV_32F);
    for (int64_t i = 0; i < kPixels; ++i) src.ptr<float>()[i] = static_cast<float>(i % 251);
    auto peer = [&] {
        cv::blur(src, dst, cv::Size(radius, radius), cv::Point(-1, -1), cv::BORDER_CONSTANT);
        for (int pass = 1; pass < 4; ++pass)
            cv::blur(dst, dst, cv::Size(radius, radius), cv::Point(-1, -1), cv::BORDER_CONSTANT);
        benchmark::DoNotOptimize(dst.data);
    };
    bench_support::SideBySide(state, ours, peer);
    state.counters["opencv_threads"] = cv::getNumThreads();
#else
    bench_support::OursAlone(state, ours, "OpenCV");
#endif
    omp_set_num_threads(saved);
    state.SetBytesProcessed(state.iterations() * kBlur * kPixels);
    FreeAlignedBlock(plane);
}

// The blur's two passes alone, one thread, at radius 8 (the solve's at line
// interval 8): the bands along the rows, then the sweeps down the columns, each
// timed apart, the fastest of many (a reading the system interrupted is
// slow). On the floor's full-width rows (2000 x 256, 2 MB a plane: the
// passes stream it from the shared cache; and 2008 x 256, its rows an odd
// number of half cache lines apart) and on the square (256 x 256, 256 KB:
// it stays in a core's own). Reported in core cycles a pixel and pass
// (`row_cycles_px`, `column_cycles_px`) and a pixel and solve (x 32 blurs:
// `row_cycles_solve`, `column_cycles_solve`), beside what the two vector
// adders allow for the sums alone (8 additions and subtractions a vector of 8
// pixels: 0.5 cycle a pixel and pass). The row pass also as a one-thread
// solve takes it, four bands at a time in two lines where the scratch has room
// (`row_two_lines_cycles_px`).
void BM_BlurPassCycles(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    constexpr int32_t kRadius = 8, kBlursPerSolve = 32;
    const int32_t width = static_cast<int32_t>(state.range(0)), rowCount = static_cast<int32_t>(state.range(1));
    const bench_support::ScopedVectorWidth vectors(state.range(2));
    const double load = bench_support::LoadAverage();
    float* plane = AllocPlane<float>(int64_t{width} * rowCount);
    for (int64_t i = 0; i < int64_t{width} * rowCount; ++i) plane[i] = static_cast<float>(i % 251) - 125.0f;
    const BoxBlurUnits units = MakeBoxBlurUnits(width, rowCount, kRadius, 1);
    BoxBlurScratch scratch;
    if (!scratch.Allocate(1, width, rowCount, kRadius)) {
        state.SkipWithError("no scratch");
        return;
    }
    float* const line = scratch.Line(0);
    auto rows = [&] { BoxBlurBands(plane, plane, width, width, kRadius, 0, units.bands, line); };
    auto rowsTwoLines = [&] {
        BoxBlurBands(plane, plane, width, width, kRadius, 0, units.bands, line, scratch.RowBandsAtOnce(width, kRadius));
    };
    auto columns = [&] {
        for (int32_t sweep = 0; sweep < units.sweeps; ++sweep)
            BoxBlurSweep(plane, width, rowCount, kRadius, units, sweep, line);
    };
    double rowMs = 1e30, columnMs = 1e30, twoLinesMs = 1e30;
    for (auto _ : state) {
        const int readings = static_cast<int>(std::clamp<int64_t>(20000000 / (int64_t{width} * rowCount), 40, 400));
        for (int i = 0; i < readings; ++i) {
            rowMs = std::min(rowMs, bench_support::Milliseconds(rows));
            twoLinesMs = std::min(twoLinesMs, bench_support::Milliseconds(rowsTwoLines));
            columnMs = std::min(columnMs, bench_support::Milliseconds(columns));
        }
        state.SetIterationTime((rowMs + columnMs) / 1000.0);
    }
    benchmark::DoNotOptimize(plane);
    double hz = 0;
    for (int i = 0; i < 5; ++i) hz = std::max(hz, bench_support::CoreCyclesPerSecond(0.02));
    const double pixels = static_cast<double>(width) * rowCount;
    const double rowCycles = hz * 1e-3 * rowMs / pixels, columnCycles = hz * 1e-3 * columnMs / pixels;
    state.counters["core_ghz"] = hz / 1e9;
    state.counters["row_cycles_px"] = rowCycles;
    state.counters["row_two_lines_cycles_px"] = hz * 1e-3 * twoLinesMs / pixels;
    state.counters["column_cycles_px"] = columnCycles;
    state.counters["row_cycles_solve"] = kBlursPerSolve * rowCycles;
    state.counters["column_cycles_solve"] = kBlursPerSolve * columnCycles;
    state.counters["adders_cycles_px"] = 0.5;
    state.counters["load"] = load;
    FreeAlignedBlock(plane);
}

}  // namespace

// Both vector widths (bench/vector_width.h) on the benchmark's page and on one
// of 251 x 8 columns, whose every other row starts half-way into a cache line.
static void PageWidthArgs(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{1, 0}, {kWidth, kOddEightsWidth}})->ArgNames({"avx512", "width"});
}

// Line interval 8 and 32 grid pixels; threads 1, 2, 4, 8; quiet, then busy.
static void SolverArgs(benchmark::internal::Benchmark* b) {
    for (int busy : {0, 1})
        for (int interval : {8, 32})
            for (int threads : {1, 2, 4, 8}) b->Args({interval, threads, busy});
    b->ArgNames({"interval", "threads", "busy"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SolveToneCompensation)->Apply(SolverArgs);
BENCHMARK(BM_SolveBusyPerProcessorVsTwo)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveOneLineRect)->Arg(8)->Arg(4)->Arg(2)->ArgName("threads")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveFloor)->Apply(PageWidthArgs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveCachedRowsOneThread)->Apply(PageWidthArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveCachedRowsInStrips)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->ArgName("strips")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveOneLineStripsVsStages)->Arg(8)->Arg(6)->Arg(4)->Arg(2)->Arg(1)->ArgName("threads")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveOneLineInFlightVsStages)->Arg(8)->Arg(6)->Arg(4)->Arg(2)->ArgName("threads")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveFusedVsStaged)->Arg(8)->Arg(4)->Arg(2)->Arg(1)->ArgName("threads")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveInFlightVsStaged)->Args({8, 3000})->Args({4, 3000})->Args({3, 3000})->Args({2, 3000})->Args({8, 1536})->Args({2, 1536})->Args({8, 768})->Args({2, 768})->ArgNames({"threads", "rows"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurPassCycles)->ArgsProduct({{kWidth, kOddEightsWidth}, {kCachedRows}, {1, 0}})->Args({kCachedSide, kCachedSide, 1})->Args({kCachedSide, kCachedSide, 0})->ArgNames({"width", "rows", "avx512"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxBlur4)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
