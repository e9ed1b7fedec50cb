// The solver's two phases over the solver rectangle, and the store over the
// output rectangle, in one parallel region without barriers.
#include "engine/tone_solver.h"

#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <memory>

#include "engine/box_blur.h"
#include "engine/box_blur_lines.h"
#include "engine/staged_work.h"
#include "engine/fill_float_rows.h"
#include "engine/tone_solver_kernels.h"
#include "engine/tone_solver_regions.h"
#include "engine/tone_solver_rounds.h"
#include "engine/tone_solver_strips.h"
#include "engine/tone_solver_tile_step.h"
#include "engine/work_threads.h"
#include "shell/result_codes.h"

namespace {

constexpr int kStagesPerRound = 4;
// Rows of the output rectangle a thread stores at a time.
constexpr int32_t kStoreRows = 16;

[[maybe_unused]] bool Inside(const IntRect& inner, const IntRect& outer) {
    return IntRect::IsEmpty(inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                                       inner.right <= outer.right && inner.bottom <= outer.bottom);
}

[[maybe_unused]] bool IsSolverRect(const IntRect& rect, int32_t stride) {
    return rect.left >= 0 && rect.top >= 0 && rect.right <= stride && rect.left % 8 == 0 && rect.top % 8 == 0 &&
           rect.right % 8 == 0 && rect.bottom % 8 == 0;
}

// One solve: the planes, the rectangle, and how its work is cut up. The
// region's threads take runs of bands of 8 rows, sweeps of columns and tile rows as
// units of staged work (engine/staged_work.h); every unit is computed the same
// way whoever takes it, so the result does not depend on the thread count.
struct Solve {
    const TonePlanes& p;
    IntRect rect;
    int64_t first;  // element of the rectangle's top-left pixel
    int32_t width, height, radius;
    float stepFactor;
    BoxBlurUnits blur;
    TileGrid tiles;
    // Bands the row passes take at once: with one thread, where its scratch
    // has room, units twice as tall, two lines of bands whose running sums
    // advance side by side (BoxBlurScratch::RowBandsAtOnce).
    int32_t rowBands;

    // Bands [band, end), whole rows of the rectangle.
    IntRect Bands(int32_t band, int32_t end) const {
        return {rect.left, rect.top + 8 * band, rect.right, rect.top + 8 * end};
    }
    // The row passes' units: runs of rowBands bands, the bands left over
    // joining the last run. With tiles two bands tall the runs are whole tile
    // rows, so that a thread blurs the rows it steps; and no thread is left with
    // a short run of its own while the others wait for it.
    int32_t Runs() const { return std::max(1, blur.bands / rowBands); }
    int32_t RunBand(int32_t run) const { return run * rowBands; }
    int32_t RunEnd(int32_t run) const { return run == Runs() - 1 ? blur.bands : (run + 1) * rowBands; }
    // The tile step's units: runs of tile rows, as many as a run of bands
    // holds (one, or two with rowBands twice kRowBandsAtOnce).
    int32_t TilesPerStep() const { return std::max(1, rowBands / kRowBandsAtOnce); }
    int32_t TileSteps() const { return (tiles.rows + TilesPerStep() - 1) / TilesPerStep(); }
    // The bands of tile row `row`: tile rows span whole bands.
    int32_t FirstBand(int32_t row) const { return row * tiles.side / 8; }
    int32_t EndBand(int32_t row) const { return row == tiles.rows - 1 ? blur.bands : (row + 1) * tiles.side / 8; }

    // The residual of round `round` on bands [band, end), then r blurred along
    // their rows.
    void ResidualBands(int round, int32_t band, int32_t end, float* line) const {
        const IntRect block = Bands(band, end);
        if (round < kPlainRounds) {
            ResidualBlock(p, block);
        } else {
            StartCompensation(round, band, end);
            ResidualCompensatedBlock(p, block);
        }
        BoxBlurBands(p.r + first, p.r + first, p.stride, width, radius, band, end, line, rowBands);
    }
    // c = kCompensationStart on bands [band, end) before the first compensated
    // round's residual.
    void StartCompensation(int round, int32_t band, int32_t end) const {
        if (round == kPlainRounds)
            FillFloatRows(p.c + first + ptrdiff_t{8} * band * p.stride, kCompensationStart, width, p.stride,
                          8 * (end - band));
    }
    // The gradient on bands [band, end), in row order, then blurred along their
    // rows into Ap.
    void GradientBands(int round, int32_t band, int32_t end, float* line) const {
        GradientBlock(p, Bands(band, end), stepFactor, CompensatesInRound(round));
        BoxBlurBands(p.r + first, p.Ap + first, p.stride, width, radius, band, end, line, rowBands);
    }
    // The descent step on the tile rows of step unit `unit` and, in the same
    // sweep over each one's pixels, the next round's residual on its bands (the
    // step moved x only there); then that residual blurred along the rows, a
    // run of bands at a time. A tile row's step reads and writes its own rows
    // alone, so the row pass may follow each tile row or all of them.
    void StepTileRows(int round, int32_t unit, float* line) const {
        const int32_t top = unit * TilesPerStep(), bottom = std::min(tiles.rows, top + TilesPerStep());
        const int next = round + 1;
        for (int32_t row = top; row < bottom; ++row) {
            if (next == kRounds) {
                StepTileRun(p, tiles, row, 0, tiles.columns);
                continue;
            }
            StartCompensation(next, FirstBand(row), EndBand(row));
            StepTileRun(p, tiles, row, 0, tiles.columns,
                        next < kPlainRounds ? ResidualAfterStep::kPlain : ResidualAfterStep::kCompensated);
        }
        if (next < kRounds)
            BoxBlurBands(p.r + first, p.r + first, p.stride, width, radius, FirstBand(top), EndBand(bottom - 1),
                         line, rowBands);
    }
};

// Rows a thread takes at a time of the caller's row work where the solve's own
// passes do not carry it (its strips).
constexpr int32_t kRowWorkRows = 32;

// The caller's row work on rows top .. bottom - 1 in pieces of kRowWorkRows,
// side by side when they are many.
template <class Call>
void RowWorkInPieces(int32_t top, int32_t bottom, int32_t stride, Call call) {
    if (bottom <= top) return;
    const int32_t pieces = (bottom - top + kRowWorkRows - 1) / kRowWorkRows;
    const int32_t threads = ChooseStreamThreads(int64_t{bottom - top} * stride, pieces);
#pragma omp parallel for num_threads(threads) schedule(static) default(none) shared(top, bottom, pieces, call)
    for (int32_t k = 0; k < pieces; ++k) call(top + k * kRowWorkRows, std::min(bottom, top + (k + 1) * kRowWorkRows));
}

// The thread count of a solve over a width x height rectangle.
int32_t SolveThreads(int32_t width, int32_t height) {
    return ChooseWorkThreads(int64_t{width} * height, std::max(width, height) / 8);
}

// The floats each thread's scratch holds beyond the blur's for a solve over a
// width x height rectangle with `threads` threads in `schedule`.
int64_t StripExtraFloats(SolveSchedule schedule, int32_t width, int32_t height, int32_t radius, int32_t threads) {
    return StripScratchFloats(schedule, width, height, radius,
                              MakeBoxBlurUnits(width, height, radius, threads).perSweep, threads);
}

SolveSchedule ScheduleOf(int32_t width, int32_t height, int32_t radius, int32_t threads) {
    return ChooseSolveSchedule(threads, width, height, radius,
                               MakeBoxBlurUnits(width, height, radius, threads).perSweep);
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

BoxBlurScratch* ToneSolverScratch::Take(int32_t threads, int32_t width, int32_t height, int32_t radius,
                                        int64_t extraFloats) {
    const uint64_t perThread =
        BoxBlurScratchBytesServing(width, height, radius, threads) / static_cast<uint64_t>(threads);
    if (kept_ && threads_ >= threads && bytesPerThread_ >= perThread && extraFloats_ >= extraFloats)
        return kept_.get();
    auto fresh = std::make_unique<BoxBlurScratch>();
    if (!fresh->Allocate(threads, width, height, radius, extraFloats)) return nullptr;
    kept_ = std::move(fresh);
    threads_ = threads;
    bytesPerThread_ = BoxBlurScratchBytes(width, height, radius, threads) / static_cast<uint64_t>(threads);
    extraFloats_ = extraFloats;
    return kept_.get();
}

void ToneSolverScratch::Trim() {
    const uint64_t perThread = bytesPerThread_ + static_cast<uint64_t>(extraFloats_) * sizeof(float);
    if (uint64_t{static_cast<uint32_t>(threads_)} * perThread > kKeptSolverScratchBytes) {
        kept_.reset();
        threads_ = 0;
        bytesPerThread_ = 0;
        extraFloats_ = 0;
    }
}

uint64_t ToneSolverScratchBytes(const IntRect& solverRect, float intervalPx) {
    if (IntRect::IsEmpty(solverRect)) return 0;
    const int32_t width = solverRect.right - solverRect.left, height = solverRect.bottom - solverRect.top;
    const int32_t radius = ToneBlurRadius(intervalPx), threads = SolveThreads(width, height);
    const SolveSchedule schedule = ScheduleOf(width, height, radius, threads);
    const uint64_t extra =
        static_cast<uint64_t>(StripExtraFloats(schedule, width, height, radius, threads)) * sizeof(float);
    return BoxBlurScratchBytes(width, height, radius, threads) + uint64_t{static_cast<uint32_t>(threads)} * extra;
}

HostErr SolveToneCompensation(int32_t stride, const IntRect& outputRect, const IntRect& solverRect,
                              float intervalPx, float stepFactor, const uint8_t* o, int16_t* h, float* x,
                              float* r, float* Ap, const float* s, float* c, ToneSolverScratch* kept,
                              const SolveRowWork* rowWork) {
    return RunToneCompensation(TonePlanes{stride, o, h, x, r, Ap, s, c}, outputRect, solverRect, intervalPx,
                               stepFactor, kept, rowWork);
}

HostErr RunToneCompensation(const TonePlanes& p, const IntRect& outputRect, const IntRect& solverRect,
                            float intervalPx, float stepFactor, ToneSolverScratch* kept,
                            const SolveRowWork* rowWork) {
    if (IntRect::IsEmpty(solverRect)) return 0;
    assert(IsSolverRect(solverRect, p.stride) && Inside(outputRect, solverRect));
    assert(p.o && p.h && p.x && p.r && p.Ap && p.s && p.c);
    const int32_t width = solverRect.right - solverRect.left, height = solverRect.bottom - solverRect.top;
    const int32_t radius = ToneBlurRadius(intervalPx);
    const int32_t threads = SolveThreads(width, height);
    const SolveSchedule schedule = ScheduleOf(width, height, radius, threads);
    const int64_t stripFloats = StripExtraFloats(schedule, width, height, radius, threads);
    const bool strips = schedule != SolveSchedule::kStages;
    const int32_t groupsPerSweep = MakeBoxBlurUnits(width, height, radius, threads).perSweep;
    ToneSolverScratch once;
    ToneSolverScratch& blocks = kept ? *kept : once;
    const BoxBlurScratch* const taken = blocks.Take(threads, width, height, radius, stripFloats);
    if (!taken) {
        if (rowWork) rowWork->BeforeSolverRows(solverRect.top, solverRect.bottom);
        return kErrAlignedAlloc;
    }
    const BoxBlurScratch& scratch = *taken;
    if (strips) {
        // The strips' sweeps carry no row work: it goes before and after them.
        if (rowWork)
            RowWorkInPieces(solverRect.top, solverRect.bottom, p.stride,
                            [rowWork](int32_t top, int32_t bottom) { rowWork->BeforeSolverRows(top, bottom); });
        SolveInColumnStrips({p, solverRect, radius, stepFactor, groupsPerSweep,
                             MakeTileGrid(solverRect, ToneTileSide(radius)), threads, schedule},
                            outputRect, scratch);
        if (rowWork && !IntRect::IsEmpty(outputRect))
            RowWorkInPieces(outputRect.top, outputRect.bottom, p.stride,
                            [rowWork](int32_t top, int32_t bottom) { rowWork->AfterOutputRows(top, bottom); });
        blocks.Trim();
        return 0;
    }

    const Solve solve{p,
                      solverRect,
                      int64_t{solverRect.top} * p.stride + solverRect.left,
                      width,
                      height,
                      radius,
                      stepFactor,
                      MakeBoxBlurUnits(width, height, radius, threads),
                      MakeTileGrid(solverRect, ToneTileSide(radius)),
                      threads == 1 ? scratch.RowBandsAtOnce(width, radius) : kRowBandsAtOnce};
    const int32_t storeChunks =
        IntRect::IsEmpty(outputRect) ? 0 : (outputRect.bottom - outputRect.top + kStoreRows - 1) / kStoreRows;
    float* const Ap = p.Ap + solve.first;

    // Each round: r blurred down the columns; the gradient, band by band, and
    // blurred along the rows into Ap; Ap blurred down the columns; the tile step and
    // the next round's residual blurred along the rows. Four stages per round,
    // after a first one for the caller's row work, x = h and the first residual,
    // and before the store and the caller's work on the stored rows (the store
    // stage starts once every step is done: nothing reads r any more).
    StagedWork work;
    work.AddStage(solve.Runs());
    for (int round = 0; round < kRounds; ++round) {
        work.AddStage(solve.blur.sweeps);
        work.AddStage(solve.Runs());
        work.AddStage(solve.blur.sweeps);
        work.AddStage(solve.TileSteps());
    }
    work.AddStage(storeChunks);

#pragma omp parallel num_threads(threads) default(none) \
    shared(p, solve, scratch, outputRect, Ap, width, height, radius, work, rowWork)
    {
        float* line = scratch.Line(omp_get_thread_num());
        work.Run([&](int32_t stage, int32_t unit) {
            if (stage == 0) {
                const IntRect bands = solve.Bands(solve.RunBand(unit), solve.RunEnd(unit));
                if (rowWork) rowWork->BeforeSolverRows(bands.top, bands.bottom);
                ToFloatBlock(p, bands);
                solve.ResidualBands(0, solve.RunBand(unit), solve.RunEnd(unit), line);
                return;
            }
            const int round = (stage - 1) / kStagesPerRound;
            switch (round < kRounds ? (stage - 1) % kStagesPerRound : kStagesPerRound) {
                case 0:
                    BoxBlurSweep(p.r + solve.first, p.stride, height, radius, solve.blur, unit, line);
                    break;
                case 1:
                    solve.GradientBands(round, solve.RunBand(unit), solve.RunEnd(unit), line);
                    break;
                case 2:
                    BoxBlurSweep(Ap, p.stride, height, radius, solve.blur, unit, line);
                    break;
                case 3:
                    solve.StepTileRows(round, unit, line);
                    break;
                default: {
                    const int32_t top = outputRect.top + unit * kStoreRows;
                    const int32_t bottom = std::min(outputRect.bottom, top + kStoreRows);
                    StoreHalftoneBlock(p, {outputRect.left, top, outputRect.right, bottom});
                    if (rowWork) rowWork->AfterOutputRows(top, bottom);
                }
            }
        });
    }
    blocks.Trim();
    return 0;
}
