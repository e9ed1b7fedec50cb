// The stipple effect over a full A4 page (595 x 842 points) at the bundled
// example's dot pitch (2 points: line interval 2, stroke width 0.2), over a
// shaded sphere image of 0.5 point per pixel, with 100 waving lines on the
// layer below masking the dots (bench/tools/make_stipple_page.py writes the
// same page as a document):
//   BM_StippleUpdate/threads:T  the whole update (window, masking, placement,
//                     three relaxations, the old dots taken out and the new
//                     ones written into the document) with T threads allowed;
//                     "dots", "dots_per_s", and "faults", the page faults of
//                     an update (a first touch of fresh memory, the dearest
//                     part of a first update);
//   BM_StipplePhases/threads:T  the same steps timed one by one, in
//                     milliseconds: "window_ms", "mask_ms", "place_ms",
//                     "relax_ms" (the three relaxations), "write_ms" (the old
//                     dots taken out of the result group and the new ones
//                     written), "total_ms" and the share of the writing,
//                     "write_pct".
// Both report the 1-minute load average beside their figures ("load").
// bench/stipple_vs_main.py runs this program and main's in turn.
//
//   cmake --build build-ci --target bench_stipple_bench && build-ci/bench/bench_stipple_bench
#include <benchmark/benchmark.h>

#include <omp.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "document/line_interval.h"
#include "document/name_tags.h"
#include "shell/plugin_group.h"
#include "effects/stipple_placer.h"
#include "effects/stipple_plugin_group.h"
#include "effects/stipple_point_store.h"
#include "geometry/scan_converter.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "shell/module_objects.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace {

using Clock = std::chrono::steady_clock;
double Milliseconds(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The process's page faults so far.
double PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

constexpr double kPageWidth = 595, kPageHeight = 842;  // points
constexpr double kPointsPerPixel = 0.5;
constexpr double kInterval = 2, kStrokeWidth = 0.2;

// A gray sphere lit from the upper left over a graded background.
uint8_t Shade(int column, int row, int width, int height) {
    const double cx = width * 0.5, cy = height * 0.45, r = width * 0.4;
    const double dx = (column - cx) / r, dy = (row - cy) / r, d2 = dx * dx + dy * dy;
    if (d2 >= 1) return static_cast<uint8_t>(120 + 100.0 * row / height);
    const double nz = std::sqrt(1 - d2);
    const double light = std::max(0.0, -0.5 * dx - 0.6 * dy + 0.62 * nz);
    return static_cast<uint8_t>(std::clamp(30 + 225 * light, 0.0, 255.0));
}

class StipplePage {
public:
    StipplePage() {
        auto document = std::make_unique<host::Document>();
        doc_ = document.get();
        doc_->InsertLayer(0, u"Stipple");
        doc_->InsertLayer(1, u"Lines");
        doc_->InsertLayer(2, u"[*]");
        host_.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader_ = std::make_unique<SuiteLoader>();
        if (loader_->FirstError() != 0) return;
        doc_->Dict().Set(kStrokeIntervalKey, kInterval);

        const int width = static_cast<int>(kPageWidth / kPointsPerPixel);
        const int height = static_cast<int>(kPageHeight / kPointsPerPixel);
        host::Art* raster = nullptr;
        if (doc_->NewArt(host::ArtType::raster, kHostPlaceInsideLast, doc_->LayerAt(2)->Group(), &raster) != 0) return;
        raster->Raster()->Resize(width, height);
        raster->Raster()->matrix = HostMatrix{kPointsPerPixel, 0, 0, kPointsPerPixel, 0, kPageHeight};
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                raster->Raster()->pixels[static_cast<size_t>(row) * width + column] = Shade(column, row, width, height);
        doc_->Rename(*raster, u"[*]");

        if (doc_->NewArt(host::ArtType::plugin, kHostPlaceInsideLast, doc_->LayerAt(0)->Group(), &art_) != 0) return;
        if (doc_->NewArt(host::ArtType::path, kHostPlaceInsideLast, *art_->Plugin()->editGroup, &source_) != 0) return;
        for (const HostPoint p : {HostPoint{0, 0}, HostPoint{kPageWidth, 0}, HostPoint{kPageWidth, kPageHeight},
                                  HostPoint{0, kPageHeight}})
            source_->Path()->anchors.push_back(host::Anchor{p, p, p, 1});
        source_->Path()->closed = true;
        source_->Path()->style.strokeWidth = kStrokeWidth;
        for (int i = 0; i < 100; ++i) AddWavingLine(kPageHeight * (i + 0.5) / 100);
        ok_ = true;
    }
    ~StipplePage() {
        loader_.reset();
        suites::basic = nullptr;
    }
    StipplePage(const StipplePage&) = delete;
    StipplePage& operator=(const StipplePage&) = delete;

    bool Ok() const { return ok_; }
    HostArt Art() const { return art_->Handle(); }
    HostArt Source() const { return source_->Handle(); }
    int64_t Dots() const {
        int64_t n = 0;
        for (const host::Art* a = art_->Plugin()->resultGroup->FirstChild(); a; a = a->Next()) ++n;
        return n;
    }

private:
    void AddWavingLine(double y) {
        host::Art* line = nullptr;
        if (doc_->NewArt(host::ArtType::path, kHostPlaceInsideLast, doc_->LayerAt(1)->Group(), &line) != 0) return;
        const int anchors = 31;
        const double step = kPageWidth / (anchors - 1);
        for (int i = 0; i < anchors; ++i) {
            const double x = i * step, k = 2 * M_PI / 60, slope = 3 * k * std::cos(k * x);
            const HostPoint p{x, y + 3 * std::sin(k * x)};
            line->Path()->anchors.push_back(host::Anchor{
                p, HostPoint{p.x - step / 3, p.y - step / 3 * slope}, HostPoint{p.x + step / 3, p.y + step / 3 * slope}, 0});
        }
        line->Path()->style.strokeWidth = 0.2;
    }

    host::Host host_;
    host::Document* doc_ = nullptr;
    std::unique_ptr<SuiteLoader> loader_;
    host::Art* art_ = nullptr;
    host::Art* source_ = nullptr;
    bool ok_ = false;
};

StipplePage& Page() {
    static StipplePage page;
    return page;
}

// The threads the update may take while a case runs, and the processors'
// count again after it.
void AllowThreads(int64_t threads) { omp_set_num_threads(static_cast<int>(threads)); }
void AllowAllThreads() { omp_set_num_threads(omp_get_num_procs()); }

void BM_StippleUpdate(benchmark::State& state) {
    StipplePage& page = Page();
    if (!page.Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    const double load = LoadAverage();
    AllowThreads(state.range(0));
    const double faults = PageFaults();
    for (auto _ : state)
        if (gStippleGroup.Update(page.Art()) != 0) state.SkipWithError("the update failed");
    AllowAllThreads();
    state.counters["faults"] = (PageFaults() - faults) / static_cast<double>(state.iterations());
    const double dots = static_cast<double>(page.Dots());
    state.counters["dots"] = dots;
    state.counters["dots_per_s"] = benchmark::Counter(dots, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["load"] = load;
}

void BM_StipplePhases(benchmark::State& state) {
    StipplePage& page = Page();
    if (!page.Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    const double load = LoadAverage();
    AllowThreads(state.range(0));
    HostPathStyle style{};
    suites::PathStyle->GetPathStyle(page.Source(), &style, nullptr);
    const double pitch = StippleDotPitch(kInterval, kStrokeWidth);
    HostRect bounds{};
    suites::Art->GetArtBounds(page.Source(), &bounds);
    HostArt result = nullptr;
    suites::PluginGroup->GetPluginArtResultArt(page.Art(), &result);
    double window = 0, mask = 0, place = 0, relax = 0, write = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        uint8_t* data = nullptr;
        StippleWindow planned;
        if (PlanImageWindow(FindOriginalImage(), Rect{bounds.left, bounds.top, bounds.right, bounds.bottom}, 6 / pitch,
                            planned) != 0 ||
            planned.Empty() || FetchImagePixels(FindOriginalImage(), planned, data) != 0) {
            state.SkipWithError("no window");
            AllowAllThreads();
            return;
        }
        const int32_t w = planned.width, h = planned.height;
        const Matrix p = planned.matrix;
        for (int64_t i = 0; i < int64_t{w} * h; ++i) data[i] = static_cast<uint8_t>(255 - data[i]);
        window += Milliseconds(start);

        start = Clock::now();
        Matrix q = p;
        Matrix::InvertFlipY(q);
        gScanConverter.FillArtBytes(page.Source(), kHostArtPath, q, data, w, IntRect{0, 0, w, h}, kFillOutside, 0);
        RasterizeStencilArt(gStippleGroup, gScanConverter, q, data, w, h, page.Art());
        mask += Milliseconds(start);

        start = Clock::now();
        StipplePlacer placer;
        StipplePointStore store;
        placer.Init(w, h, kStippleCellSize);
        placer.Reset(data);
        PlaceStipples(placer, store, data, w, h);
        place += Milliseconds(start);

        start = Clock::now();
        std::vector<int32_t> owners(static_cast<size_t>(w) * h);
        for (int i = 0; i < 3; ++i) RelaxStipples(store, data, owners.data(), w, h);
        relax += Milliseconds(start);

        start = Clock::now();
        Matrix toDocument = p;
        toDocument.d = -toDocument.d;
        if (DisposeChildArt(result) != 0 ||
            WriteStippleDots(result, store, toDocument, StippleDotStyle(style, pitch)) != 0)
            state.SkipWithError("the dots could not be written");
        write += Milliseconds(start);
        suites::Blocks->FreeBlock(data);
    }
    AllowAllThreads();
    const double n = static_cast<double>(state.iterations());
    const double total = window + mask + place + relax + write;
    state.counters["window_ms"] = window / n;
    state.counters["mask_ms"] = mask / n;
    state.counters["place_ms"] = place / n;
    state.counters["relax_ms"] = relax / n;
    state.counters["write_ms"] = write / n;
    state.counters["total_ms"] = total / n;
    state.counters["write_pct"] = 100 * write / total;
    state.counters["load"] = load;
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
    for (int threads : {1, 2, 8}) b->Arg(threads);
    b->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();
}
// One update a repetition, however fast: the first repetition is the first
// update (bench/stipple_vs_main.py).
BENCHMARK(BM_StippleUpdate)->Apply(ThreadCounts)->Iterations(1);
BENCHMARK(BM_StipplePhases)->Apply(ThreadCounts);

}  // namespace

BENCHMARK_MAIN();
