// The streamline effect's update on a page-sized art: an A4 page (595 x 842
// points) between two guides, a line interval of 1 point (about half a
// million cells, a stripe image of 32 million pixels). BM_StreamlineUpdate
// runs the whole update and reports the seconds of each phase (field: the
// direction field, the cells and their start phases; relaxation; region:
// the region mask; drawing: the stripe image, the tracing and the fitting
// side by side, of which stripes, tracing and fitting are the seconds of the
// threads that did them) and the lines written, first with one thread
// (argument 1), then with 2 and with the threads the update uses (argument
// 0), whose lines must be the same ("same_as_1_thread").
// BM_StreamlineVsOneThread/T runs the update with one thread and with T
// threads in turn, in the same case, and reports both ("one_thread_s",
// "threads_s") and "speedup" = one thread's time / the T threads'.
// BM_StripeImage renders the stripe image of the same cells with one thread
// and with the threads the update uses, checks that both images are equal,
// and reports the speed-up ("speedup" = one thread's time / the threads').
// Every case reports the 1-minute load average when it began ("load").
//
//   cmake --build build --target bench_streamline_bench && build/bench/bench_streamline_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "effects/stream_line_plugin_group.h"
#include "effects/streamline_cells.h"
#include "effects/streamline_compute.h"
#include "effects/streamline_params.h"
#include "effects/streamline_stripes.h"
#include "effects/streamline_threads.h"
#include "host/host.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "shell/module_objects.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"
#include "side_by_side.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::LoadAverage;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr double kPageWidth = 595, kPageHeight = 842;

// A document with one streamline art over an A4 page: two gently waving
// guides along its top and bottom edges, interval 1 point.
class StreamlinePage {
public:
    // The bundled example's streamline art (the first art of its first layer)
    // with the example's rotation and vibration at the interval.
    explicit StreamlinePage(double interval) {
        std::string error;
        auto document = host::LoadDocumentFile(std::string(VELMAR_SOURCE_DIR) + "/examples/streamlines.json", &error);
        if (!document) return;
        doc_ = document.get();
        host_.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader_ = std::make_unique<SuiteLoader>();
        if (loader_->FirstError() != 0) return;
        art_ = doc_->LayerAt(0)->Group().FirstChild();
        if (!art_ || !art_->Plugin()) return;
        StreamlineParams params = kDefaultStreamlineParams;
        params.interval = interval;
        params.rotation = 10;
        params.amplitude = 30;
        art_->Plugin()->data.resize(sizeof params);
        std::memcpy(art_->Plugin()->data.data(), &params, sizeof params);
        ok_ = true;
    }
    StreamlinePage() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        doc_ = document.get();
        host_.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader_ = std::make_unique<SuiteLoader>();
        if (loader_->FirstError() != 0) return;
        host::Art* art = nullptr;
        if (doc_->NewArt(host::ArtType::plugin, kHostPlaceInsideLast, doc_->LayerAt(0)->Group(), &art) != 0) return;
        art_ = art;
        AddGuide(*art->Plugin()->editGroup, kPageHeight - 20, 25);
        AddGuide(*art->Plugin()->editGroup, 20, -30);
        StreamlineParams params = kDefaultStreamlineParams;
        params.interval = 1.0;
        art->Plugin()->data.resize(sizeof params);
        std::memcpy(art->Plugin()->data.data(), &params, sizeof params);
        ok_ = true;
    }
    ~StreamlinePage() {
        loader_.reset();
        suites::basic = nullptr;
    }
    StreamlinePage(const StreamlinePage&) = delete;
    StreamlinePage& operator=(const StreamlinePage&) = delete;

    bool Ok() const { return ok_; }
    HostErr Update() { return gStreamLineGroup.Update(art_->Handle()); }
    // Every anchor of the lines, in order: point, in and out handles, corner.
    std::vector<double> Lines() const {
        std::vector<double> all;
        for (const host::Art* a = art_->Plugin()->resultGroup->FirstChild(); a; a = a->Next())
            for (const host::Anchor& anchor : a->Path()->anchors)
                all.insert(all.end(), {anchor.point.x, anchor.point.y, anchor.in.x, anchor.in.y, anchor.out.x,
                                       anchor.out.y, static_cast<double>(anchor.corner)});
        return all;
    }

private:
    // A guide across the page at height y whose middle bulges by `bulge`.
    void AddGuide(host::Art& edit, double y, double bulge) {
        host::Art* path = nullptr;
        doc_->NewArt(host::ArtType::path, kHostPlaceInsideLast, edit, &path);
        const HostPoint a{0, y}, b{kPageWidth, y};
        path->Path()->anchors = {host::Anchor{a, a, {kPageWidth / 3, y + bulge}, 0},
                                 host::Anchor{b, {2 * kPageWidth / 3, y + bulge}, b, 0}};
        path->Path()->style.strokeWidth = 0.1;
        path->Path()->style.strokePaint = 1;
    }

    host::Host host_;
    host::Document* doc_ = nullptr;
    std::unique_ptr<SuiteLoader> loader_;
    host::Art* art_ = nullptr;
    bool ok_ = false;
};

StreamlinePage& Page() {
    static StreamlinePage page;
    return page;
}

// The bundled example's update at an interval of arg 0 tenths of a point,
// with arg 1 threads (0: the threads the update uses): what does not shrink
// with a coarser interval (the direction field, field_s, sized by the guides
// alone) is the example's fixed cost.
void BM_ExampleUpdate(benchmark::State& state) {
    StreamlinePage page(static_cast<double>(state.range(0)) / 10);
    if (!page.Ok()) {
        state.SkipWithError("the example could not be set up");
        return;
    }
    state.counters["load"] = LoadAverage();
    StreamlinePhaseTimes times;
    gStreamlinePhaseTimes = &times;
    gStreamlineThreads = static_cast<int32_t>(state.range(1));
    for (auto _ : state)
        if (page.Update() != 0) state.SkipWithError("the update failed");
    gStreamlinePhaseTimes = nullptr;
    gStreamlineThreads = 0;
    const double n = static_cast<double>(state.iterations());
    state.counters["field_s"] = times.field / n;
    state.counters["relaxation_s"] = times.relaxation / n;
    state.counters["drawing_s"] = times.drawing / n;
    state.counters["lines"] = static_cast<double>(times.lines) / n;
}
BENCHMARK(BM_ExampleUpdate)
    ->Args({10, 1})
    ->Args({40, 1})
    ->Args({10, 0})
    ->Args({40, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

std::vector<double> gSerialLines;

// Argument: the threads of the stripe image and the fitting (0: the
// processors, at most 8). The run with 1 thread keeps its lines; the run with
// more checks that its lines are the same, anchor for anchor.
void BM_StreamlineUpdate(benchmark::State& state) {
    StreamlinePage& page = Page();
    if (!page.Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    state.counters["load"] = LoadAverage();
    StreamlinePhaseTimes times;
    gStreamlinePhaseTimes = &times;
    gStreamlineThreads = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
        if (page.Update() != 0) state.SkipWithError("the update failed");
    gStreamlinePhaseTimes = nullptr;
    gStreamlineThreads = 0;
    const std::vector<double> lines = page.Lines();
    if (state.range(0) == 1) {
        gSerialLines = lines;
    } else if (!gSerialLines.empty()) {
        const bool same = lines == gSerialLines;
        state.counters["same_as_1_thread"] = same ? 1 : 0;
        if (!same) state.SkipWithError("the lines differ from those of one thread");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["field_s"] = times.field / n;
    state.counters["relaxation_s"] = times.relaxation / n;
    state.counters["region_s"] = times.region / n;
    state.counters["drawing_s"] = times.drawing / n;
    state.counters["stripes_s"] = times.stripes / n;
    state.counters["tracing_s"] = times.tracing / n;
    state.counters["fitting_s"] = times.fitting / n;
    state.counters["output_s"] = times.output / n;
    state.counters["lines"] = static_cast<double>(times.lines) / n;
    state.counters["ahead_s"] = times.tracedAhead / n;
    state.counters["taken_ahead"] = static_cast<double>(times.takenAhead) / n;
    state.counters["retraced"] = static_cast<double>(times.retraced) / n;
}
BENCHMARK(BM_StreamlineUpdate)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The update with one thread and with the argument's threads in turn (0: the
// threads the update uses), each iteration both.
void BM_StreamlineVsOneThread(benchmark::State& state) {
    StreamlinePage& page = Page();
    if (!page.Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    state.counters["load"] = LoadAverage();
    const int32_t threads = state.range(0) > 0 ? static_cast<int32_t>(state.range(0)) : StreamlineThreads();
    double one = 0, many = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        gStreamlineThreads = 1;
        if (page.Update() != 0) state.SkipWithError("the update failed");
        one += Seconds(start);
        start = Clock::now();
        gStreamlineThreads = threads;
        if (page.Update() != 0) state.SkipWithError("the update failed");
        many += Seconds(start);
    }
    gStreamlineThreads = 0;
    const double n = static_cast<double>(state.iterations());
    state.counters["threads"] = threads;
    state.counters["one_thread_s"] = one / n;
    state.counters["threads_s"] = many / n;
    state.counters["speedup"] = many > 0 ? one / many : 0;
}
BENCHMARK(BM_StreamlineVsOneThread)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Cells of a page whose lines turn slowly across it, phases relaxed.
std::vector<StreamlineCell> PageCells(StreamlineGrid& grid) {
    MakeStreamlineGrid(0, 0, kPageWidth, kPageHeight, 1.0, grid);
    std::vector<StreamlineCell> cells(static_cast<size_t>(grid.Cells()));
    for (int32_t i = 0; i < grid.l; ++i)
        for (int32_t j = 0; j < grid.h; ++j) {
            const double a = 0.002 * j + 0.001 * i;
            StreamlineCell& c = cells[static_cast<size_t>(int64_t{i} * grid.h + j)];
            const Vec2 k = WaveVectorOf(Vec2{std::cos(a), std::sin(a)});
            c.kx = k.x, c.ky = k.y, c.re = std::cos(0.7 * j), c.im = std::sin(0.7 * j);
        }
    return cells;
}

void BM_StripeImage(benchmark::State& state) {
    StreamlineGrid grid;
    const std::vector<StreamlineCell> cells = PageCells(grid);
    std::vector<float> one(static_cast<size_t>(grid.FinePixels())), many(one.size());
    state.counters["load"] = LoadAverage();
    const int32_t threads = StreamlineThreads();
    double serial = 0, parallel = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        RenderStripeField(one.data(), grid.m, grid.o, cells.data(), grid.h, grid.l, 1);
        serial += Seconds(start);
        start = Clock::now();
        RenderStripeField(many.data(), grid.m, grid.o, cells.data(), grid.h, grid.l, threads);
        parallel += Seconds(start);
    }
    if (std::memcmp(one.data(), many.data(), one.size() * sizeof(float)) != 0)
        state.SkipWithError("the images differ");
    const double n = static_cast<double>(state.iterations());
    state.counters["threads"] = threads;
    state.counters["one_thread_s"] = serial / n;
    state.counters["threads_s"] = parallel / n;
    state.counters["speedup"] = parallel > 0 ? serial / parallel : 0;
}
BENCHMARK(BM_StripeImage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
