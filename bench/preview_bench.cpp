// The preview update driver on a 2000 x 3000 working grid, in one run: a
// STREAM-style copy of as many bytes as the solver's passes stream over the whole
// grid, a full update (mode 1: checksums, rasterizer, stencil copy, solver, raster
// write) and an incremental update after one line moved (mode 0), each with 1, 2,
// 4 and 8 threads (the caller's OpenMP setting), then the same on a busy machine,
// then the phases of both updates. The copy runs first; later cases report their
// time as a multiple of it ("x_stream_bound": 1.0 is the memory-bandwidth bound of
// the solver's traffic), the incremental update as a share of the full one with
// as many threads ("pct_of_full"), and every case the machine's load average
// while it ran ("load"), since other programs share the processors.
//
// The busy machine is made by the benchmark itself: while those cases run, one
// process per processor of unrelated work (bench/busy_machine.h) competes with
// the update, at the lowest priority (busy:1) or at the benchmark's own
// (busy:2, as a parallel build would); the copy is measured again beside it, and
// a full update with a thread per processor is compared with one of two threads
// ("x_two_threads": at most 1 when more threads do not slow it down), also in
// turn in one case (BM_FullPreviewAgainstTwoThreads), which
// scripts/bench-beside-build.sh runs beside a parallel build of the project.
// Run it without OMP_WAIT_POLICY in the environment: the host does not set it.
//
// The last case times nothing: its label holds checksums of the preview, to
// compare builds or thread counts (OMP_NUM_THREADS=1, 2, ...; the count is
// not bounded there by the processors other programs leave).
//
//   cmake --build build --target bench_preview_bench && build/bench/bench_preview_bench
//
// The document: a 500 x 750 pixel gray original image at one pixel per point,
// shown at zoom 4 with a line interval of 1.875 points, which gives 4 grid pixels
// per point (a 2000 x 3000 grid, I = 7.5 pixels), and 400 waving lines 1.875
// points apart, stroked 0.9 points wide (drawn a fifth of the interval wide).
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "bench/busy_machine.h"
#include "bench/stream_copy.h"
#include "bench/vector_width.h"
#include "document/line_interval.h"
#include "document/name_tags.h"
#include "engine/change_tracking.h"
#include "engine/halftone_engine.h"
#include "engine/primitive_list.h"
#include "engine/processor_load.h"
#include "engine/render_layers.h"
#include "engine/span_clip.h"
#include "engine/tone_solver.h"
#include "geometry/crc32.h"
#include "geometry/aligned_block.h"
#include "geometry/distance_transform.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "shell/cpu_features.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kGridWidth = 2000, kGridHeight = 3000;
constexpr int64_t kGridPixels = int64_t{kGridWidth} * kGridHeight;
// The image reaches as far as the grid: 4 grid pixels to its pixel, each pixel
// shown over its square.
constexpr int32_t kImageWidth = kGridWidth / 4, kImageHeight = kGridHeight / 4;
constexpr double kInterval = 1.875;  // points
constexpr double kZoom = 4;
constexpr int kLines = 400;
constexpr double kStrokeWidth = 0.9;
constexpr double kWaveAmplitude = 3, kWaveLength = 100;  // points
constexpr int kWaveSegments = 20;                        // Bezier segments per line

// Bytes per pixel the solver's passes read plus write (the STREAM convention),
// counted as the solver benchmark counts them.
constexpr int64_t kToFloat = 2 + 4;
constexpr int64_t kResidual = 4 + 2 + 4 + 4;
constexpr int64_t kResidualCompensated = 4 + 2 + 4 + 4 + 4 + 4;
constexpr int64_t kBlur = 2 * (4 + 4);
constexpr int64_t kGradient = 4 + 4 + 1 + 4 + 4;
constexpr int64_t kGradientCompensate = kGradient + 4 + 4;
constexpr int64_t kTileStep = 4 + 4 + 4 + 4;
constexpr int64_t kFill = 4;
constexpr int64_t kStore = 4 + 4 + 2 + 2;
constexpr int64_t kRound = kBlur + kBlur + kTileStep;
constexpr int64_t kSolverBytesPerPixel = kToFloat + 6 * (kResidual + kGradient + kRound) + kFill +
                                         10 * (kResidualCompensated + kRound) + 4 * kGradientCompensate +
                                         6 * kGradient + kStore;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// CPU seconds all threads of the process have used so far. Between two readings
// it counts the work an update asked of the processors whatever the load, and,
// under the default wait policy, the time its threads spun at barriers.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Mean seconds per iteration of the cases that later cases compare with: the
// copy on a quiet [0] and a busy machine, by the busy argument (1 lowest
// priority, 2 the benchmark's own), the full update by thread count.
constexpr int kBusyModes = 3;
double gStreamSeconds[kBusyModes] = {};
double gFullSeconds[kBusyModes][9] = {};
double gIncrementalSeconds = 0;

// The one-minute load average, as /proc/loadavg gives it; 0 when unreadable.
double LoadAverage() {
    double load = 0;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

// The caller's thread count for one case, and back to one per processor after it.
class ThreadSetting {
public:
    explicit ThreadSetting(int threads) { omp_set_num_threads(threads); }
    ~ThreadSetting() { omp_set_num_threads(omp_get_num_procs()); }
    ThreadSetting(const ThreadSetting&) = delete;
    ThreadSetting& operator=(const ThreadSetting&) = delete;
};

// The busy machine of a case's `busy` argument: 0 none, 1 a lowest-priority
// process per processor, 2 one of the benchmark's own priority.
std::unique_ptr<bench_support::BusyMachine> BusyWhile(int busy) {
    if (busy == 0) return nullptr;
    return std::make_unique<bench_support::BusyMachine>(busy == 1 ? bench_support::BusyPriority::kLowestPriority
                                                                   : bench_support::BusyPriority::kSamePriority);
}

// The rectangles the last incremental update rendered, solved and wrote.
struct UpdateRects {
    IntRect clip, margin, output, solver;
};
UpdateRects gIncrementalRects;

// A host with one open document: layer "Lines" holding the lines, layer "[*]"
// the original image, and the preview raster "[$]" shown and settled.
class PreviewDocument {
public:
    PreviewDocument() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        document->InsertLayer(1, u"[*]");
        host_.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader_ = std::make_unique<SuiteLoader>();
        ok_ = loader_->FirstError() == 0 && InstallSpanClipFunction() == 0;
        if (!ok_) return;
        Doc().Dict().Set(kStrokeIntervalKey, kInterval);
        const HostRect shown{-10, kImageHeight + 10.0, kImageWidth + 10.0, -10};
        Doc().view = host::DocumentView::Showing(shown, kZoom);
        original_ = MakeOriginal();
        for (int i = 0; i < kLines; ++i) lines_.push_back(MakeWavingLine(kImageHeight - (i + 0.5) * kInterval, i));

        HostLayer previewLayer = nullptr;
        HostArt group = nullptr, existing = nullptr;
        ok_ = EnsurePreviewLayer(previewLayer, group, existing) == 0 &&
              engine_->CreatePreviewImage(original_, group) == 0 && engine_->UpdatePreview(kUpdateChanges) == 0 &&
              engine_->m_stride == kGridWidth && engine_->m_rows == kGridHeight;
    }
    ~PreviewDocument() {
        engine_.reset();
        loader_.reset();
        suites::basic = nullptr;
    }
    PreviewDocument(const PreviewDocument&) = delete;
    PreviewDocument& operator=(const PreviewDocument&) = delete;

    bool Ok() const { return ok_; }
    // CRC-32 of the preview raster's pixels.
    uint32_t PreviewChecksum() {
        HostArt preview = nullptr;
        int32_t shown = 0;
        FindPreviewImage(preview, shown);
        const std::vector<uint8_t>& pixels = Model(preview).Raster()->pixels;
        uint32_t crc = 0xFFFFFFFF;
        Crc32Update(crc, pixels.data(), static_cast<int32_t>(pixels.size()));
        return crc;
    }
    HalftoneEngine& Engine() { return *engine_; }
    HostArt LineAt(int i) const { return lines_[static_cast<size_t>(i)]; }

    // Moves every anchor of the line by dy points, as an edit would.
    void MoveLine(HostArt line, double dy) {
        host::Art& art = Model(line);
        for (host::Anchor& a : art.Path()->anchors)
            for (HostPoint* p : {&a.point, &a.in, &a.out}) p->y += dy;
        Doc().NoteChange(art);
    }

private:
    host::Document& Doc() { return *host_.CurrentDocument(); }
    host::Art& Model(HostArt art) { return *Doc().FindArt(art); }
    HostArt Make(host::ArtType type, int layer) {
        host::Art* made = nullptr;
        Doc().NewArt(type, kHostPlaceInsideLast, Doc().LayerAt(layer)->Group(), &made);
        return made->Handle();
    }

    // A smooth shading with some grain, as a scanned image has.
    HostArt MakeOriginal() {
        const HostArt raster = Make(host::ArtType::raster, 1);
        host::RasterData& data = *Model(raster).Raster();
        data.Resize(kImageWidth, kImageHeight);
        data.matrix = HostMatrix{1, 0, 0, 1, 0, static_cast<double>(kImageHeight)};
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> grain(-6, 6);
        for (int32_t row = 0; row < kImageHeight; ++row)
            for (int32_t column = 0; column < kImageWidth; ++column) {
                const double u = column / double(kImageWidth), v = row / double(kImageHeight);
                const double level = 128 + 100 * std::sin(3 * u + 1) * std::cos(2 * v) + grain(rng);
                data.pixels[static_cast<size_t>(row) * kImageWidth + column] =
                    static_cast<uint8_t>(std::clamp(level, 0.0, 255.0));
            }
        Doc().Rename(Model(raster), u"[*]");
        return raster;
    }

    // A line across the image at height y, waving by a sine whose phase moves
    // from line to line, drawn with smooth Bezier anchors.
    HostArt MakeWavingLine(double y, int index) {
        const HostArt path = Make(host::ArtType::path, 0);
        host::PathData& data = *Model(path).Path();
        constexpr double kTwoPi = 6.283185307179586;
        const double step = static_cast<double>(kImageWidth) / kWaveSegments;
        const double phase = index * 0.05;
        for (int k = 0; k <= kWaveSegments; ++k) {
            const double x = k * step;
            const double angle = kTwoPi * x / kWaveLength + phase;
            const HostPoint p{x, y + kWaveAmplitude * std::sin(angle)};
            // Handles along the tangent, a third of a segment long.
            const double slope = kWaveAmplitude * kTwoPi / kWaveLength * std::cos(angle);
            const HostPoint d{step / 3, slope * step / 3};
            data.anchors.push_back(host::Anchor{p, {p.x - d.x, p.y - d.y}, {p.x + d.x, p.y + d.y}, 0});
        }
        data.style.strokePaint = 1;
        data.style.strokeWidth = kStrokeWidth;
        return path;
    }

    host::Host host_;
    std::unique_ptr<SuiteLoader> loader_;
    std::unique_ptr<HalftoneEngine> engine_ = std::make_unique<HalftoneEngine>();
    HostArt original_ = nullptr;
    std::vector<HostArt> lines_;
    bool ok_ = false;
};

std::unique_ptr<PreviewDocument> gDocument;

PreviewDocument* Document(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return nullptr;
    }
    if (!gDocument) gDocument = std::make_unique<PreviewDocument>();
    if (!gDocument->Ok()) {
        state.SkipWithError("the preview document could not be set up");
        return nullptr;
    }
    return gDocument.get();
}

void ReportAgainstStream(benchmark::State& state, double seconds, int busy = 0) {
    if (gStreamSeconds[busy] > 0) state.counters["x_stream_bound"] = seconds / gStreamSeconds[busy];
}

// The milliseconds of an update's steps (engine/preview_step_times.h), summed
// over a case's iterations; "other_ms" is what the update spent beside them
// (finding the preview, the undo bracket, its stamps).
struct StepSums {
    PreviewStepTimes sum;
    double updates = 0, total = 0;

    void Add(const PreviewStepTimes& t, double seconds) {
        sum.checksums += t.checksums;
        sum.record += t.record;
        sum.walk += t.walk;
        sum.replay += t.replay;
        sum.copies += t.copies;
        sum.levels += t.levels;
        sum.solve += t.solve;
        sum.narrow += t.narrow;
        sum.write += t.write;
        total += 1e3 * seconds;
        updates += 1;
    }
    void Report(benchmark::State& state) const {
        if (updates == 0) return;
        const PreviewStepTimes& t = sum;
        const double steps[] = {t.checksums, t.record, t.replay, t.copies, t.levels, t.solve, t.narrow, t.write};
        const char* const names[] = {"checksums_ms", "record_ms", "replay_ms", "copies_ms",
                                     "levels_ms",    "solve_ms",  "narrow_ms", "write_ms"};
        double known = 0;
        for (size_t i = 0; i < std::size(steps); ++i) {
            state.counters[names[i]] = steps[i] / updates;
            known += steps[i];
        }
        state.counters["other_ms"] = (total - known) / updates;
        state.counters["walk_ms"] = t.walk / updates;  // part of record_ms
    }
};

// Copies float planes of the grid's size round a ring of seven, as large in all
// as the solver's planes, until as many bytes have been read and written as one
// solve of the whole grid streams; a thread per processor. Argument: busy.
void BM_StreamCopySolverBytes(benchmark::State& state) {
    const int busy = static_cast<int>(state.range(0));
    constexpr int kRing = 7;
    std::vector<float*> planes;
    for (int i = 0; i < kRing; ++i) {
        void* block = nullptr;
        AllocAlignedBlock(static_cast<uint64_t>(kGridPixels) * sizeof(float), &block, "bench");
        planes.push_back(static_cast<float*>(block));
        std::memset(block, 0, static_cast<size_t>(kGridPixels) * sizeof(float));
    }
    const int64_t floats = kSolverBytesPerPixel * kGridPixels / 8;  // each float copied is 8 bytes moved
    omp_set_num_threads(omp_get_num_procs());
    const double load = LoadAverage();
    const auto machine = BusyWhile(busy);
    double total = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bench_support::CopyAroundRing(planes, kGridPixels, floats);
        benchmark::DoNotOptimize(planes.data());
        benchmark::ClobberMemory();
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    gStreamSeconds[busy] = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * floats * 8);
    state.counters["load"] = load;
    for (float* p : planes) FreeAlignedBlock(p);
}

// UpdatePreview(kUpdateFull) on the settled document. Arguments: threads, busy.
void BM_FullPreview(benchmark::State& state) {
    PreviewDocument* doc = Document(state);
    if (!doc) return;
    const int threads = static_cast<int>(state.range(0)), busy = static_cast<int>(state.range(1));
    const ThreadSetting setting(threads);
    const double load = LoadAverage();
    const auto machine = BusyWhile(busy);
    double total = 0;
    StepSums steps;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (doc->Engine().UpdatePreview(kUpdateFull) != 0) state.SkipWithError("update failed");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
        steps.Add(doc->Engine().m_stepTimes, seconds);
    }
    const double mean = total / static_cast<double>(state.iterations());
    gFullSeconds[busy][threads] = mean;
    if (!busy) steps.Report(state);
    ReportAgainstStream(state, mean, busy);
    if (busy && threads != 2 && gFullSeconds[busy][2] > 0)
        state.counters["x_two_threads"] = mean / gFullSeconds[busy][2];
    state.counters["load"] = load;
    state.SetBytesProcessed(state.iterations() * kSolverBytesPerPixel * kGridPixels);
}

// Full updates with a thread per processor and with two, in turn (which goes
// first alternates), so that both meet the same load even when it changes, as a
// parallel build's does. Arguments: busy (0 when the machine is busied from
// outside: scripts/bench-beside-build.sh), and bound: 1 as the plug-in runs,
// its threads bounded by the processors other programs leave, 0 without that
// bound (as before it). "x_two_threads" is the median time with a thread per
// processor over the median with two (at most 1: more threads do not slow it
// down); "threads" the mean bound the previews with a thread per processor
// met (read after each); "load" the load average when the case began and
// "load_end" when it ended.
void BM_FullPreviewAgainstTwoThreads(benchmark::State& state) {
    PreviewDocument* doc = Document(state);
    if (!doc) return;
    const int busy = static_cast<int>(state.range(0));
    const bool bound = state.range(1) != 0;
    OverrideThreadsBesideOtherPrograms(bound ? 0 : 1 << 20);
    const int all = omp_get_num_procs();
    const double load = LoadAverage();
    const auto machine = BusyWhile(busy);
    std::vector<double> times[2];
    double boundSum = 0;
    bool twoFirst = true;
    for (auto _ : state) {
        double total = 0;
        for (int k = 0; k < 2; ++k) {
            const int index = twoFirst ? k : 1 - k;
            const ThreadSetting setting(index == 0 ? 2 : all);
            const Clock::time_point start = Clock::now();
            if (doc->Engine().UpdatePreview(kUpdateFull) != 0) state.SkipWithError("update failed");
            const double seconds = Seconds(start);
            times[index].push_back(seconds);
            total += seconds;
            if (index == 1) boundSum += std::min(ThreadsBesideOtherPrograms(), all);
        }
        twoFirst = !twoFirst;
        state.SetIterationTime(total);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double two = median(times[0]), every = median(times[1]);
    state.counters["two_ms"] = 1e3 * two;
    state.counters["all_ms"] = 1e3 * every;
    if (two > 0) state.counters["x_two_threads"] = every / two;
    state.counters["threads"] = boundSum / static_cast<double>(times[1].size());
    state.counters["load"] = load;
    state.counters["load_end"] = LoadAverage();
    OverrideThreadsBesideOtherPrograms(0);
}

// The full update's phases one by one, on the planes as the full update leaves
// them: 0 the checksum pass, 1 the rasterizer over the whole grid, 2 the solver
// over the whole grid (levels reset to the original first, as the driver does),
// 3 the stencil clean-up that ends the rasterizer, over the whole grid on the
// fields of a render before it (the primitives replayed first, untimed).
void BM_FullPreviewPhase(benchmark::State& state) {
    PreviewDocument* doc = Document(state);
    if (!doc) return;
    HalftoneEngine& e = doc->Engine();
    const int phase = static_cast<int>(state.range(0));
    const IntRect all{0, 0, e.m_width, e.m_height};
    const float interval = static_cast<float>(e.m_intervalPx);
    if (phase == 3) {
        e.m_dirtyRect = all;
        e.SetRenderRects();
        e.BindRenderPlanes(0);
        RecordLayers(e, *e.m_primitiveList);
    }
    double total = 0;
    for (auto _ : state) {
        if (phase == 2)
            for (int64_t j = 0; j < e.m_pixelCount; ++j) e.m_halftoneData[j] = e.m_originalData[j];
        if (phase == 3) e.m_primitiveList->Replay(RenderFieldsOf(e), 0, e.m_rows);
        const Clock::time_point start = Clock::now();
        if (phase == 0) {
            e.ChecksumDocument();
        } else if (phase == 1) {
            e.m_dirtyRect = all;
            e.SetRenderRects();
            if (e.RenderLayers(0) != 0) state.SkipWithError("render failed");
        } else if (phase == 3) {
            e.CleanStencil(e.m_value, all);
        } else {
            SolveToneCompensation(e.m_stride, all, all, interval, static_cast<float>(e.m_intervalPx / 64),
                                  e.m_originalData, e.m_halftoneData, e.m_x, e.m_r, e.m_Ap, e.m_stencile0,
                                  e.m_shaddingCompansition,
                                  &e.m_solverScratch);
        }
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double mean = total / static_cast<double>(state.iterations());
    const double full = gFullSeconds[0][8];
    if (full > 0) state.counters["pct_of_full"] = 100 * mean / full;
    if (phase == 2) {
        ReportAgainstStream(state, mean);
        state.SetBytesProcessed(state.iterations() * kSolverBytesPerPixel * kGridPixels);
    }
    const char* const labels[] = {"checksums", "rasterizer", "solver", "clean-up"};
    state.SetLabel(labels[phase]);
    // The scratch planes the phases wrote are those of a render: a full update
    // brings the preview back to a settled state for the cases after this one.
    if (e.UpdatePreview(kUpdateFull) != 0) state.SkipWithError("update failed");
}

// The rasterizer's two phases over the whole grid: 0 the walk over the art on
// the calling thread, recording the primitives; 1 their replay in row bands, a
// thread per processor. "all_cpu_ms" is the processor time of all threads (run
// with OMP_WAIT_POLICY=passive to leave out the time they spin at barriers).
void BM_RasterizerPhase(benchmark::State& state) {
    PreviewDocument* doc = Document(state);
    if (!doc) return;
    HalftoneEngine& e = doc->Engine();
    const int phase = static_cast<int>(state.range(0));
    e.m_dirtyRect = IntRect{0, 0, e.m_width, e.m_height};
    e.SetRenderRects();
    e.BindRenderPlanes(0);
    PrimitiveList& list = *e.m_primitiveList;  // grown by the renders before
    double total = 0, cpu = 0;
    for (auto _ : state) {
        if (phase == 1) RecordLayers(e, list);
        const double cpuStart = ProcessCpuSeconds();
        const Clock::time_point start = Clock::now();
        if (phase == 0)
            RecordLayers(e, list);
        else
            list.Replay(RenderFieldsOf(e));
        const double seconds = Seconds(start);
        cpu += ProcessCpuSeconds() - cpuStart;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double mean = total / static_cast<double>(state.iterations());
    if (gFullSeconds[0][8] > 0) state.counters["pct_of_full"] = 100 * mean / gFullSeconds[0][8];
    state.counters["all_cpu_ms"] = 1e3 * cpu / static_cast<double>(state.iterations());
    state.counters["load"] = LoadAverage();
    state.counters["primitives"] = static_cast<double>(list.Count());
    state.SetLabel(phase == 0 ? "record" : "replay");
    if (e.UpdatePreview(kUpdateFull) != 0) state.SkipWithError("update failed");
}

// The stencil clean-up's distance transform over the whole grid, on the seeds
// of a full render before the clean-up (the line-free pixels), through the
// entry the clean-up uses; "seed_pct" is their share of the grid.
void BM_StencilDistanceTransform(benchmark::State& state) {
    PreviewDocument* doc = Document(state);
    if (!doc) return;
    HalftoneEngine& e = doc->Engine();
    e.m_dirtyRect = IntRect{0, 0, e.m_width, e.m_height};
    e.SetRenderRects();
    e.BindRenderPlanes(0);
    PrimitiveList& list = *e.m_primitiveList;
    RecordLayers(e, list);
    list.Replay(RenderFieldsOf(e), 0, e.m_rows);
    std::vector<DistanceCell> seeds(static_cast<size_t>(e.m_pixelCount)), cells;
    int64_t seedCount = 0;
    for (size_t k = 0; k < seeds.size(); ++k) {
        seeds[k] = e.m_value[k] == kNoLine ? kDistanceSeed : kDistanceFar;
        seedCount += seeds[k] == kDistanceSeed;
    }
    const IntRect all{0, 0, e.m_width, e.m_height};
    const double load = LoadAverage();
    for (auto _ : state) {
        cells = seeds;
        const Clock::time_point start = Clock::now();
        DistanceTransformParallel(cells.data(), all, e.m_stride);
        state.SetIterationTime(Seconds(start));
    }
    state.counters["seed_pct"] = 100.0 * static_cast<double>(seedCount) / static_cast<double>(seeds.size());
    state.counters["load"] = load;
    if (e.UpdatePreview(kUpdateFull) != 0) state.SkipWithError("update failed");
}

// UpdatePreview(kUpdateChanges) after the middle line moved half a line
// interval, up and down in turn. Arguments: threads, busy.
void BM_IncrementalPreviewAfterMovingOneLine(benchmark::State& state) {
    PreviewDocument* doc = Document(state);
    if (!doc) return;
    HalftoneEngine& e = doc->Engine();
    const int threads = static_cast<int>(state.range(0)), busy = static_cast<int>(state.range(1));
    const ThreadSetting setting(threads);
    const double load = LoadAverage();
    const auto machine = BusyWhile(busy);
    const HostArt line = doc->LineAt(kLines / 2);
    double total = 0, solverPixels = 0, cpu = 0;
    StepSums steps;
    double dy = kInterval / 2;
    for (auto _ : state) {
        doc->MoveLine(line, dy);
        dy = -dy;
        const double cpuStart = ProcessCpuSeconds();
        const Clock::time_point start = Clock::now();
        if (e.UpdatePreview(kUpdateChanges) != 0) state.SkipWithError("update failed");
        const double seconds = Seconds(start);
        cpu += ProcessCpuSeconds() - cpuStart;
        state.SetIterationTime(seconds);
        total += seconds;
        steps.Add(e.m_stepTimes, seconds);
        solverPixels += double(e.m_solverRect.right - e.m_solverRect.left) *
                        (e.m_solverRect.bottom - e.m_solverRect.top);
    }
    // Back where it started, so that the cases after this one see the same document.
    if (dy < 0) {
        doc->MoveLine(line, dy);
        e.UpdatePreview(kUpdateChanges);
    }
    const double iterations = static_cast<double>(state.iterations());
    gIncrementalSeconds = total / iterations;
    gIncrementalRects = UpdateRects{e.m_clipRect, e.m_marginRect, e.m_outputRect, e.m_solverRect};
    const double full = gFullSeconds[busy][threads];
    if (full > 0) state.counters["pct_of_full"] = 100 * gIncrementalSeconds / full;
    state.counters["load"] = load;
    if (!busy) {
        state.counters["all_cpu_ms"] = 1e3 * cpu / iterations;
        steps.Report(state);
    }
    state.counters["clip_rows"] = e.m_clipRect.bottom - e.m_clipRect.top;
    state.counters["output_rows"] = e.m_outputRect.bottom - e.m_outputRect.top;
    state.counters["solver_rows"] = e.m_solverRect.bottom - e.m_solverRect.top;
    state.counters["solver_rect_pct"] = 100 * solverPixels / iterations / static_cast<double>(kGridPixels);
}

// The incremental update's phases on the rectangles it last used: 0 the
// checksum pass and the search for the changed rectangle, 1 the rasterizer over
// its clip rectangle, 2 the solver over its solver rectangle, then the
// rasterizer's parts: 3 the walk that records the primitives, 4 their replay
// (with the presetting of the clip's rows), 5 the stencil clean-up. The rest of
// the update's time is the driver's own copies and the raster write. Arguments:
// phase, threads (8, 4, 2, and 1 for the work itself); "all_cpu_ms" is the CPU time of
// all the process's threads per phase, which the load does not change.
void BM_IncrementalPreviewPhase(benchmark::State& state) {
    PreviewDocument* doc = Document(state);
    if (!doc) return;
    HalftoneEngine& e = doc->Engine();
    const UpdateRects rects = gIncrementalRects;
    if (IntRect::IsEmpty(rects.solver)) {
        state.SkipWithError("run the incremental update first");
        return;
    }
    const int phase = static_cast<int>(state.range(0));
    const ThreadSetting setting(static_cast<int>(state.range(1)));
    const float interval = static_cast<float>(e.m_intervalPx);
    e.m_clipRect = rects.clip;
    e.m_marginRect = rects.margin;
    e.BindRenderPlanes(0);
    PrimitiveList& list = *e.m_primitiveList;
    const IntRect lanes = AlignToLanes(rects.clip, e.m_stride, e.m_rows);
    IntRect dirty;
    double total = 0, cpu = 0;
    for (auto _ : state) {
        if (phase == 2)
            for (int64_t j = 0; j < e.m_pixelCount; ++j) e.m_halftoneData[j] = e.m_originalData[j];
        if (phase >= 4) RecordLayers(e, list);
        if (phase == 5) list.Replay(RenderFieldsOf(e), lanes.top, lanes.bottom);
        const double cpuStart = ProcessCpuSeconds();
        const Clock::time_point start = Clock::now();
        if (phase == 0) {
            e.ChecksumDocument();
            benchmark::DoNotOptimize(e.FindDirtyRect(dirty));
        } else if (phase == 1) {
            if (e.RenderLayers(0) != 0) state.SkipWithError("render failed");
        } else if (phase == 2) {
            SolveToneCompensation(e.m_stride, rects.output, rects.solver, interval,
                                  static_cast<float>(e.m_intervalPx / 64), e.m_originalData, e.m_halftoneData, e.m_x,
                                  e.m_r, e.m_Ap, e.m_stencile0, e.m_shaddingCompansition,
                                  &e.m_solverScratch);
        } else if (phase == 3) {
            RecordLayers(e, list);
        } else if (phase == 4) {
            list.Replay(RenderFieldsOf(e), lanes.top, lanes.bottom);
        } else {
            e.CleanStencil(e.m_value, rects.clip);
        }
        const double seconds = Seconds(start);
        cpu += ProcessCpuSeconds() - cpuStart;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double mean = total / static_cast<double>(state.iterations());
    if (gIncrementalSeconds > 0) state.counters["pct_of_incremental"] = 100 * mean / gIncrementalSeconds;
    state.counters["all_cpu_ms"] = 1e3 * cpu / static_cast<double>(state.iterations());
    if (phase == 3) state.counters["primitives"] = static_cast<double>(list.Count());
    const char* const labels[] = {"checksums", "rasterizer", "solver", "record", "replay", "clean-up"};
    state.SetLabel(labels[phase]);
    if (e.UpdatePreview(kUpdateFull) != 0) state.SkipWithError("update failed");
}

// Not a timing: the preview's checksum after a full update, after the middle
// line moved (incremental) and after it moved back, as the label, so that runs
// with other thread counts (taskset) or other builds can be compared.
// With avx512:0 every AVX-512 kernel is overridden off, so that the
// AVX2 flavour's checksums can be read beside it on the same machine.
void BM_OutputChecksum(benchmark::State& state) {
    PreviewDocument* doc = Document(state);
    if (!doc) return;
    const bench_support::ScopedVectorWidth width(state.range(0));
    const char* const kernel = HasAvx512() ? "AVX-512" : "AVX2";
    HalftoneEngine& e = doc->Engine();
    const HostArt line = doc->LineAt(kLines / 2);
    char label[64] = {};
    // The thread count OMP_NUM_THREADS sets, whatever else runs on the machine.
    OverrideThreadsBesideOtherPrograms(1 << 20);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        uint32_t sums[3] = {};
        e.UpdatePreview(kUpdateFull);
        sums[0] = doc->PreviewChecksum();
        doc->MoveLine(line, kInterval / 2);
        e.UpdatePreview(kUpdateChanges);
        sums[1] = doc->PreviewChecksum();
        doc->MoveLine(line, -kInterval / 2);
        e.UpdatePreview(kUpdateChanges);
        sums[2] = doc->PreviewChecksum();
        std::snprintf(label, sizeof label, "crc %08x %08x %08x", sums[0], sums[1], sums[2]);
        state.SetIterationTime(Seconds(start));
    }
    OverrideThreadsBesideOtherPrograms(0);
    std::snprintf(label + std::strlen(label), sizeof label - std::strlen(label), " (%s)", kernel);
    state.SetLabel(label);
}

// Registration order is run order: the copy first, then for each thread count
// the full update and the incremental one compared with it; the same on the
// two busy machines (two threads first: the others are compared with it); then
// full updates with a thread per processor and with two in turn, quiet and on
// both busy machines; then the phases with a thread per processor.
void RegisterCases() {
    using benchmark::RegisterBenchmark;
    for (const int busy : {0, 1, 2}) {
        RegisterBenchmark("BM_StreamCopySolverBytes", BM_StreamCopySolverBytes)
            ->Arg(busy)
            ->ArgName("busy")
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        for (const int threads : busy ? std::vector<int>{2, 1, 4, 8} : std::vector<int>{1, 2, 4, 8}) {
            for (auto* update : {BM_FullPreview, BM_IncrementalPreviewAfterMovingOneLine})
                RegisterBenchmark(update == BM_FullPreview ? "BM_FullPreview" : "BM_IncrementalPreviewAfterMovingOneLine",
                                  update)
                    ->Args({threads, busy})
                    ->ArgNames({"threads", "busy"})
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime();
        }
    }
    RegisterBenchmark("BM_FullPreviewAgainstTwoThreads", BM_FullPreviewAgainstTwoThreads)
        ->ArgsProduct({{0, 1, 2}, {1, 0}})
        ->ArgNames({"busy", "bound"})
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    RegisterBenchmark("BM_FullPreviewPhase", BM_FullPreviewPhase)
        ->DenseRange(0, 3)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    RegisterBenchmark("BM_RasterizerPhase", BM_RasterizerPhase)
        ->DenseRange(0, 1)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    RegisterBenchmark("BM_StencilDistanceTransform", BM_StencilDistanceTransform)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    RegisterBenchmark("BM_IncrementalPreviewAfterMovingOneLine", BM_IncrementalPreviewAfterMovingOneLine)
        ->Args({8, 0})
        ->ArgNames({"threads", "busy"})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    RegisterBenchmark("BM_IncrementalPreviewPhase", BM_IncrementalPreviewPhase)
        ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {8, 4, 2, 1}})
        ->ArgNames({"", "threads"})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    RegisterBenchmark("BM_OutputChecksum", BM_OutputChecksum)
        ->Apply(bench_support::VectorWidthArgs)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
}

}  // namespace

int main(int argc, char** argv) {
    RegisterCases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDocument.reset();
    return 0;
}
