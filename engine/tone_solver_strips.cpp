// A strip's share of the solve, piece by piece: its columns through every
// round, the row passes handed on band by band from the strip on its left to
// the one on its right; and the threads taking ready strips in turn.
#include "engine/tone_solver_strips.h"

#include <immintrin.h>
#include <omp.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstddef>
#include <vector>

#include "engine/box_blur_lines.h"
#include "engine/fill_float_rows.h"
#include "engine/staged_work.h"
#include "engine/strip_signals.h"
#include "engine/tone_solver.h"
#include "engine/tone_solver_kernels.h"
#include "engine/tone_solver_regions.h"
#include "engine/tone_solver_rounds.h"

SolveSchedule g_solveSchedule = SolveSchedule::kByRule;
int32_t g_oneThreadStrips = 1;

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
// With rounds in flight, one counter per round after the strips' counters: the
// units of the round's residual blurred along the rows (by the round before).
int32_t Counters(int32_t strips) { return kSignals * strips + kRounds; }

int32_t GroupsPerStrip(int32_t columns) { return columns / 8; }

// Units of bands by which the column pass of Ap trails the gradient's row
// pass: the strip on the right, which stores into this strip's last columns,
// takes a unit after this one has handed it over, so it has had the time of a
// few units to do so. With one thread per strip on a machine busy with other
// work (load 8), 8 threads, a lag of 3 took 434 and 518 ms for the full grid
// where a lag of 1 took 564 and 622 ms. One strip of full rows has no strip
// on its right: its Ap follows the gradient at once, which keeps the rows a
// round holds, and the lag of rounds in flight behind one another, short.
constexpr int32_t kColumnLag = 3;

// Strip k of n takes tile columns FirstTile(k) .. FirstTile(k + 1) - 1, the
// last strip up to the rectangle's right edge; Edge is a strip's first column.
int32_t FirstTile(const TileGrid& tiles, int32_t strip, int32_t strips) {
    return static_cast<int32_t>(int64_t{tiles.columns} * strip / strips);
}
int32_t Edge(const TileGrid& tiles, int32_t width, int32_t strip, int32_t strips) {
    return strip == strips ? width : tiles.side * FirstTile(tiles, strip, strips);
}

// Column sweeps of a strip `columns` wide.
int64_t StripSweeps(int32_t columns, int32_t groupsPerSweep) {
    return (GroupsPerStrip(columns) + groupsPerSweep - 1) / groupsPerSweep;
}

// The floats one strip keeps: its states handed on, per parity and band, then
// the sweeps of its two planes, for the widest strip of the grid.
struct StripScratchLayout {
    int64_t states;   // floats of the states
    int64_t sweeps;   // sweeps per plane
    int64_t each;     // floats per sweep
    int64_t Floats() const { return states + 2 * sweeps * each; }
};
StripScratchLayout MakeStripScratchLayout(int32_t width, int32_t height, int32_t radius, int32_t groupsPerSweep,
                                          const TileGrid& tiles, int32_t strips) {
    int32_t widest = 0;
    for (int32_t k = 0; k < strips; ++k)
        widest = std::max(widest, Edge(tiles, width, k + 1, strips) - Edge(tiles, width, k, strips));
    return {kPassParities * int64_t{height / 8} * RowStripStateFloats(radius), StripSweeps(widest, groupsPerSweep),
            8 * ColumnScratchVectors(groupsPerSweep, height, radius)};
}

// What a strip's next piece found.
enum class Piece { kDone, kWaits, kFinished };

// One strip of a solve, run a piece at a time by whichever thread holds it.
class alignas(64) ColumnStrip {
public:
    // Strip `strip` of `strips`; or, with rounds in flight (one strip of full
    // rows), the sweep that takes rounds lane, lane + lanes, ..
    ColumnStrip(const ToneStripSolve& solve, const BoxBlurScratch& scratch, StripSignals& signals,
                const IntRect& outputRect, int32_t strip, int32_t strips, int32_t lane, int32_t lanes)
        : s_(solve),
          signals_(signals),
          outputRect_(outputRect),
          k_(strip),
          n_(strips),
          lanes_(lanes),
          width_(solve.rect.right - solve.rect.left),
          height_(solve.rect.bottom - solve.rect.top),
          bands_(height_ / 8),
          units_((bands_ + kRowBandsAtOnce - 1) / kRowBandsAtOnce),
          first_(int64_t{solve.rect.top} * solve.p.stride + solve.rect.left),
          begin_(Edge(solve.tiles, width_, strip, strips)),
          end_(Edge(solve.tiles, width_, strip + 1, strips)),
          row_(MakeRowStrip(width_, solve.radius, begin_, end_)),
          scale_(BoxBlurScale(solve.radius)),
          layout_(MakeStripScratchLayout(width_, height_, solve.radius, solve.groupsPerSweep, solve.tiles, strips)) {
        // The strips whose row passes store into these columns (they start
        // storing left of its end): the next one, and those after it that reach
        // this far left when strips are narrower than the blur.
        lastWriter_ = k_;
        while (lastWriter_ + 1 < n_ &&
               MakeRowStrip(width_, s_.radius, Edge(s_.tiles, width_, lastWriter_ + 1, n_),
                            Edge(s_.tiles, width_, lastWriter_ + 2, n_))
                       .outBegin < end_)
            ++lastWriter_;
        const int32_t groups = GroupsPerStrip(end_ - begin_);
        for (int32_t g = 0; g < groups; g += s_.groupsPerSweep)
            sweepGroups_.push_back(std::min(s_.groupsPerSweep, groups - g));
        assert(static_cast<int64_t>(sweepGroups_.size()) <= layout_.sweeps);
        for (PlaneSweeps& plane : planes_) plane.sweeps.resize(sweepGroups_.size());
        assert(lanes >= 1 && lane < lanes && lanes <= kRounds && (lanes == 1 || strips == 1));
        const int32_t kept = k_ + lane;
        extra_ = scratch.Extra(kept % s_.threads) + kept / s_.threads * layout_.Floats();
        // One strip of full rows has no neighbours to hand the first residual's
        // row passes to: it computes it a unit ahead of round 0's column pass
        // of r, in the same sweep.
        firstUnit_ = n_ == 1 && lane == 0 ? 0 : units_;
        if (n_ == 1) StartRound(lane);
    }

    // The strip's next piece, with `line` the running thread's row scratch:
    // done, waiting for a neighbour (nothing done), or the strip finished.
    //
    // The pieces, in order: the first residual a unit at a time (in one strip
    // of full rows, a unit ahead of round 0's column pass of r); then each
    // round in one sweep down the strip's rows: r blurred down the columns a
    // unit of bands ahead of the gradient; the gradient blurred along the rows
    // into Ap; behind it, as far as the strips on the right have stored their
    // rows, Ap blurred down the columns; the tile rows stepped as their Ap rows
    // are final, and the next round's residual blurred along the rows as its
    // tile rows are stepped; last the solved levels stored. What a piece reads
    // was written a few bands before, by this strip.
    Piece Next(float* line) {
        if (round_ < 0) {
            if (!RowReady(0, unit_)) return Piece::kWaits;
            ToFloatBlock(s_.p, Block(unit_));
            Residual(0, unit_, line);
            if (++unit_ == units_) StartRound(0);
            return Piece::kDone;
        }
        if (round_ >= kRounds) return Piece::kFinished;
        if (behind_) {
            const Piece piece = StepBehind(line);
            if (piece != Piece::kFinished) return piece;
            behind_ = false;
            if (unit_ == units_) {
                assert(stepRow_ == s_.tiles.rows && (round_ + 1 == kRounds || residualUnit_ == units_));
                StartRound(round_ + lanes_);
            }
            return Piece::kDone;
        }
        PlaneSweeps& r = planes_[0];
        if (r.blurred < 8 * UnitEnd(unit_)) {
            if (firstUnit_ == r.readyUnits) {
                ToFloatBlock(s_.p, Block(firstUnit_));
                Residual(0, firstUnit_, line);
                ++firstUnit_;
                return Piece::kDone;
            }
            return TakeUnit(r, s_.p.r, 2 * round_);
        }
        if (!RowReady(2 * round_ + 1, unit_)) return Piece::kWaits;
        GradientBlock(s_.p, Block(unit_), s_.stepFactor, CompensatesInRound(round_));
        RowUnit(2 * round_ + 1, s_.p.r, s_.p.Ap, unit_, line);
        ++unit_;
        behind_ = true;
        behindUnits_ = unit_ == units_ || n_ == 1 ? unit_ : unit_ - kColumnLag;
        return Piece::kDone;
    }

private:
    // A plane's column pass in this strip: its sweeps and how far they are.
    struct PlaneSweeps {
        std::vector<ColumnSweep> sweeps;
        int32_t readyUnits = 0;  // units whose rows the sweeps may take
        int32_t blurred = 0;     // rows every sweep has blurred
    };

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

    // The states this strip hands on, per parity and band, then each plane's
    // sweeps; a strip reads the states of the strip on its left.
    float* State(const float* extra, int pass, int32_t band) const {
        return const_cast<float*>(extra) + (pass % kPassParities * bands_ + band) * RowStripStateFloats(s_.radius);
    }
    float* SweepScratch(int plane, size_t sweep) const {
        return extra_ + layout_.states + (plane * layout_.sweeps + static_cast<int64_t>(sweep)) * layout_.each;
    }

    void StartRound(int round) {
        round_ = round;
        unit_ = 0;
        if (round_ >= kRounds) return;
        for (int plane = 0; plane < 2; ++plane) {
            PlaneSweeps& sweeps = planes_[plane];
            for (size_t i = 0; i < sweepGroups_.size(); ++i)
                StartColumnGroups(sweeps.sweeps[i], height_, sweepGroups_[i], s_.radius, SweepScratch(plane, i));
            sweeps.readyUnits = 0;
            sweeps.blurred = 0;
        }
        stepRow_ = 0;
        residualUnit_ = 0;
    }

    // Whether unit `unit` of pass `pass` may run: the strip on the left has
    // handed its states over, and the one on the right has taken those this
    // strip handed it in the pass of the same parity before.
    bool RowReady(int pass, int32_t unit) const {
        return (k_ == 0 || signals_.Reached(Counter(kHanded, pass, k_ - 1), Count(pass, unit))) &&
               (k_ + 1 == n_ || pass < kPassParities ||
                signals_.Reached(Counter(kHanded, pass, k_ + 1), Count(pass - kPassParities, unit)));
    }

    // The residual of round `round` on a unit of the strip, then r blurred
    // along its rows.
    void Residual(int round, int32_t unit, float* line) {
        if (round < kPlainRounds) {
            ResidualBlock(s_.p, Block(unit));
        } else {
            if (round == kPlainRounds)
                FillFloatRows(s_.p.c + BandStart(UnitBand(unit)) + begin_, kCompensationStart, end_ - begin_,
                              s_.p.stride, 8 * (UnitEnd(unit) - UnitBand(unit)));
            ResidualCompensatedBlock(s_.p, Block(unit));
        }
        RowUnit(2 * round, s_.p.r, s_.p.r, unit, line);
        if (lanes_ > 1) signals_.Raise(kSignals * n_ + round);
    }

    // The strip's part of pass `pass` on a unit, once RowReady: its pixels
    // loaded, its steps from the states handed over, its final pixels stored.
    void RowUnit(int pass, const float* src, float* dst, int32_t unit, float* line) {
        const int32_t band = UnitBand(unit), bands = UnitEnd(unit) - band;
        const ptrdiff_t at = BandStart(band);
        LoadRowStrip(src + at, s_.p.stride, width_, s_.radius, row_, bands, line);
        StepRowStrip(width_, s_.radius, scale_, row_, bands, k_ > 0 ? State(left_, pass, band) : nullptr,
                     k_ + 1 < n_ ? State(extra_, pass, band) : nullptr, line);
        if (n_ > 1) signals_.Raise(Counter(kHanded, pass, k_));
        StoreRowStrip(line, width_, s_.radius, row_, bands, dst + at, s_.p.stride);
        if (n_ > 1) signals_.Raise(Counter(kStored, pass, k_));
    }

    // The solved levels of the output rectangle's part of tile row `row`,
    // stored once the last round has stepped it.
    void StoreTileRow(int32_t row) const {
        const IntRect out{std::max(outputRect_.left, s_.rect.left + begin_),
                          std::max(outputRect_.top, s_.rect.top + row * s_.tiles.side),
                          std::min(outputRect_.right, s_.rect.left + end_),
                          std::min(outputRect_.bottom, s_.rect.top + TileRowBottom(row))};
        if (!IntRect::IsEmpty(out)) StoreHalftoneBlock(s_.p, out);
    }

    float* SweepColumns(float* plane, size_t sweep) const {
        return plane + first_ + begin_ + ptrdiff_t{8} * s_.groupsPerSweep * static_cast<ptrdiff_t>(sweep);
    }

    // The column pass of `sweeps` (planes_[0] on r, [1] on Ap) carried on over
    // the next unit's rows, once the strips storing into its columns have stored
    // them in pass `pass`.
    Piece TakeUnit(PlaneSweeps& sweeps, float* plane, int pass) {
        assert(sweeps.readyUnits < units_);
        for (int32_t j = k_ + 1; j <= lastWriter_; ++j)
            if (!signals_.Reached(Counter(kStored, pass, j), Count(pass, sweeps.readyUnits))) return Piece::kWaits;
        // r's rows are this round's once the round before has blurred their
        // residual: it is then done with every row above them.
        if (lanes_ > 1 && &sweeps == &planes_[0] &&
            !signals_.Reached(kSignals * n_ + round_, sweeps.readyUnits + 1))
            return Piece::kWaits;
        ++sweeps.readyUnits;
        const int index = &sweeps == &planes_[0] ? 0 : 1;
        const int32_t ready = 8 * UnitEnd(sweeps.readyUnits - 1);
        int32_t blurred = height_;
        for (size_t i = 0; i < sweeps.sweeps.size(); ++i)
            blurred = std::min(blurred, AdvanceColumnGroups(sweeps.sweeps[i], SweepColumns(plane, i), s_.p.stride,
                                                            scale_, SweepScratch(index, i), ready));
        sweeps.blurred = blurred;
        return Piece::kDone;
    }

    // Behind the gradient: the tile rows whose Ap rows are final stepped, the
    // next round's residual on the units whose tile rows are all stepped, and
    // Ap blurred down the columns over units below behindUnits_ (as the strips
    // that store into its columns have stored them), a unit at a time;
    // kFinished once there is nothing left to do below them.
    Piece StepBehind(float* line) {
        PlaneSweeps& ap = planes_[1];
        if (stepRow_ < s_.tiles.rows && TileRowBottom(stepRow_) <= ap.blurred) {
            StepTileRun(s_.p, s_.tiles, stepRow_, FirstTile(s_.tiles, k_, n_), FirstTile(s_.tiles, k_ + 1, n_));
            if (round_ + 1 == kRounds) StoreTileRow(stepRow_);
            ++stepRow_;
            return Piece::kDone;
        }
        if (round_ + 1 < kRounds && residualUnit_ < units_ &&
            (stepRow_ == s_.tiles.rows || TileRowFirstBand(stepRow_) >= UnitEnd(residualUnit_))) {
            if (!RowReady(2 * round_ + 2, residualUnit_)) return Piece::kWaits;
            Residual(round_ + 1, residualUnit_, line);
            ++residualUnit_;
            return Piece::kDone;
        }
        if (ap.readyUnits >= behindUnits_) return Piece::kFinished;
        return TakeUnit(ap, s_.p.Ap, 2 * round_ + 1);
    }

    const ToneStripSolve& s_;
    StripSignals& signals_;
    const IntRect outputRect_;
    const int32_t k_, n_;
    const int32_t lanes_;  // rounds in flight
    const int32_t width_, height_, bands_, units_;
    const int64_t first_;
    const int32_t begin_, end_;  // columns from the rectangle's left
    const RowStrip row_;
    const float scale_;
    const StripScratchLayout layout_;
    float* extra_ = nullptr;       // this strip's scratch
    const float* left_ = nullptr;  // the scratch of the strip on the left
    int32_t lastWriter_ = 0;
    std::vector<int32_t> sweepGroups_;
    PlaneSweeps planes_[2];
    int round_ = -1;            // -1 for the first residual, kRounds or more once finished
    int32_t unit_ = 0;          // the next unit of the first residual, or of the gradient
    int32_t firstUnit_ = 0;     // the next unit of the first residual in round 0's sweep (units_: none)
    bool behind_ = false;       // stepping behind the gradient
    int32_t behindUnits_ = 0;   // the units of Ap to take there
    int32_t stepRow_ = 0;       // the next tile row to step
    int32_t residualUnit_ = 0;  // the next unit of the next round's residual

    friend void LinkStrips(std::vector<ColumnStrip>& strips);
};

void LinkStrips(std::vector<ColumnStrip>& strips) {
    for (size_t k = 1; k < strips.size(); ++k) strips[k].left_ = strips[k - 1].extra_;
}

// Runs the first strip of `count` from strip `from` on (wrapping round at the
// end of strips [first, first + count)) that this thread can claim, until it
// has to wait; answers whether it ran a piece, with `from` then that strip.
bool RunFirstReady(std::vector<ColumnStrip>& strips, StripSignals& signals, float* line, int32_t first,
                   int32_t count, int32_t& from) {
    const int32_t n = static_cast<int32_t>(strips.size());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = (first + (from - first + i) % count) % n;
        if (!signals.Claim(k)) continue;
        bool ran = false;
        Piece piece;
        while ((piece = strips[static_cast<size_t>(k)].Next(line)) == Piece::kDone) ran = true;
        if (piece == Piece::kFinished) {
            signals.Finish();
            ran = true;
        } else {
            signals.Release(k);
        }
        if (ran) {
            from = k;
            return true;
        }
    }
    return false;
}

// How long a thread looks for a ready strip among its own before it takes
// others: a strip's piece takes a few microseconds, and a strip that moves to
// another thread takes its rows to another core's cache.
constexpr std::chrono::microseconds kOwnStripsFirst{50};
constexpr int kPausesPerCheck = 8;

// A thread of the region: its own strips are a block of them, which it runs
// in turn, each until it has to wait, left to right along the wavefront; when
// none of them is ready for a while (a thread the system holds back keeps the
// strips of its neighbours waiting), it takes whichever strip is ready. Until
// every strip is finished.
void RunStrips(std::vector<ColumnStrip>& strips, StripSignals& signals, float* line, int32_t thread,
               int32_t threads) {
    const int32_t n = static_cast<int32_t>(strips.size());
    const std::chrono::nanoseconds bound = StagedWork::SpinBound(threads);
    StagedWork::SpinLedger ledger;
    const int32_t own = static_cast<int32_t>(int64_t{n} * thread / threads);
    const int32_t owned = static_cast<int32_t>(int64_t{n} * (thread + 1) / threads) - own;
    int32_t at = own, elsewhere = own + owned;
    bool idle = false;
    std::chrono::steady_clock::time_point idleSince;
    for (;;) {
        const int32_t seen = signals.Moves();
        if (owned > 0 && RunFirstReady(strips, signals, line, own, owned, at)) {
            idle = false;
            continue;
        }
        if (signals.AllFinished()) return;
        const auto now = std::chrono::steady_clock::now();
        if (!idle) {
            idle = true;
            idleSince = now;
        }
        if (now - idleSince < kOwnStripsFirst) {
            // Nothing of its own changes before another strip raises a count;
            // the count's line is read now and then, not at every pause.
            for (int check = 0; check < 16 && signals.Moves() == seen; ++check)
                for (int pause = 0; pause < kPausesPerCheck; ++pause) _mm_pause();
            continue;
        }
        if (RunFirstReady(strips, signals, line, 0, n, elsewhere)) continue;
        signals.AwaitMoves(seen, bound, ledger);
    }
}

}  // namespace

// One thread on a large rectangle takes one strip of full rows, two or three
// threads on one take a round in flight each, more threads the stages. Measured in pairs with the stages, each
// from the same levels, on a shared machine:
// - one thread, 2000 columns, one strip (BM_SolveFusedVsStaged/threads:1 and a
//   driver): 3000 rows 0.71 to 0.90 of the stages' time (0.83 to 0.86 at load
//   5 with strips taken from the queue), 2048 rows 0.78 to 0.82; but 1024 rows
//   1.00 to 1.13, 512 rows 1.03 to 1.11, and the one-line update's 104 rows
//   1.03 to 1.14: a round's passes over a rectangle of a few million pixels or
//   fewer find the planes in the shared cache anyway.
// - more threads, strips from the queue (load 6 to 11, other work compiling;
//   by turns with strips each owned by a thread, which took 1.75 to 2.8
//   times): the full grid 1.33 to 1.89 times the stages' time with 2 to 8
//   threads; the one-line update's rectangle 1.0 to 1.2 times from 4 threads
//   on, 1.1 to 1.6 with 2 (BM_SolveOneLineStripsVsStages). Narrower strips
//   only cost more: one thread on that rectangle in 2, 4, 8 and 15 strips
//   took 1.14, 1.19, 1.28 and 1.40 times the stages against 1.10 in one. A
//   strip's piece reads rows of a strip's width a stride apart, which the
//   processor's prefetchers do not follow, and with several threads each
//   piece took several times as long as with one: the waiting is gone, the
//   memory's pace is not.
// - more threads, rounds in flight (BM_SolveInFlightVsStaged, load 5 to 11,
//   the team held at T threads): the full grid 0.66 to 1.02 times the stages'
//   time with 8 threads, 0.60 to 1.14 with 4, 0.95 with 3, 0.71 to 0.99 with
//   2; its first 1536 rows 0.90 to 0.95 with 2 and 8 threads, its
//   first 768 rows 1.07; the one-line update's rectangle 1.3 to 2.0 times
//   (BM_SolveOneLineInFlightVsStages): 7 pairs of bands, against a lag of
//   about 4 pairs a round behind the round before. On the quiet machine
//   (load 1 to 6, by turns, the full grid): 1.18 to 1.35 times the stages
//   with 8 threads, 1.02 to 1.04 with 4, 0.81 to 0.98 with 2: with a thread
//   per processor the stages' passes stream from memory as fast as the
//   rounds hand their rows on, and the rounds' lag costs more. So rounds in
//   flight take two or three threads, which is also what the bound beside
//   other programs leaves a preview on a busy machine.
// And only while the strips' own scratch (the states handed on per band grow
// with the radius) stays within the bound that a kept scratch has.
constexpr int64_t kStripsMinPixels = int64_t{3} << 20;
constexpr int64_t kInFlightMinPixels = int64_t{2} << 20;
constexpr int32_t kInFlightMaxThreads = 3;

SolveSchedule ChooseSolveSchedule(int32_t threads, int32_t width, int32_t height, int32_t radius,
                                  int32_t groupsPerSweep) {
    if (g_solveSchedule != SolveSchedule::kByRule) return g_solveSchedule;
    const int64_t pixels = int64_t{width} * height;
    const SolveSchedule fused = threads == 1 ? SolveSchedule::kStrips : SolveSchedule::kRoundsInFlight;
    if (threads > kInFlightMaxThreads) return SolveSchedule::kStages;
    if (pixels < (threads == 1 ? kStripsMinPixels : kInFlightMinPixels)) return SolveSchedule::kStages;
    const int64_t floats = StripScratchFloats(fused, width, height, radius, groupsPerSweep, threads);
    const uint64_t bytes = uint64_t{static_cast<uint32_t>(threads)} * static_cast<uint64_t>(floats) * sizeof(float);
    return bytes <= kKeptSolverScratchBytes ? fused : SolveSchedule::kStages;
}

// Strips per thread with more than one: twice as many strips as threads, so
// that a thread held back leaves the strip it holds and its block's other
// one waiting, not its whole share. One thread runs one strip: full rows.
constexpr int32_t kStripsPerThread = 2;

StripShape SolveStripShape(SolveSchedule schedule, int32_t threads, int32_t tileColumns) {
    assert(threads >= 1 && tileColumns >= 1);
    assert(schedule == SolveSchedule::kStrips || schedule == SolveSchedule::kRoundsInFlight);
    if (schedule == SolveSchedule::kRoundsInFlight) return {1, std::min(threads, kRounds)};
    assert(g_oneThreadStrips >= 1);
    return {std::min(tileColumns, threads == 1 ? g_oneThreadStrips : kStripsPerThread * threads), 1};
}

int64_t StripScratchFloats(SolveSchedule schedule, int32_t width, int32_t height, int32_t radius,
                           int32_t groupsPerSweep, int32_t threads) {
    if (schedule != SolveSchedule::kStrips && schedule != SolveSchedule::kRoundsInFlight) return 0;
    const TileGrid tiles = MakeTileGrid({0, 0, width, height}, ToneTileSide(radius));
    const StripShape shape = SolveStripShape(schedule, threads, tiles.columns);
    const int64_t kept = (shape.strips * shape.lanes + threads - 1) / threads;
    return kept * MakeStripScratchLayout(width, height, radius, groupsPerSweep, tiles, shape.strips).Floats();
}

void SolveInColumnStrips(const ToneStripSolve& solve, const IntRect& outputRect, const BoxBlurScratch& scratch) {
    const StripShape shape = SolveStripShape(solve.schedule, solve.threads, solve.tiles.columns);
    const int32_t n = shape.strips * shape.lanes;
    StripSignals signals(Counters(shape.strips), n);
    std::vector<ColumnStrip> strips;
    strips.reserve(static_cast<size_t>(n));
    for (int32_t k = 0; k < shape.strips; ++k)
        for (int32_t lane = 0; lane < shape.lanes; ++lane)
            strips.emplace_back(solve, scratch, signals, outputRect, k, shape.strips, lane, shape.lanes);
    LinkStrips(strips);
#pragma omp parallel num_threads(solve.threads) default(none) shared(strips, signals, scratch)
    RunStrips(strips, signals, scratch.Line(omp_get_thread_num()), omp_get_thread_num(), omp_get_num_threads());
}
