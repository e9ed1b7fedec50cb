// A strip's share of the solve: its columns through every round, the row passes
// handed on band by band from the strip on its left to the one on its right.
#include "engine/tone_solver_strips.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "engine/box_blur_lines.h"
#include "engine/fill_float_rows.h"
#include "engine/tone_solver.h"
#include "engine/tone_solver_kernels.h"
#include "engine/tone_solver_regions.h"
#include "engine/tone_solver_rounds.h"

SolveSchedule g_solveSchedule = SolveSchedule::kByRule;

namespace {

// A round's passes, numbered through the solve: pass 0 blurs the first
// residual along the rows; round n's gradient is blurred along the rows into Ap
// in pass 2n + 1, and the next round's residual along the rows in pass 2n + 2.
// Passes of one parity follow each other in every strip, so a strip's count of
// the units it has done in passes of a parity says which pass and unit it is at.
constexpr int kPassParities = 2;
// A strip's counters, per parity: units whose row-pass states it has taken
// (and handed on), and units whose blurred pixels it has stored.
enum Signal { kHanded = 0, kStored = kPassParities, kSignals = 2 * kPassParities };

int32_t GroupsPerStrip(int32_t columns) { return columns / 8; }

// Units of bands by which the column pass of Ap trails the gradient's row
// pass: the strip on the right, which stores into this strip's last columns,
// takes a unit after this one has handed it over, so it has had the time of a
// few units to do so. The strips move in step, none running ahead of the others
// further than the lags, so that every pass finds its rows still in cache. With
// 8 threads on a machine busy with other work (load 8), a lag of 3 took 434 and
// 518 ms for the full grid where a lag of 1 took 564 and 622 ms.
constexpr int32_t kColumnLag = 3;

// One thread's strip of a solve.
class ColumnStrip {
public:
    ColumnStrip(const ToneStripSolve& solve, const BoxBlurScratch& scratch, StripSignals& signals, int32_t strip,
                int32_t strips)
        : s_(solve),
          scratch_(scratch),
          signals_(signals),
          k_(strip),
          n_(strips),
          width_(solve.rect.right - solve.rect.left),
          height_(solve.rect.bottom - solve.rect.top),
          bands_(height_ / 8),
          units_((bands_ + kRowBandsAtOnce - 1) / kRowBandsAtOnce),
          first_(int64_t{solve.rect.top} * solve.p.stride + solve.rect.left),
          begin_(Edge(strip)),
          end_(Edge(strip + 1)),
          row_(MakeRowStrip(width_, solve.radius, begin_, end_)),
          scale_(BoxBlurScale(solve.radius)),
          line_(scratch.Line(strip)) {
        // The strips whose row passes store into these columns (they start
        // storing left of its end): the next one, and those after it that reach
        // this far left when strips are narrower than the blur.
        lastWriter_ = k_;
        while (lastWriter_ + 1 < n_ &&
               MakeRowStrip(width_, s_.radius, Edge(lastWriter_ + 1), Edge(lastWriter_ + 2)).outBegin < end_)
            ++lastWriter_;
        const int32_t groups = GroupsPerStrip(end_ - begin_);
        for (int32_t g = 0; g < groups; g += s_.groupsPerSweep)
            sweepGroups_.push_back(std::min(s_.groupsPerSweep, groups - g));
        for (PlaneSweeps& plane : planes_) plane.sweeps.resize(sweepGroups_.size());
    }

    // The first residual, then each round in one sweep down the strip's rows:
    // r blurred down the columns a unit of bands ahead of the gradient; the
    // gradient blurred along the rows into Ap; behind it, as far as the strips
    // on the right have stored their rows, Ap blurred down the columns; the tile
    // rows stepped as their Ap rows are final, and the next round's residual
    // blurred along the rows as its tile rows are stepped. What a pass reads
    // was written a few bands before, by this thread.
    void Solve(const IntRect& outputRect) {
        for (int32_t unit = 0; unit < units_; ++unit) {
            ToFloatBlock(s_.p, Block(unit));
            Residual(0, unit);
        }
        for (round_ = 0; round_ < kRounds; ++round_) {
            Start(planes_[0]);
            Start(planes_[1]);
            stepRow_ = 0;
            residualUnit_ = 0;
            for (int32_t unit = 0; unit < units_; ++unit) {
                while (planes_[0].blurred < 8 * UnitEnd(unit)) TakeUnit(planes_[0], s_.p.r, 2 * round_);
                GradientBlock(s_.p, Block(unit), s_.stepFactor, CompensatesInRound(round_));
                RowUnit(2 * round_ + 1, s_.p.r, s_.p.Ap, unit);
                StepBehind(unit + 1 - kColumnLag);
            }
            StepBehind(units_);
            assert(stepRow_ == s_.tiles.rows && (round_ + 1 == kRounds || residualUnit_ == units_));
        }
        const IntRect out{std::max(outputRect.left, s_.rect.left + begin_), outputRect.top,
                          std::min(outputRect.right, s_.rect.left + end_), outputRect.bottom};
        if (!IntRect::IsEmpty(out)) StoreHalftoneBlock(s_.p, out);
    }

private:
    // A plane's column pass in this strip: its sweeps and how far they are.
    struct PlaneSweeps {
        std::vector<ColumnSweep> sweeps;
        int32_t readyUnits = 0;  // units whose rows the sweeps may take
        int32_t blurred = 0;     // rows every sweep has blurred
    };

    // The strips' edges are tile edges: strip k takes tile columns
    // FirstTile(k) .. FirstTile(k + 1) - 1, the last strip up to the right edge.
    int32_t FirstTile(int32_t strip) const {
        return static_cast<int32_t>(int64_t{s_.tiles.columns} * strip / n_);
    }
    int32_t Edge(int32_t strip) const { return strip == n_ ? width_ : s_.tiles.side * FirstTile(strip); }
    // The row passes take the bands two at a time, their running sums side by
    // side: unit u is bands 2u and 2u + 1 (the last one alone when their count is
    // odd).
    int32_t UnitBand(int32_t unit) const { return unit * kRowBandsAtOnce; }
    int32_t UnitEnd(int32_t unit) const { return std::min(bands_, UnitBand(unit) + kRowBandsAtOnce); }
    IntRect Block(int32_t unit) const {
        return {s_.rect.left + begin_, s_.rect.top + 8 * UnitBand(unit), s_.rect.left + end_,
                s_.rect.top + 8 * UnitEnd(unit)};
    }
    ptrdiff_t BandStart(int32_t band) const { return first_ + ptrdiff_t{8} * band * s_.p.stride; }
    // Tile rows span whole bands, the last one down to the rectangle's bottom.
    int32_t TileRowFirstBand(int32_t row) const { return row * s_.tiles.side / 8; }
    int32_t TileRowBottom(int32_t row) const {
        return row == s_.tiles.rows - 1 ? height_ : (row + 1) * s_.tiles.side;
    }

    int32_t Counter(Signal signal, int pass, int32_t strip) const {
        return (signal + pass % kPassParities) * n_ + strip;
    }
    // A strip's count once it has done unit `unit` of pass `pass`.
    int32_t Count(int pass, int32_t unit) const { return pass / kPassParities * units_ + unit + 1; }

    // The scratch beyond the blur's line: the states handed on, per parity and
    // band, then each plane's sweeps.
    float* State(int32_t strip, int pass, int32_t band) const {
        return scratch_.Extra(strip) + (pass % kPassParities * bands_ + band) * RowStripStateFloats(s_.radius);
    }
    float* SweepScratch(int plane, size_t sweep) const {
        const int64_t states = kPassParities * int64_t{bands_} * RowStripStateFloats(s_.radius);
        const int64_t most = (GroupsPerStrip(width_) + s_.groupsPerSweep - 1) / s_.groupsPerSweep;
        const int64_t each = 8 * ColumnScratchVectors(s_.groupsPerSweep, height_, s_.radius);
        return scratch_.Extra(k_) + states + (plane * most + static_cast<int64_t>(sweep)) * each;
    }

    // The residual of round `round` on a unit of the strip, then r blurred
    // along its rows.
    void Residual(int round, int32_t unit) {
        if (round < kPlainRounds) {
            ResidualBlock(s_.p, Block(unit));
        } else {
            if (round == kPlainRounds)
                FillFloatRows(s_.p.c + BandStart(UnitBand(unit)) + begin_, kCompensationStart, end_ - begin_,
                              s_.p.stride, 8 * (UnitEnd(unit) - UnitBand(unit)));
            ResidualCompensatedBlock(s_.p, Block(unit));
        }
        RowUnit(2 * round, s_.p.r, s_.p.r, unit);
    }

    // The strip's part of pass `pass` on a unit: its pixels loaded before
    // waiting; its steps once the strip on the left has handed its states over
    // and the one on the right has taken those this strip handed it in the
    // pass of the same parity before; then its final pixels stored.
    void RowUnit(int pass, const float* src, float* dst, int32_t unit) {
        const int32_t band = UnitBand(unit), bands = UnitEnd(unit) - band;
        const ptrdiff_t at = BandStart(band);
        LoadRowStrip(src + at, s_.p.stride, width_, s_.radius, row_, bands, line_);
        if (k_ > 0) signals_.WaitFor(Counter(kHanded, pass, k_ - 1), Count(pass, unit));
        if (k_ + 1 < n_ && pass >= kPassParities)
            signals_.WaitFor(Counter(kHanded, pass, k_ + 1), Count(pass - kPassParities, unit));
        StepRowStrip(width_, s_.radius, scale_, row_, bands, k_ > 0 ? State(k_ - 1, pass, band) : nullptr,
                     k_ + 1 < n_ ? State(k_, pass, band) : nullptr, line_);
        signals_.Raise(Counter(kHanded, pass, k_));
        StoreRowStrip(line_, width_, s_.radius, row_, bands, dst + at, s_.p.stride);
        signals_.Raise(Counter(kStored, pass, k_));
    }

    float* SweepColumns(float* plane, size_t sweep) const {
        return plane + first_ + begin_ + ptrdiff_t{8} * s_.groupsPerSweep * static_cast<ptrdiff_t>(sweep);
    }

    void Start(PlaneSweeps& plane) {
        const int index = &plane == &planes_[0] ? 0 : 1;
        for (size_t i = 0; i < sweepGroups_.size(); ++i)
            StartColumnGroups(plane.sweeps[i], height_, sweepGroups_[i], s_.radius, SweepScratch(index, i));
        plane.readyUnits = 0;
        plane.blurred = 0;
    }

    // The column pass of `plane` (planes_[0] on r, [1] on Ap) carried on over
    // the next unit's rows, once the strips storing into its columns have stored
    // them in pass `pass`.
    void TakeUnit(PlaneSweeps& sweeps, float* plane, int pass) {
        assert(sweeps.readyUnits < units_);
        for (int32_t j = k_ + 1; j <= lastWriter_; ++j)
            signals_.WaitFor(Counter(kStored, pass, j), Count(pass, sweeps.readyUnits));
        ++sweeps.readyUnits;
        const int index = &sweeps == &planes_[0] ? 0 : 1;
        const int32_t ready = 8 * UnitEnd(sweeps.readyUnits - 1);
        int32_t blurred = height_;
        for (size_t i = 0; i < sweeps.sweeps.size(); ++i)
            blurred = std::min(blurred, AdvanceColumnGroups(sweeps.sweeps[i], SweepColumns(plane, i), s_.p.stride,
                                                            scale_, SweepScratch(index, i), ready));
        sweeps.blurred = blurred;
    }

    // Behind the gradient: Ap blurred down the columns over units below
    // `units` (waiting for the strips that store into its columns), a unit at a
    // time, the tile rows whose Ap rows are final stepped, and the next round's
    // residual on the units whose tile rows are all stepped.
    void StepBehind(int32_t units) {
        PlaneSweeps& ap = planes_[1];
        for (;;) {
            for (; stepRow_ < s_.tiles.rows && TileRowBottom(stepRow_) <= ap.blurred; ++stepRow_)
                StepTileRun(s_.p, s_.tiles, stepRow_, FirstTile(k_), FirstTile(k_ + 1));
            if (round_ + 1 < kRounds)
                for (; residualUnit_ < units_ &&
                       (stepRow_ == s_.tiles.rows || TileRowFirstBand(stepRow_) >= UnitEnd(residualUnit_));
                     ++residualUnit_)
                    Residual(round_ + 1, residualUnit_);
            if (ap.readyUnits >= units) return;
            TakeUnit(ap, s_.p.Ap, 2 * round_ + 1);
        }
    }

    const ToneStripSolve& s_;
    const BoxBlurScratch& scratch_;
    StripSignals& signals_;
    const int32_t k_, n_;
    const int32_t width_, height_, bands_, units_;
    const int64_t first_;
    const int32_t begin_, end_;  // columns from the rectangle's left
    const RowStrip row_;
    const float scale_;
    float* const line_;
    int32_t lastWriter_ = 0;
    std::vector<int32_t> sweepGroups_;
    PlaneSweeps planes_[2];
    int round_ = 0;
    int32_t stepRow_ = 0;       // the next tile row to step
    int32_t residualUnit_ = 0;  // the next unit of the next round's residual
};

}  // namespace

// One thread on a large rectangle. Measured in pairs with the stages, each
// from the same levels, on a shared machine (load 5 to 10):
// - one thread, 2000 columns (BM_SolveFusedVsStaged/threads:1 and a driver):
//   3000 rows 0.71 to 0.89 of the stages' time, 2048 rows 0.78 to 0.82; but
//   1024 rows 1.00 to 1.13, 512 rows 1.03 to 1.11, and the one-line update's
//   104 rows 1.03 to 1.12: a round's passes over a rectangle of a few million
//   pixels or fewer find the planes in the shared cache anyway.
// - more threads: the strips wait on each other every pair of bands in both
//   directions (the row passes from the left, the columns the next strip
//   stores into from the right), so a thread the system holds back holds up
//   all of them, where the stages hand its units to the others. On the full
//   grid, 8 threads took 1.04 to 2.5 times the stages' time, 2 and 4 threads
//   1.9 to 2.5 times; on the one-line update's rectangle, 2 to 8 threads 1.2
//   to 1.5 times (BM_SolveOneLineStripsVsStages).
//   Their kernels do run faster there (each thread's rows stay in its cache);
//   the time goes in waiting.
// And only while the strips' own scratch (the states handed on per band grow
// with the radius) stays within the bound that a kept scratch has.
constexpr int64_t kStripsMinPixels = int64_t{3} << 20;

bool SolvesInColumnStrips(int32_t threads, int64_t pixels, uint64_t stripScratchBytes) {
    switch (g_solveSchedule) {
        case SolveSchedule::kStrips:
            return true;
        case SolveSchedule::kStages:
            return false;
        case SolveSchedule::kByRule:
            break;
    }
    return threads == 1 && pixels >= kStripsMinPixels && stripScratchBytes <= kKeptSolverScratchBytes;
}

int64_t StripScratchFloats(int32_t width, int32_t height, int32_t radius, int32_t groupsPerSweep) {
    // The states, and the sweeps of two planes over a strip as wide as the
    // rectangle (a team smaller than asked for takes wider strips).
    const int64_t sweeps = (GroupsPerStrip(width) + groupsPerSweep - 1) / groupsPerSweep;
    return kPassParities * int64_t{height / 8} * RowStripStateFloats(radius) +
           2 * sweeps * 8 * ColumnScratchVectors(groupsPerSweep, height, radius);
}

int32_t StripSignalCount(int32_t threads) { return kSignals * threads; }

void SolveColumnStrip(const ToneStripSolve& solve, const IntRect& outputRect, const BoxBlurScratch& scratch,
                      StripSignals& signals, int32_t thread, int32_t threads) {
    const int32_t strips = std::min(threads, solve.tiles.columns);
    if (thread >= strips) return;
    ColumnStrip(solve, scratch, signals, thread, strips).Solve(outputRect);
}
