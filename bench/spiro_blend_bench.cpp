// The spiro blend's update: a blend of 40 waving rails and 200 cross-curves
// (one segment a rail, 199 steps) rebuilt in full, the cross-curves it writes
// per second in the counter "curves_per_s". Beside it, in the same run, the
// peer: libspiro's solver (run_spiro) on the same 200 knot lists, 40 smooth
// knots each, solving only; "ratio_to_libspiro_solve" is the blend update's
// time over the peer's (the update also places the knots, writes every curve
// into a host path and stores its knot map). "loadavg1" is the machine's load
// average when the run ended.
//
//   cmake --build build --target bench_spiro_blend_bench && build/bench/bench_spiro_blend_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

extern "C" {
#include <spiroentrypoints.h>
}

#include "effects/blend_steps.h"
#include "effects/spiro_blend_plugin_group.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "shell/module_objects.h"
#include "shell/plugin_group.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace {

constexpr int kRails = 40;
constexpr int kCurves = 200;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double LoadAverage() {
    std::ifstream file("/proc/loadavg");
    double load = -1;
    file >> load;
    return load;
}

// Rail k at x = 10 k from y = 0 to y = 400, its ends moved sideways by a wave
// so that every cross-curve bends.
HostPoint RailStart(int k) { return {10.0 * k, 6.0 * std::sin(0.4 * k)}; }
HostPoint RailEnd(int k) { return {10.0 * k + 8.0 * std::cos(0.3 * k), 400.0}; }

class BlendDocument {
public:
    BlendDocument() {
        std::string error;
        auto module = host::PluginModule::Load(VELMAR_MODULE_PATH, &error);
        if (!module) return;
        host_.SetModule(std::move(module));
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Blend");
        host::Document& doc = *document;
        host_.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader_ = std::make_unique<SuiteLoader>();
        if (loader_->FirstError() != 0) return;
        if (gSpiroBlendGroup.Register(host_.Module()->Ref(), 604, "Ostrand Spiro Blend", 0x2004) != 0) return;
        host::Art* art = nullptr;
        if (doc.NewArt(host::ArtType::plugin, kHostPlaceInsideLast, doc.LayerAt(0)->Group(), &art) != 0) return;
        if (suites::PluginGroup->AttachPluginGroup(art->Handle(), gSpiroBlendGroup.Group()) != 0) return;
        for (int k = 0; k < kRails; ++k) {
            host::Art* rail = nullptr;
            if (doc.NewArt(host::ArtType::path, kHostPlaceInsideFirst, *art->Plugin()->editGroup, &rail) != 0) return;
            const HostPoint a = RailStart(k), b = RailEnd(k);
            const HostPoint third{(b.x - a.x) / 3, (b.y - a.y) / 3};
            rail->Path()->anchors = {host::Anchor{a, a, {a.x + third.x, a.y + third.y}, 0},
                                     host::Anchor{b, {b.x - third.x, b.y - third.y}, b, 0}};
        }
        FloatArray steps;
        steps.Append(static_cast<float>(kCurves - 1));
        if (WriteBlendSteps(art->Handle(), steps) != 0) return;
        blend_ = art->Handle();
        ok_ = gSpiroBlendGroup.Update(blend_) == 0 && Curves() == kCurves;
    }
    ~BlendDocument() {
        gSpiroBlendGroup.ClearGroup();
        ClearPluginGroupRegistry();
        loader_.reset();
        suites::basic = nullptr;
    }
    BlendDocument(const BlendDocument&) = delete;
    BlendDocument& operator=(const BlendDocument&) = delete;

    bool Ok() const { return ok_; }
    HostErr Update() { return gSpiroBlendGroup.Update(blend_); }
    int Curves() {
        int n = 0;
        const host::Art* art = host_.CurrentDocument()->FindArt(blend_);
        for (const host::Art* a = art->Plugin()->resultGroup->FirstChild(); a; a = a->Next()) ++n;
        return n;
    }

private:
    host::Host host_;
    std::unique_ptr<SuiteLoader> loader_;
    HostArt blend_ = nullptr;
    bool ok_ = false;
};

// The knots of the 200 cross-curves, as the update places them.
std::vector<std::vector<spiro_cp>> CrossCurveKnots() {
    std::vector<std::vector<spiro_cp>> curves(kCurves);
    for (int j = 0; j < kCurves; ++j) {
        const double t = static_cast<double>(j) / (kCurves - 1);
        for (int k = 0; k < kRails; ++k) {
            const HostPoint a = RailStart(k), b = RailEnd(k);
            curves[static_cast<size_t>(j)].push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, SPIRO_G2});
        }
        curves[static_cast<size_t>(j)].front().ty = SPIRO_OPEN_CONTOUR;
        curves[static_cast<size_t>(j)].back().ty = SPIRO_END_OPEN_CONTOUR;
    }
    return curves;
}

void BM_SpiroBlendUpdate(benchmark::State& state) {
    BlendDocument document;
    if (!document.Ok()) {
        state.SkipWithError("the blend could not be set up");
        return;
    }
    std::vector<std::vector<spiro_cp>> knots = CrossCurveKnots();
    double blendSeconds = 0, peerSeconds = 0;
    int64_t curves = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (document.Update() != 0) {
            state.SkipWithError("the update failed");
            return;
        }
        blendSeconds += Seconds(start);
        curves += kCurves;
        const Clock::time_point peer = Clock::now();
        for (std::vector<spiro_cp>& curve : knots) {
            spiro_seg* segments = run_spiro(curve.data(), static_cast<int>(curve.size()));
            benchmark::DoNotOptimize(segments);
            free_spiro(segments);
        }
        peerSeconds += Seconds(peer);
    }
    state.counters["curves_per_s"] = static_cast<double>(curves) / blendSeconds;
    state.counters["ratio_to_libspiro_solve"] = blendSeconds / peerSeconds;
    state.counters["loadavg1"] = LoadAverage();
}

BENCHMARK(BM_SpiroBlendUpdate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
