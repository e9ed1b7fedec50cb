// Recomputing the fusing links of a layer of 750 black and white lines: the
// search through the grid over the lines' cubics beside the all-pairs search
// it must agree with, and the refresh of links nobody changed that precedes
// every preview render, on the stand-in host's document. The load average at
// the start is reported in the context.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/blend_links.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace {

constexpr int kRows = 375;  // a black and a white line in each row: 750 lines

// A host with one layer of fusing lines: in every row a black line coming in
// from the left and a white one from the right, half a point lower, running
// the other way, overlapping over the middle; both wave gently.
struct FusingLayer {
    host::Host host;
    std::unique_ptr<SuiteLoader> loader;
    HostLayer layer = nullptr;

    FusingLayer() {
        auto document = std::make_unique<host::Document>();
        host::Layer& lines = document->InsertLayer(0, u"Fused");
        layer = lines.Handle();
        for (int row = 0; row < kRows; ++row)
            for (int white = 0; white < 2; ++white) {
                host::Art* art = nullptr;
                document->NewArt(host::ArtType::path, kHostPlaceInsideLast, lines.Group(), &art);
                host::PathData& path = *art->Path();
                const double y = row * 1.0 - white * 0.5;
                for (int k = 0; k <= 4; ++k) {
                    const double x = white ? 100 - 30 * k : -100 + 30 * k;
                    const HostPoint p{x, y + 0.15 * std::sin(0.7 * k + row)};
                    path.anchors.push_back(host::Anchor{p, p, p, 1});
                }
                path.style.strokePaint = 1;
                path.style.strokeWidth = 0.1;
                path.style.strokeColor.components[0] = white ? 0.0 : 1.0;
            }
        host.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
    }
    ~FusingLayer() {
        loader.reset();
        suites::basic = nullptr;
    }
};

void BM_RecomputeLinks(benchmark::State& state, bool allPairs) {
    FusingLayer page;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeBlendLinks(page.layer, allPairs));
    state.counters["lines"] = 2 * kRows;
    // The links made, to see that both searches find the same work.
    int links = 0;
    HostArt group = nullptr;
    suites::Art->GetFirstArtOfLayer(page.layer, &group);
    HostArt path = nullptr;
    for (suites::Art->GetArtFirstChild(group, &path); path; suites::Art->GetArtSibling(path, &path)) {
        BlendLink stored[kBlendSlotCount];
        ReadBlendLinks(path, stored);
        for (const BlendLink& l : stored) links += l.partner != nullptr;
    }
    state.counters["links"] = links;
    state.SetItemsProcessed(state.iterations() * 2 * kRows);
}

void BM_RecomputeLinksIndexed(benchmark::State& state) { BM_RecomputeLinks(state, false); }
void BM_RecomputeLinksAllPairs(benchmark::State& state) { BM_RecomputeLinks(state, true); }

// What every preview render pays for a fusing layer nobody changed: the
// incremental update finds the path count and the newest stamp as stored.
void BM_RefreshUnchangedLinks(benchmark::State& state) {
    FusingLayer page;
    UpdateBlendLinksIncremental(page.layer);
    for (auto _ : state) benchmark::DoNotOptimize(UpdateBlendLinksIncremental(page.layer));
    state.counters["lines"] = 2 * kRows;
    state.SetItemsProcessed(state.iterations() * 2 * kRows);
}

BENCHMARK(BM_RecomputeLinksIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshUnchangedLinks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeLinksAllPairs)->Unit(benchmark::kMillisecond)->Iterations(2);

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string text;
    std::getline(in, text);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::AddCustomContext("loadavg", LoadAverage());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
