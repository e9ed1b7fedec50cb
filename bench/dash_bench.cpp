// The dash effect on the bundled example (examples/dash.json: 100 waving,
// dash-patterned lines over the sphere), in one run: every line's dash art
// updated at dash level 50 (the pieces it writes per second in the counter
// "pieces_per_s"), then the preview update that follows such an edit (a full
// update: a new dash level changes every line of the layer), reported beside
// it; "dash_pct_of_preview" is the dash update's time as a share of that
// preview update's.
//
//   cmake --build build --target bench_dash_bench && build/bench/bench_dash_bench
//
// The module is loaded into the stand-in host only so that the dash group can
// be registered and the preview draws dash art as it does in a session.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/line_interval.h"
#include "document/name_tags.h"
#include "effects/dash_plugin_group.h"
#include "engine/halftone_engine.h"
#include "engine/span_clip.h"
#include "host/host.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "shell/module_objects.h"
#include "shell/plugin_group.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double gDashSeconds = 0;

// The example with its lines wrapped into dash art by hand (one dash art a
// line, as the layer's dash setting makes them), the sphere as the original
// image, a line interval of 2 points and the preview shown.
class DashDocument {
public:
    DashDocument() {
        std::string error;
        auto module = host::PluginModule::Load(VELMAR_MODULE_PATH, &error);
        auto document = host::LoadDocumentFile(VELMAR_SOURCE_DIR "/examples/dash.json", &error);
        if (!module || !document) return;
        host_.SetModule(std::move(module));
        host_.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader_ = std::make_unique<SuiteLoader>();
        if (loader_->FirstError() != 0 || InstallSpanClipFunction() != 0) return;
        if (gDashGroup.Register(host_.Module()->Ref(), 601, "Ostrand Rich Curve", 0x2040) != 0) return;

        host::Document& doc = *host_.CurrentDocument();
        doc.Dict().Set(kStrokeIntervalKey, 2.0);
        host::Layer& original = *doc.LayerAt(1);
        original.title = u"[*]";
        original_ = original.Group().FirstChild()->Handle();
        doc.Rename(*original.Group().FirstChild(), u"[*]");
        if (gOriginalImage.LoadFromRaster(original_) != 0) return;

        host::Art& lines = doc.LayerAt(0)->Group();
        const int32_t level = 50;
        const float size = 0.7056f;  // the line interval in millimetres
        host::Bytes dash(8);
        std::memcpy(dash.data(), &level, 4);
        std::memcpy(dash.data() + 4, &size, 4);
        lines.Dict().Set("dash", dash);
        std::vector<host::Art*> paths;
        for (host::Art* a = lines.FirstChild(); a; a = a->Next()) paths.push_back(a);
        for (host::Art* path : paths) {
            host::Art* art = nullptr;
            if (doc.NewArt(host::ArtType::plugin, kHostPlaceAbove, *path, &art) != 0) return;
            if (suites::PluginGroup->AttachPluginGroup(art->Handle(), gDashGroup.Group()) != 0) return;
            if (doc.MoveArt(*path, kHostPlaceInsideLast, *art->Plugin()->editGroup) != 0) return;
            arts_.push_back(art->Handle());
        }
        HostLayer previewLayer = nullptr;
        HostArt group = nullptr, existing = nullptr;
        ok_ = EnsurePreviewLayer(previewLayer, group, existing) == 0 && UpdateAll() > 0 &&
              engine_->CreatePreviewImage(original_, group) == 0;
    }
    ~DashDocument() {
        engine_.reset();
        gOriginalImage.LoadFromRaster(nullptr);
        gDashGroup.ClearGroup();
        ClearPluginGroupRegistry();
        loader_.reset();
        suites::basic = nullptr;
    }
    DashDocument(const DashDocument&) = delete;
    DashDocument& operator=(const DashDocument&) = delete;

    bool Ok() const { return ok_; }
    HalftoneEngine& Engine() { return *engine_; }

    // Updates every dash art; answers the pieces written.
    int64_t UpdateAll() {
        int64_t pieces = 0;
        for (HostArt art : arts_) {
            if (gDashGroup.UpdateDashArt(art) != 0) return -1;
            pieces += CountPaths(*host_.CurrentDocument()->FindArt(art)->Plugin()->resultGroup);
        }
        return pieces;
    }

private:
    static int64_t CountPaths(const host::Art& art) {
        int64_t n = 0;
        for (const host::Art* a = art.FirstChild(); a; a = a->Next()) n += a->Path() ? 1 : CountPaths(*a);
        return n;
    }

    host::Host host_;
    std::unique_ptr<SuiteLoader> loader_;
    std::unique_ptr<HalftoneEngine> engine_ = std::make_unique<HalftoneEngine>();
    HostArt original_ = nullptr;
    std::vector<HostArt> arts_;
    bool ok_ = false;
};

DashDocument& Document() {
    static DashDocument document;
    return document;
}

void BM_DashUpdate(benchmark::State& state) {
    DashDocument& doc = Document();
    if (!doc.Ok()) {
        state.SkipWithError("the example could not be set up");
        return;
    }
    int64_t pieces = 0;
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        pieces = doc.UpdateAll();
        seconds += Seconds(start);
    }
    gDashSeconds = seconds / static_cast<double>(state.iterations());
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["pieces_per_s"] =
        benchmark::Counter(static_cast<double>(pieces) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DashUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewAfterDash(benchmark::State& state) {
    DashDocument& doc = Document();
    if (!doc.Ok()) {
        state.SkipWithError("the example could not be set up");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (doc.Engine().UpdatePreview(kUpdateFull) != 0) state.SkipWithError("the preview update failed");
        seconds += Seconds(start);
    }
    const double each = seconds / static_cast<double>(state.iterations());
    if (gDashSeconds > 0 && each > 0) state.counters["dash_pct_of_preview"] = 100.0 * gDashSeconds / each;
}
BENCHMARK(BM_PreviewAfterDash)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
