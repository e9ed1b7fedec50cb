// The solver's two phases over the solver rectangle, and the store over the
// output rectangle, in one parallel region without barriers.
#include "engine/tone_solver.h"

#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/box_blur.h"
#include "engine/box_blur_lines.h"
#include "engine/staged_work.h"
#include "engine/fill_float_rows.h"
#include "engine/plane_allocator.h"
#include "engine/tone_solver_kernels.h"
#include "engine/tone_solver_regions.h"
#include "engine/tone_solver_tile_step.h"
#include "engine/work_threads.h"
#include "shell/result_codes.h"

namespace {

constexpr int kPlainRounds = 6;
constexpr int kCompensatedRounds = 10;
constexpr int kRounds = kPlainRounds + kCompensatedRounds;
constexpr int kCompensateEvery = 3;
constexpr int kStagesPerRound = 4;
// Rows of the output rectangle a thread stores at a time.
constexpr int32_t kStoreRows = 16;
// Rows a part of a column sweep stores: a multiple of the row pass's runs of
// bands. The stages of a round follow each other this many rows apart.
constexpr int32_t kWaveRows = 32;
// The fewest parts per sweep for which the sweeps are cut, and the most bytes
// their running sums may take between parts; beyond, each sweep runs down all
// rows at once and a stage waits for the whole stage before.
constexpr int32_t kFewestWaveParts = 4;
constexpr uint64_t kWaveStateBytes = uint64_t{8} << 20;

[[maybe_unused]] bool Inside(const IntRect& inner, const IntRect& outer) {
    return IntRect::IsEmpty(inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                                       inner.right <= outer.right && inner.bottom <= outer.bottom);
}

[[maybe_unused]] bool IsSolverRect(const IntRect& rect, int32_t stride) {
    return rect.left >= 0 && rect.top >= 0 && rect.right <= stride && rect.left % 8 == 0 && rect.top % 8 == 0 &&
           rect.right % 8 == 0 && rect.bottom % 8 == 0;
}

// Whether round `round` (0 .. kRounds - 1) lets c absorb the blurred residual.
bool Compensates(int round) {
    return round >= kPlainRounds && (round - kPlainRounds) % kCompensateEvery == 0;
}

// The stages of a solve: x = h and the first residual on runs of bands; per
// round r blurred down the columns, the gradient blurred along the rows into Ap,
// Ap blurred down the columns, and the tile step with the next residual on tile
// rows; then the store.
enum class Kind { kStart, kColumnsR, kGradient, kColumnsAp, kTileStep, kStore };
constexpr int32_t kStoreStage = 1 + kStagesPerRound * kRounds;

Kind KindOf(int32_t stage) {
    if (stage == 0) return Kind::kStart;
    if (stage == kStoreStage) return Kind::kStore;
    return static_cast<Kind>(1 + (stage - 1) % kStagesPerRound);
}
int RoundOf(int32_t stage) { return stage == 0 ? 0 : std::min(kRounds - 1, (stage - 1) / kStagesPerRound); }

// The scratch blocks of a wavefront: each column stage's sweeps keep their
// running sums between parts, one block for all of them, released at the end.
class WaveState {
public:
    WaveState() = default;
    ~WaveState() {
        if (block_) g_planeAllocator.release(block_);
    }
    WaveState(const WaveState&) = delete;
    WaveState& operator=(const WaveState&) = delete;
    bool Allocate(uint64_t bytes) {
        void* block = nullptr;
        const HostErr err = g_planeAllocator.allocate(bytes, &block, "blurSweeps");
        if (err != 0 || !block) {
            if (block) g_planeAllocator.release(block);
            return false;
        }
        block_ = block;
        return true;
    }
    float* Floats() const { return static_cast<float*>(block_); }

private:
    void* block_ = nullptr;
};

// One solve: the planes, the rectangle, and how its work is cut up. The
// region's threads take runs of bands of 8 rows, parts of sweeps of columns and
// tile rows as units of staged work (engine/staged_work.h); every unit is
// computed the same way whoever takes it and whenever, once what it reads is
// written, so the result does not depend on the thread count.
struct Solve {
    const TonePlanes& p;
    IntRect rect;
    int64_t first;  // element of the rectangle's top-left pixel
    int32_t width, height, radius;
    float stepFactor;
    BoxBlurUnits blur;
    TileGrid tiles;
    int32_t partRows;  // rows per part of a sweep (the height when sweeps are not cut)
    int32_t parts;     // parts per sweep
    int32_t storeChunks;
    IntRect output;
    // The sweeps' running sums between parts: r's sweeps, then Ap's; null when
    // sweeps are not cut (each thread's scratch then holds them).
    float* sweepState;
    int64_t sweepStateFloats;  // per sweep

    // Bands [band, end), whole rows of the rectangle.
    IntRect Bands(int32_t band, int32_t end) const {
        return {rect.left, rect.top + 8 * band, rect.right, rect.top + 8 * end};
    }
    // The bands of run `run` of the blur's band runs.
    int32_t RunBand(int32_t run) const { return run * kRowBandsAtOnce; }
    int32_t RunEnd(int32_t run) const { return std::min(blur.bands, (run + 1) * kRowBandsAtOnce); }
    // The bands of tile row `row`: tile rows span whole bands.
    int32_t FirstBand(int32_t row) const { return row * tiles.side / 8; }
    int32_t EndBand(int32_t row) const { return row == tiles.rows - 1 ? blur.bands : (row + 1) * tiles.side / 8; }
    // Column units go part by part: unit u is part u / sweeps of sweep u % sweeps.
    int32_t PartBottom(int32_t part) const { return std::min(height, (part + 1) * partRows); }

    // Rows 0 .. bottom - 1 of the rectangle (relative to its top) that the
    // first `units` units of a stage of kind `kind` cover; and how many units
    // cover the rows above `rows`.
    int32_t UnitsCovering(Kind kind, int32_t rows) const {
        if (rows <= 0) return 0;
        switch (kind) {
            case Kind::kStart:
            case Kind::kGradient:
                return std::min(blur.bandRuns, (rows + 8 * kRowBandsAtOnce - 1) / (8 * kRowBandsAtOnce));
            case Kind::kColumnsR:
            case Kind::kColumnsAp:
                return std::min(parts, (rows + partRows - 1) / partRows) * blur.sweeps;
            case Kind::kTileStep:
                return std::min(tiles.rows, (rows + tiles.side - 1) / tiles.side);
            case Kind::kStore:
                break;
        }
        assert(false);
        return 0;
    }
    int32_t StageUnits(Kind kind) const {
        switch (kind) {
            case Kind::kStart:
            case Kind::kGradient:
                return blur.bandRuns;
            case Kind::kColumnsR:
            case Kind::kColumnsAp:
                return parts * blur.sweeps;
            case Kind::kTileStep:
                return tiles.rows;
            case Kind::kStore:
                return storeChunks;
        }
        return 0;
    }

    // What unit `unit` of `stage` waits for: one unit (the part before on the
    // same sweep, whose sums it carries on), and the first units of the stage
    // before that cover the rows it reads. A unit that reads rows also waits, by
    // way of those, for everything that wrote them or still read them before.
    struct Needs {
        int32_t stage = -1, unit = 0;            // one unit, when stage >= 0
        int32_t firstStage = -1, firstUnits = 0;  // the first units of a stage
    };
    Needs NeedsOf(int32_t stage, int32_t unit) const {
        Needs needs;
        const Kind kind = KindOf(stage);
        int32_t rows = 0;  // rows of the stage before that the unit reads
        switch (kind) {
            case Kind::kStart:
                return needs;
            case Kind::kColumnsR:
            case Kind::kColumnsAp: {
                const int32_t part = unit / blur.sweeps;
                if (part > 0) {
                    needs.stage = stage;
                    needs.unit = unit - blur.sweeps;
                } else if (parts > 1 && stage > kStagesPerRound) {
                    // The same sums carried on from the sweep's last part a round before.
                    needs.stage = stage - kStagesPerRound;
                    needs.unit = unit + (parts - 1) * blur.sweeps;
                }
                rows = ColumnRowsRead(height, radius, PartBottom(part));
                break;
            }
            case Kind::kGradient:
                rows = 8 * RunEnd(unit);
                break;
            case Kind::kTileStep:
                rows = 8 * EndBand(unit);
                break;
            case Kind::kStore:
                rows = std::min(output.bottom, output.top + (unit + 1) * kStoreRows) - rect.top;
                break;
        }
        needs.firstStage = stage - 1;
        needs.firstUnits = UnitsCovering(KindOf(stage - 1), rows);
        return needs;
    }

    // The residual of round `round` on bands [band, end), then r blurred along
    // their rows.
    void ResidualBands(int round, int32_t band, int32_t end, float* line) const {
        const IntRect block = Bands(band, end);
        if (round < kPlainRounds) {
            ResidualBlock(p, block);
        } else {
            if (round == kPlainRounds)
                FillFloatRows(p.c + first + ptrdiff_t{8} * band * p.stride, kCompensationStart, width, p.stride,
                              8 * (end - band));
            ResidualCompensatedBlock(p, block);
        }
        BoxBlurBands(p.r + first, p.r + first, p.stride, width, radius, band, end, line);
    }
    // The gradient on bands [band, end), in row order, then blurred along their
    // rows into Ap.
    void GradientBands(int round, int32_t band, int32_t end, float* line) const {
        GradientBlock(p, Bands(band, end), stepFactor, Compensates(round));
        BoxBlurBands(p.r + first, p.Ap + first, p.stride, width, radius, band, end, line);
    }
    // The descent step on tile row `row`, then the next round's residual on its
    // bands (the step moved x only there), a run of bands at a time.
    void StepTileRow(int round, int32_t row, float* line) const {
        StepTileRun(p, tiles, row, 0, tiles.columns);
        if (round + 1 == kRounds) return;
        for (int32_t band = FirstBand(row); band < EndBand(row); band += kRowBandsAtOnce)
            ResidualBands(round + 1, band, std::min(EndBand(row), band + kRowBandsAtOnce), line);
    }
    // Part `unit / sweeps` of sweep `unit % sweeps` down the columns of `plane`
    // (r when `ofR`, else Ap).
    void SweepPart(float* plane, bool ofR, int32_t unit, float* line) const {
        const int32_t part = unit / blur.sweeps, sweep = unit % blur.sweeps;
        float* state = sweepState ? sweepState + ((ofR ? 0 : blur.sweeps) + sweep) * sweepStateFloats : line;
        BoxBlurSweep(plane + first, p.stride, height, radius, blur, sweep, state, part * partRows, PartBottom(part));
    }
};

// The order in which the solve's units are claimed: round by round, and within
// a round each unit as soon as what it waits for could be done, counting one
// step per unit on the longest chain of waits. The stages then follow each other
// down the rows a few parts apart, so that what a stage reads was written a
// moment before by the stage ahead. Every unit comes after what it waits for.
std::vector<int64_t> ClaimOrder(const Solve& solve, const StagedWork& work) {
    const int32_t stages = work.Stages();
    // Per stage, the steps of its units, and the most steps among its first units.
    std::vector<std::vector<int32_t>> steps(static_cast<size_t>(stages)), firstMost(static_cast<size_t>(stages));
    std::vector<int64_t> order;
    order.reserve(static_cast<size_t>(work.Units()));
    std::vector<int32_t> count;
    int32_t stage = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int32_t roundBegin = stage;
        int32_t least = INT32_MAX, most = 0;
        for (; stage < stages && RoundOf(stage) == round; ++stage) {
            const int32_t units = work.StageUnits(stage);
            std::vector<int32_t>& own = steps[static_cast<size_t>(stage)];
            std::vector<int32_t>& ownMost = firstMost[static_cast<size_t>(stage)];
            own.resize(static_cast<size_t>(units));
            ownMost.resize(static_cast<size_t>(units));
            for (int32_t unit = 0; unit < units; ++unit) {
                const Solve::Needs needs = solve.NeedsOf(stage, unit);
                int32_t after = 0;
                if (needs.stage >= 0)
                    after = std::max(after, steps[static_cast<size_t>(needs.stage)][static_cast<size_t>(needs.unit)]);
                if (needs.firstUnits > 0)
                    after = std::max(after, firstMost[static_cast<size_t>(needs.firstStage)]
                                                     [static_cast<size_t>(needs.firstUnits - 1)]);
                own[static_cast<size_t>(unit)] = after + 1;
                ownMost[static_cast<size_t>(unit)] = std::max(after + 1, unit > 0 ? ownMost[static_cast<size_t>(unit - 1)] : 0);
                least = std::min(least, after + 1);
                most = std::max(most, after + 1);
            }
        }
        if (least > most) continue;
        // The round's units by step, and in stage and unit order within a step.
        count.assign(static_cast<size_t>(most - least + 2), 0);
        for (int32_t s = roundBegin; s < stage; ++s)
            for (int32_t v : steps[static_cast<size_t>(s)]) ++count[static_cast<size_t>(v - least + 1)];
        for (size_t i = 1; i < count.size(); ++i) count[i] += count[i - 1];
        const size_t base = order.size();
        order.resize(base + static_cast<size_t>(count.back()));
        for (int32_t s = roundBegin; s < stage; ++s)
            for (int32_t unit = 0; unit < work.StageUnits(s); ++unit) {
                const int32_t v = steps[static_cast<size_t>(s)][static_cast<size_t>(unit)];
                order[base + static_cast<size_t>(count[static_cast<size_t>(v - least)]++)] = work.UnitNumber(s, unit);
            }
    }
    assert(static_cast<int64_t>(order.size()) == work.Units());
    return order;
}

// The thread count of a solve over a width x height rectangle.
int32_t SolveThreads(int32_t width, int32_t height) {
    return ChooseWorkThreads(int64_t{width} * height, std::max(width, height) / 8);
}

}  // namespace

int32_t ToneBlurRadius(float intervalPx) {
    if (!(intervalPx > 1.0f)) return 1;
    const double r = std::ceil(static_cast<double>(intervalPx));
    return r >= kMaxBlurRadius ? kMaxBlurRadius : static_cast<int32_t>(r);
}

int32_t ToneTileSide(int32_t radius) {
    assert(radius >= 1 && radius <= kMaxBlurRadius);
    return (2 * radius + 7) / 8 * 8;
}

uint64_t ToneSolverScratchBytes(const IntRect& solverRect, float intervalPx) {
    if (IntRect::IsEmpty(solverRect)) return 0;
    const int32_t width = solverRect.right - solverRect.left, height = solverRect.bottom - solverRect.top;
    return BoxBlurScratchBytes(width, height, ToneBlurRadius(intervalPx), SolveThreads(width, height));
}

HostErr SolveToneCompensation(int32_t stride, const IntRect& outputRect, const IntRect& solverRect,
                              float intervalPx, float stepFactor, const uint8_t* o, int16_t* h, float* x,
                              float* r, float* Ap, const float* s, float* c) {
    return RunToneCompensation(TonePlanes{stride, o, h, x, r, Ap, s, c}, outputRect, solverRect, intervalPx,
                               stepFactor);
}

HostErr RunToneCompensation(const TonePlanes& p, const IntRect& outputRect, const IntRect& solverRect,
                            float intervalPx, float stepFactor) {
    if (IntRect::IsEmpty(solverRect)) return 0;
    assert(IsSolverRect(solverRect, p.stride) && Inside(outputRect, solverRect));
    assert(p.o && p.h && p.x && p.r && p.Ap && p.s && p.c);
    const int32_t width = solverRect.right - solverRect.left, height = solverRect.bottom - solverRect.top;
    const int32_t radius = ToneBlurRadius(intervalPx);
    const int32_t threads = SolveThreads(width, height);
    BoxBlurScratch scratch;
    if (!scratch.Allocate(threads, width, height, radius)) return kErrAlignedAlloc;

    Solve solve{p,
                solverRect,
                int64_t{solverRect.top} * p.stride + solverRect.left,
                width,
                height,
                radius,
                stepFactor,
                MakeBoxBlurUnits(width, height, radius, threads),
                MakeTileGrid(solverRect, ToneTileSide(radius)),
                height,
                1,
                IntRect::IsEmpty(outputRect) ? 0 : (outputRect.bottom - outputRect.top + kStoreRows - 1) / kStoreRows,
                outputRect,
                nullptr,
                0};
    // Sweeps cut into parts when there are rows enough and their sums fit; without
    // the block (none to be had) they run whole, with the same result.
    WaveState wave;
    const int32_t parts = (height + kWaveRows - 1) / kWaveRows;
    const int64_t stateFloats = 8 * BoxBlurSweepStateVectors(height, radius, solve.blur);
    const uint64_t stateBytes = 2 * static_cast<uint64_t>(solve.blur.sweeps * stateFloats) * sizeof(float);
    if (threads > 1 && parts >= kFewestWaveParts && stateBytes <= kWaveStateBytes && wave.Allocate(stateBytes)) {
        solve.partRows = kWaveRows;
        solve.parts = parts;
        solve.sweepState = wave.Floats();
        solve.sweepStateFloats = stateFloats;
    }

    // Each round: r blurred down the columns; the gradient, band by band, and
    // blurred along the rows into Ap; Ap blurred down the columns; the tile step and
    // the next round's residual blurred along the rows. Four stages per round,
    // after a first one for x = h and the first residual, and before the store;
    // each unit waits for the rows it reads, so the stages follow each other down
    // the rows.
    StagedWork work;
    for (int32_t stage = 0; stage <= kStoreStage; ++stage)
        work.AddStage(solve.StageUnits(KindOf(stage)), StagedWork::Start::kFollowing);
    work.SetOrder(ClaimOrder(solve, work));

#pragma omp parallel num_threads(threads) default(none) shared(solve, scratch, work)
    {
        float* line = scratch.Line(omp_get_thread_num());
        work.Run([&](int32_t stage, int32_t unit) {
            const Solve::Needs needs = solve.NeedsOf(stage, unit);
            if (needs.stage >= 0) work.WaitFor(needs.stage, needs.unit);
            if (needs.firstUnits > 0) work.WaitForFirst(needs.firstStage, needs.firstUnits);
            const int round = RoundOf(stage);
            switch (KindOf(stage)) {
                case Kind::kStart:
                    ToFloatBlock(solve.p, solve.Bands(solve.RunBand(unit), solve.RunEnd(unit)));
                    solve.ResidualBands(0, solve.RunBand(unit), solve.RunEnd(unit), line);
                    break;
                case Kind::kColumnsR:
                    solve.SweepPart(solve.p.r, true, unit, line);
                    break;
                case Kind::kGradient:
                    solve.GradientBands(round, solve.RunBand(unit), solve.RunEnd(unit), line);
                    break;
                case Kind::kColumnsAp:
                    solve.SweepPart(solve.p.Ap, false, unit, line);
                    break;
                case Kind::kTileStep:
                    solve.StepTileRow(round, unit, line);
                    break;
                case Kind::kStore: {
                    const int32_t top = solve.output.top + unit * kStoreRows;
                    const int32_t bottom = std::min(solve.output.bottom, top + kStoreRows);
                    StoreHalftoneBlock(solve.p, {solve.output.left, top, solve.output.right, bottom});
                }
            }
        });
    }
    return 0;
}
