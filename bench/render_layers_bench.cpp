// Drawing a page of 2,000 wavy, width-profiled engraving lines into the render
// fields as a render does: sampling and widening every line through the stroke
// renderer, recording its primitives, then presetting the fields and drawing
// the primitives in row bands, a thread per processor. Reports grid pixels per
// second.
//
// The lines are served by a small in-process path table standing in for the
// host's path and math suites, so that the figure is the rasterizer's own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/halftone_engine.h"
#include "engine/primitive_list.h"
#include "engine/span_clip.h"
#include "engine/stroke_renderer.h"
#include "sdk/result_codes.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kGridWidth = 1000;   // a 250 x 500 point page at 4 pixels a point
constexpr int32_t kGridHeight = 2000;
constexpr double kPixelsPerPoint = 4.0;
// Four columns of 500 lines make the page's 2,000 lines, each column a line index block of 500 in
// gLines.
constexpr int kColumns = 4;
constexpr int kLinesPerColumn = 500;
constexpr double kLineLength = 60.0;  // points

// Each line: two cubics bending up and down across a column.
std::vector<std::vector<HostBezier>> gLines;

size_t LineOf(HostArt art) { return reinterpret_cast<uintptr_t>(art) - 1; }
HostArt ArtOf(size_t line) { return reinterpret_cast<HostArt>(static_cast<uintptr_t>(line + 1)); }

// An open path of n cubics has n + 1 anchors: each line's two cubics report three.
HostErr AnchorCount(HostArt art, int16_t* count) {
    *count = static_cast<int16_t>(gLines[LineOf(art)].size() + 1);
    return 0;
}
// Every line is reported open.
HostErr Closed(HostArt, int32_t* closed) {
    *closed = 0;
    return 0;
}
HostErr Segment(HostArt art, int16_t index, HostBezier* bezier) {
    const auto& segments = gLines[LineOf(art)];
    // Out-of-range segment indices get kHostErrBadParam rather than reading past the line's two
    // cubics.
    if (index < 0 || static_cast<size_t>(index) >= segments.size()) return kHostErrBadParam;
    *bezier = segments[static_cast<size_t>(index)];
    return 0;
}
// Only anchors[0] is written, from the start point of segment `first`, with both handles on the
// anchor; the count argument is ignored.
HostErr Anchors(HostArt art, int16_t first, int16_t, HostSegment* anchors) {
    const HostPoint p = gLines[LineOf(art)][static_cast<size_t>(first)].p0;
    anchors[0] = HostSegment{p, p, p, 1};
    return 0;
}
// The math suite's entries forward to the standard library.
double VectorLength(double x, double y) { return std::hypot(x, y); }
double SquareRoot(double v) { return std::sqrt(v); }
double Sine(double a) { return std::sin(a); }
double Cosine(double a) { return std::cos(a); }

void MakePage() {
    // Cleared first so that a second run of the case does not append another 2,000 lines.
    gLines.clear();
    for (int c = 0; c < kColumns; ++c)
        for (int i = 0; i < kLinesPerColumn; ++i) {
            // Columns start at x = 2, 64, 126, 188, so a 60-point line leaves 2 points before the
            // next and the last ends at 248, inside the 250-point page; rows run from y = 499.5
            // down to 0.5, one point apart. Each line bows up by h in its first cubic and down in
            // its second.
            const double x0 = 2 + c * 62.0, y = 499.5 - i * 1.0, h = 0.6;
            const double x1 = x0 + kLineLength / 2, x2 = x0 + kLineLength;
            gLines.push_back({HostBezier{{x0, y}, {x0 + 10, y + h}, {x1 - 10, y + h}, {x1, y}},
                              HostBezier{{x1, y}, {x1 + 10, y - h}, {x2 - 10, y - h}, {x2, y}}});
        }
}

std::string WriteMask() {
    std::vector<uint8_t> bytes(kVibrationMaskBytes);
    // Values follow 127.5 + 127.5 sin(0.2 c) cos(0.05 r), so they stay within 0 to 255; at r = c =
    // 0 the cast truncates 127.5 to 127.
    for (int r = 0; r < kVibrationMaskSide; ++r)
        for (int c = 0; c < kVibrationMaskSide; ++c)
            bytes[static_cast<size_t>(r) * kVibrationMaskSide + c] =
                static_cast<uint8_t>(127.5 + 127.5 * std::sin(c * 0.2) * std::cos(r * 0.05));
    const std::string path = (std::filesystem::temp_directory_path() / "render_layers_bench_mask.raw").string();
    // If the file cannot be opened, the path is still returned and nothing is written.
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

// The profile every line is drawn with: thin ends, wide middle (points).
void SetProfile(StrokeWidthProfile& profile) {
    // Count reset before appending, so the profile holds exactly these three points on every call.
    profile.m_points.count = 0;
    profile.m_points.Append({0.0, 0.04, 0.04});
    profile.m_points.Append({0.5, 0.1, 0.1});
    profile.m_points.Append({1.0, 0.04, 0.04});
    // Set to the lines' 60-point chord length.
    profile.m_pathLength = kLineLength;
    profile.m_defaultHalfWidth = 0.1;
    profile.m_startTaper = profile.m_endTaper = 0.5;
    profile.m_startCapShape = profile.m_endCapShape = kCapRound;
}

void BM_RenderWavyProfiledPage(benchmark::State& state) {
    MakePage();
    HostPathSuite path{};
    path.GetAnchorCount = &AnchorCount;
    path.GetClosed = &Closed;
    path.GetSegmentBezier = &Segment;
    path.GetAnchors = &Anchors;
    HostRealMathSuite math{};
    math.VectorLength = &VectorLength;
    math.SquareRoot = &SquareRoot;
    math.Sine = &Sine;
    math.Cosine = &Cosine;
    // The suites are installed globally for the engine's calls and reset to null after the run.
    suites::Path = &path;
    suites::RealMath = &math;

    // Static, so the engine's storage lasts across calls of this case.
    static HalftoneEngine engine;
    InstallSpanClipFunction();
    if (engine.ResizeGrid(kGridWidth, kGridHeight) != 0) {
        state.SkipWithError("no grid");
        return;
    }
    const std::string mask = WriteMask();
    // The mask is loaded from the file, which is removed once loaded.
    engine.m_vibrationMask.LoadFile(mask.c_str());
    std::remove(mask.c_str());
    engine.BindRenderPlanes(1);
    // Maps a point (x, y) to pixel (4x, 2000 - 4y), flipping y: the top line at y = 499.5 lands on
    // pixel row 2.
    engine.m_documentToPixel = Matrix{kPixelsPerPoint, 0, 0, -kPixelsPerPoint, 0, kGridHeight};
    engine.m_clipRect = engine.m_marginRect = IntRect{0, 0, kGridWidth, kGridHeight};
    engine.m_pixelsPerPoint = kPixelsPerPoint;
    // One-point interval, matching the lines' spacing: 4 pixels, half 2, quarter 1.
    engine.m_lineInterval = 1.0;
    engine.m_intervalPx = kPixelsPerPoint;
    engine.m_halfIntervalPx = kPixelsPerPoint / 2;
    engine.m_quarterIntervalPx = kPixelsPerPoint / 4;
    engine.m_layerSettings.waveLength = 1.0f;
    engine.m_layerSettings.waveAmplitude = 0.3f;
    SetProfile(engine.m_widthProfile);
    HostPathStyle style{};
    style.strokePaint = 1;
    style.strokeWidth = 0.2;
    style.strokeColor.kind = kHostColorGray;
    style.strokeColor.components[0] = 1.0;

    PrimitiveList primitives;
    for (auto _ : state) {
        primitives.Clear();
        // While this list is set, RenderStrokeRange records primitives into it; it is detached
        // before the replay draws them.
        engine.m_primitives = &primitives;
        for (size_t i = 0; i < gLines.size(); ++i) {
            const HostPoint start = gLines[i][0].p0;
            // Offsetting the mask by 1000 times each line's start gives every line its own part of
            // the mask.
            engine.m_vibrationMask.m_offsetX = 1000.0 * start.x;
            engine.m_vibrationMask.m_offsetY = 1000.0 * start.y;
            RenderStrokeRange(engine, ArtOf(i), style, kStrokeSideLeft | kStrokeSideRight, kStrokeWholePathFrom,
                              kStrokeWholePathTo, 0, 0, nullptr);
        }
        engine.m_primitives = nullptr;
        // Replays all rows, 0 to m_rows, into the render fields.
        primitives.Replay(RenderFieldsOf(engine), 0, engine.m_rows);
        benchmark::DoNotOptimize(engine.m_value[engine.PixelIndex(kGridWidth / 2, kGridHeight / 2)]);
    }
    // Items are grid pixels: 2,000,000 an iteration.
    state.SetItemsProcessed(state.iterations() * int64_t{kGridWidth} * kGridHeight);
    state.counters["lines"] = static_cast<double>(gLines.size());
    // The count left from the last iteration.
    state.counters["primitives"] = static_cast<double>(primitives.Count());
    suites::Path = nullptr;
    suites::RealMath = nullptr;
}
BENCHMARK(BM_RenderWavyProfiledPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
