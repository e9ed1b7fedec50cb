// A strip's share of the solve: its columns through every round, the row passes
// handed on band by band from the strip on its left to the one on its right.
#include "engine/tone_solver_strips.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "engine/box_blur_lines.h"
#include "engine/fill_float_rows.h"
#include "engine/tone_solver.h"
#include "engine/tone_solver_kernels.h"
#include "engine/tone_solver_regions.h"
#include "engine/tone_solver_rounds.h"

bool g_solveInStrips = false;

namespace {

// One thread's strip of a solve.
class ColumnStrip {
public:
    ColumnStrip(const ToneStripSolve& solve, const BoxBlurScratch& scratch, StripSignals& handed,
                StripSignals& passed, int32_t strip, int32_t strips)
        : s_(solve),
          scratch_(scratch),
          handed_(handed),
          passed_(passed),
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
        // The strips a column pass waits for: those to the right whose row
        // passes store into these columns (they start storing left of its end),
        // and the next one at least, which must have taken the states this
        // strip handed it in the row pass before this strip hands it new ones.
        lastWriter_ = std::min(k_ + 1, n_ - 1);
        while (lastWriter_ + 1 < n_ &&
               MakeRowStrip(width_, s_.radius, Edge(lastWriter_ + 1), Edge(lastWriter_ + 2)).outBegin < end_)
            ++lastWriter_;
        // The first column another strip stores into (they store from left to
        // right, the next one leftmost), or the strip's end.
        foreign_ = k_ + 1 < n_
                       ? std::clamp(MakeRowStrip(width_, s_.radius, end_, Edge(k_ + 2)).outBegin, begin_, end_)
                       : end_;
    }

    void Solve(const IntRect& outputRect) {
        for (int32_t unit = 0; unit < units_; ++unit) {
            ToFloatBlock(s_.p, Block(unit));
            Residual(0, unit);
        }
        EndRowPass();
        for (int round = 0; round < kRounds; ++round) {
            ColumnPass(s_.p.r);
            for (int32_t unit = 0; unit < units_; ++unit) {
                GradientBlock(s_.p, Block(unit), s_.stepFactor, CompensatesInRound(round));
                RowUnit(s_.p.r, s_.p.Ap, unit);
            }
            EndRowPass();
            ColumnPass(s_.p.Ap);
            // The tile rows in order, each stepped before the residual of its
            // bands is taken (tile rows span whole bands).
            int32_t row = 0;
            for (int32_t unit = 0; unit < units_; ++unit) {
                for (; row < s_.tiles.rows && row * s_.tiles.side / 8 < UnitEnd(unit); ++row)
                    StepTileRun(s_.p, s_.tiles, row, FirstTile(k_), FirstTile(k_ + 1));
                if (round + 1 < kRounds) Residual(round + 1, unit);
            }
            if (round + 1 < kRounds) EndRowPass();
        }
        const IntRect out{std::max(outputRect.left, s_.rect.left + begin_), outputRect.top,
                          std::min(outputRect.right, s_.rect.left + end_), outputRect.bottom};
        if (!IntRect::IsEmpty(out)) StoreHalftoneBlock(s_.p, out);
    }

private:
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
    // The states strip `strip` hands on after band `band` (and the bands after
    // it), in its thread's scratch.
    float* State(int32_t strip, int32_t band) const {
        return scratch_.Extra(strip) + band * RowStripStateFloats(s_.radius);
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
        RowUnit(s_.p.r, s_.p.r, unit);
    }

    // The strip's part of the row pass on a unit: its pixels loaded before
    // waiting, its steps once the strip on the left has handed its states over,
    // the states handed on, then its final pixels stored.
    void RowUnit(const float* src, float* dst, int32_t unit) {
        const int32_t band = UnitBand(unit), bands = UnitEnd(unit) - band;
        const ptrdiff_t at = BandStart(band);
        LoadRowStrip(src + at, s_.p.stride, width_, s_.radius, row_, bands, line_);
        if (k_ > 0) handed_.WaitFor(k_ - 1, passes_ * units_ + unit + 1);
        StepRowStrip(width_, s_.radius, scale_, row_, bands, k_ > 0 ? State(k_ - 1, band) : nullptr,
                     k_ + 1 < n_ ? State(k_, band) : nullptr, line_);
        handed_.Raise(k_);
        StoreRowStrip(line_, width_, s_.radius, row_, bands, dst + at, s_.p.stride);
    }
    void EndRowPass() {
        passed_.Raise(k_);
        ++passes_;
    }

    // The plane blurred down the strip's columns, in sweeps of up to
    // groupsPerSweep groups of 8: first the columns only this strip's row pass
    // stored into, then, once every strip storing into the rest has finished
    // the row pass before, the rest. The strips on the right finish their row
    // pass a little later than this one; meanwhile it sweeps its own columns,
    // so the wavefront's lag carries over from pass to pass instead of being
    // waited out at each.
    void ColumnPass(float* plane) {
        Sweeps(plane, begin_, foreign_);
        for (int32_t j = k_ + 1; j <= lastWriter_; ++j) passed_.WaitFor(j, passes_);
        Sweeps(plane, foreign_, end_);
    }
    void Sweeps(float* plane, int32_t from, int32_t to) {
        const int32_t groups = (to - from) / 8;
        for (int32_t g = 0; g < groups; g += s_.groupsPerSweep)
            BlurColumnGroups(plane + first_ + from + 8 * g, s_.p.stride, height_,
                             std::min(s_.groupsPerSweep, groups - g), s_.radius, scale_, line_);
    }

    const ToneStripSolve& s_;
    const BoxBlurScratch& scratch_;
    StripSignals& handed_;
    StripSignals& passed_;
    const int32_t k_, n_;
    const int32_t width_, height_, bands_, units_;
    const int64_t first_;
    const int32_t begin_, end_;  // columns from the rectangle's left
    const RowStrip row_;
    const float scale_;
    float* const line_;
    int32_t lastWriter_ = 0;
    int32_t foreign_ = 0;
    int32_t passes_ = 0;  // row passes this strip has finished
};

}  // namespace

// Not by default. On the one-line update's rectangle (2000 x 104, R = 8) the
// strips took 1.03 to 1.5 times as long as the stages with 6 or 8 threads in
// the same runs on a shared machine, and 0.9 to 1.45 times with 2 or 4
// (BM_SolveOneLineStripsVsStages): keeping its columns made no thread's
// kernels faster there (short pieces of rows stream no better than whole rows
// moving between cores), while a strip that the system holds back, or that
// runs slower, holds up the wavefront behind it, where the stages hand its
// units to the others. The full page keeps the stages too: its row passes have
// units enough for every thread.
bool SolvesInColumnStrips() { return g_solveInStrips; }

int64_t StripHandoverFloats(int32_t height, int32_t radius) {
    return int64_t{height / 8} * RowStripStateFloats(radius);
}

void SolveColumnStrip(const ToneStripSolve& solve, const IntRect& outputRect, const BoxBlurScratch& scratch,
                      StripSignals& handed, StripSignals& passed, int32_t thread, int32_t threads) {
    const int32_t strips = std::min(threads, solve.tiles.columns);
    if (thread >= strips) return;
    ColumnStrip(solve, scratch, handed, passed, thread, strips).Solve(outputRect);
}
