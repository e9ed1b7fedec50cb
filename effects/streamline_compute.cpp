#include "effects/streamline_compute.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "document/art_name.h"
#include "effects/streamline_lines.h"
#include "effects/streamline_region.h"
#include "effects/streamline_stripes.h"
#include "effects/streamline_trace.h"
#include "engine/gray_image.h"
#include "engine/vibration_mask.h"
#include "geometry/art_geometry.h"
#include "geometry/host_records.h"
#include "geometry/path_geometry.h"
#include "geometry/scan_converter.h"
#include "resources/resource_ids.h"
#include "shell/localized_string.h"
#include "shell/plugin_group.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

StreamlinePhaseTimes* gStreamlinePhaseTimes = nullptr;

namespace {

using Clock = StreamlineClock;
constexpr auto Lap = &LapStreamlinePhase;

// Grids from this many cells set their cells up in rows side by side: below,
// the work (tens of milliseconds) is not worth waking a team that a busy
// machine may keep waiting at its end.
constexpr int64_t kParallelCells = int64_t{1} << 17;
// Region masks from this many pixels are cleared in rows side by side.
constexpr int64_t kParallelPixels = int64_t{1} << 22;
// Pixels the region grows by: a quarter cell.
constexpr int32_t kRegionGrowth = 2;

// The three work blocks of one computation, freed together.
struct WorkBlocks {
    void* cells = nullptr;
    void* image = nullptr;
    void* mask = nullptr;
    ~WorkBlocks() {
        for (void* b : {cells, image, mask})
            if (b) suites::Blocks->FreeBlock(b);
    }
    HostErr Allocate(const StreamlineGrid& grid) {
        const size_t fine = static_cast<size_t>(grid.FinePixels());
        HostErr err = suites::Blocks->AllocateBlock(static_cast<size_t>(grid.Cells()) * sizeof(StreamlineCell),
                                                    "streamLineNode", &cells);
        if (err == 0) err = suites::Blocks->AllocateBlock(fine * sizeof(float), "streamlinefingerprint", &image);
        if (err == 0) err = suites::Blocks->AllocateBlock(fine, "streamlinedata", &mask);
        if (err == 0 && (!cells || !image || !mask)) err = kErrBlockAlloc;
        return err;
    }
};

double Finite(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// The host's generator gives the random numbers one after the other; their
// cosines and sines are taken in rows side by side. theta holds a double a
// cell.
void DrawStartPhases(StreamlineCell* cells, int64_t count, double* theta) {
    for (int64_t c = 0; c < count; ++c) theta[c] = 2 * kStreamlinePi * suites::Random->NextRandom();
    const int32_t threads = StreamlineThreads();
#pragma omp parallel for num_threads(threads) schedule(static) if (threads > 1 && count >= kParallelCells)
    for (int64_t c = 0; c < count; ++c) {
        cells[c].re = std::cos(theta[c]);
        cells[c].im = std::sin(theta[c]);
        cells[c].biasRe = cells[c].biasIm = 0;
        cells[c].pinned = 0;
    }
}

void RelaxPhases(StreamlineCell* cells, const StreamlineGrid& grid, double* sums) {
    for (int32_t s = 4; s >= 1; s /= 2) {
        const int32_t threads = StreamlineThreads();
        ComputeCellCoupling(cells, grid.h, grid.l, s, threads);
        RelaxPhaseField(cells, grid.h, grid.l, s, threads, sums);
        if (s > 1) ProlongPhaseField(cells, grid.h, grid.l, s, threads);
    }
}

// The region mask: the guides' outline filled with 0 in a mask of 255 and
// widened, or all 0 when the guides give no outline.
HostErr FillRegionMask(uint8_t* mask, const StreamlineGrid& grid, const StreamlineDirectionField& field,
                       const HostArt* guides, int32_t guideCount) {
    std::vector<StreamlineGuide> read;
    read.reserve(static_cast<size_t>(guideCount));
    for (int32_t g = 0; g < guideCount; ++g) read.push_back(ReadStreamlineGuide(guides[g]));
    BezierArray boundary;
    BuildRegionBoundary(read.data(), guideCount, field.bounds, boundary);
    const int32_t threads = StreamlineThreads();
    // Rows side by side: the block is new to the process.
    auto fill = [&](uint8_t value) {
#pragma omp parallel for num_threads(threads) schedule(static) if (threads > 1 && grid.FinePixels() >= kParallelPixels)
        for (int32_t y = 0; y < grid.o; ++y)
            std::fill(mask + int64_t{y} * grid.m, mask + int64_t{y + 1} * grid.m, value);
    };
    if (boundary.count == 0) {
        fill(kRegionFree);
        return 0;
    }
    fill(kRegionOutside);
    const double scale = 8 / grid.interval;
    const Matrix toFine{scale, 0, 0, scale, -grid.u * scale, -grid.v * scale};
    ScanConverter converter;
    const HostErr err = converter.FillBeziers(boundary, toFine, mask, grid.m, IntRect{0, 0, grid.m, grid.o},
                                              kFillNonZero, kRegionFree);
    // An outline that cannot be filled limits nothing.
    if (err != 0) fill(kRegionFree);
    ErodeMaskRuns(mask, grid.m, grid.o, kRegionGrowth, threads);
    return 0;
}

// The lines drawn are dropped and the art keeps those it had; lines the host
// would not move into place (beyond the positions a document holds, say) are
// said.
HostErr GiveUpDrawnLines(HostArt drawn, HostErr code, bool notMoved) {
    suites::Art->DisposeArt(drawn);
    if (notMoved) ShowLocalizedAlert(kStrStreamlinesOutOfPlace);
    return code;
}

}  // namespace

void LapStreamlinePhase(double StreamlinePhaseTimes::*phase, StreamlineClock::time_point& from) {
    const StreamlineClock::time_point now = StreamlineClock::now();
    if (gStreamlinePhaseTimes) gStreamlinePhaseTimes->*phase += std::chrono::duration<double>(now - from).count();
    from = now;
}

void InitStreamlineCells(StreamlineCell* cells, const StreamlineGrid& grid, const StreamlineDirectionField& field,
                         HostArt image, const StreamlineParams& params) {
    const double rotation = Finite(params.rotation, 0);
    const double amplitude = Finite(params.amplitude, 0);
    const double waveLength = Finite(params.waveLength, kDefaultStreamlineParams.waveLength);
    VibrationMask vibration;
    CGrayImage darkness;
    const bool vibrating = amplitude > 0 && vibration.Load() == 0;
    if (vibrating && image) darkness.LoadFromRaster(image);
    // Each cell is its own: rows side by side.
    const int32_t threads = StreamlineThreads();
#pragma omp parallel for num_threads(threads) schedule(static) if (threads > 1 && grid.Cells() >= kParallelCells)
    for (int32_t i = 0; i < grid.l; ++i) {
        StreamlineCell* row = cells + int64_t{i} * grid.h;
        std::fill(row, row + grid.h, StreamlineCell{});
        for (int32_t j = 0; j < grid.h; ++j) {
            const Vec2 p{grid.u + j * grid.interval, grid.v + i * grid.interval};
            Vec2 d = SampleDirectionField(field, p);
            Vec2::Normalize(d);
            double angle = rotation;
            if (vibrating) {
                double g = 1;
                if (image) darkness.SampleDarkness(p.x, p.y, nullptr, g);
                if (g > 0) angle += vibration.Sample(p.x, p.y, waveLength) * g * amplitude;
            }
            if (angle != 0) {
                const double radians = angle * kStreamlinePi / 180;
                Vec2::RotateBy(d, Vec2{std::cos(radians), std::sin(radians)});
            }
            const Vec2 k = WaveVectorOf(d);
            row[j].kx = k.x;
            row[j].ky = k.y;
        }
    }
}

void PinPhaseAlongPath(HostArt guide, StreamlineCell* cells, int32_t h, int32_t l, const Matrix& toCell) {
    const StreamlineGuide read = ReadStreamlineGuide(guide);
    int64_t lastPinned = -1;
    for (Bezier b : read.cubics) {
        Bezier::Transform(b, toCell);
        const int32_t n = Bezier::StepCount(b, 1.0);
        for (int32_t k = 0; k < n; ++k) {
            Vec2 q{};
            Bezier::PointAt(b, static_cast<double>(k) / n, q);
            const double x = std::round(q.x), y = std::round(q.y);
            if (!(x >= 0 && x <= h - 1 && y >= 0 && y <= l - 1)) continue;
            const int64_t cell = static_cast<int64_t>(y) * h + static_cast<int64_t>(x);
            if (cell == lastPinned) continue;
            Vec2 nearest{};
            double t = 0;
            Bezier::NearestPoint(b, q, &nearest, t);
            if (!(t > 0 && t < 1)) continue;
            StreamlineCell& c = cells[cell];
            const double phase = -(c.kx * (nearest.x - x) + c.ky * (nearest.y - y));
            c.re = std::cos(phase);
            c.im = std::sin(phase);
            c.pinned = 1;
            lastPinned = cell;
        }
    }
}

HostErr ComputeStreamlines(const StreamlineDirectionField& field, const HostArt* guides, int32_t guideCount,
                           HostArt image, HostArt resultGroup, const StreamlineParams& params,
                           const HostPathStyle& style) {
    Clock::time_point lap = Clock::now();
    StreamlineGrid grid;
    const Rect& b = field.bounds;
    if (!MakeStreamlineGrid(b.left, b.bottom, b.right - b.left, b.top - b.bottom, params.interval, grid))
        return kErrNoMemory;
    WorkBlocks blocks;
    if (HostErr err = blocks.Allocate(grid)) return err;
    auto* cells = static_cast<StreamlineCell*>(blocks.cells);
    auto* image8 = static_cast<float*>(blocks.image);
    auto* mask = static_cast<uint8_t*>(blocks.mask);

    InitStreamlineCells(cells, grid, field, image, params);
    // The stripe image's block is scratch until the image is rendered: a
    // double a cell for the start angles, then for the relaxation's sums.
    static_assert(kStripeScale * kStripeScale * sizeof(float) >= sizeof(double));
    auto* scratch = static_cast<double*>(blocks.image);
    DrawStartPhases(cells, grid.Cells(), scratch);
    // Fixed guides pin the phases only while nothing turns the lines.
    if (params.rotation == 0 && params.amplitude == 0) {
        for (int32_t g = 0; g < guideCount; ++g)
            if (ArtNameIs(guides[g], "--")) PinPhaseAlongPath(guides[g], cells, grid.h, grid.l, grid.ToCell());
    }
    Lap(&StreamlinePhaseTimes::field, lap);
    RelaxPhases(cells, grid, scratch);
    Lap(&StreamlinePhaseTimes::relaxation, lap);
    FillRegionMask(mask, grid, field, guides, guideCount);
    Lap(&StreamlinePhaseTimes::region, lap);
    // The new lines are drawn into a group of their own: the lines the art
    // had stay until the new ones are all made and in place.
    HostArt drawn = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtGroup, kHostPlaceInsideFirst, resultGroup, &drawn)) return err;
    const TraceGrid traceGrid{cells, grid.h, grid.l, mask, grid.m, grid.o};
    StreamlineStageTimes stage;
    const HostErr err = DrawStreamlines(traceGrid, image8, drawn, style, StreamlineThreads(), stage);
    Lap(&StreamlinePhaseTimes::drawing, lap);
    if (gStreamlinePhaseTimes) {
        gStreamlinePhaseTimes->stripes += stage.stripes;
        gStreamlinePhaseTimes->tracing += stage.tracing;
        gStreamlinePhaseTimes->fitting += stage.fitting;
        gStreamlinePhaseTimes->tracedAhead += stage.tracedAhead;
        gStreamlinePhaseTimes->lines += stage.lines;
        gStreamlinePhaseTimes->takenAhead += stage.takenAhead;
        gStreamlinePhaseTimes->retraced += stage.retraced;
    }
    const HostErr moved = err != 0 ? err : TransformArtTree(drawn, grid.ToDocument());
    Lap(&StreamlinePhaseTimes::output, lap);
    return moved != 0 ? GiveUpDrawnLines(drawn, moved, err == 0) : ReplaceChildArt(resultGroup, drawn);
}
