// The solve in strips of columns, each round in one sweep down a strip's rows.
// The stages read and write each plane in four passes over the whole rectangle
// per round (r down the columns, the gradient along the rows into Ap, Ap down
// the columns, the tile step with the next residual along the rows); here a
// strip walks down its rows once per round, the passes following each other a
// few bands apart, so that the rows a pass reads were written moments before
// and are still in a core's cache. Solves take it where it was measured to win
// (SolvesInColumnStrips, with its figures).
//
// A strip keeps its columns through the whole solve: the column passes, the
// per-pixel kernels and the tile step work on its strip alone (strip edges are
// tile edges). The column passes resume by rows (ColumnSweep,
// engine/box_blur_lines.h), each sweep's ring and sums kept in the strip's
// scratch from one piece to the next. The row passes run as a wavefront: a
// strip blurs a pair of bands once the strip to its left has blurred it,
// resuming the running sums from the state that strip handed over (RowStrip),
// so every pixel sees the same additions in the same order as in one sweep and
// the result keeps its bits. A strip's row pass stores a few columns into the
// strip to its left, whose column pass takes those rows once they are stored.
//
// No thread owns a strip: a strip is a sequence of pieces (a unit of bands of
// one pass), each ready once the pieces of its neighbours that it reads are
// done, and any free thread takes any strip whose next piece is ready and runs
// it until it has to wait (engine/strip_signals.h). A thread the system holds
// back then delays only the strip it holds, not every strip behind it.
//
// With rounds in flight, one strip of full rows is swept by as many rounds at
// once as there are threads, each round's sweep with its own column sweeps: the
// sweep of round n + 1 takes r's rows down the columns once round n has blurred
// their residual along the rows, by when round n is done with every row above
// them (its tile steps, Ap's column pass and its read-back), so that round
// n + 1 reads rows the round before wrote moments earlier, from the shared
// cache. The planes then cross memory about once per as many rounds as
// threads instead of four times a round.
#pragma once

#include <cstdint>

#include "engine/box_blur.h"
#include "engine/tone_solver_planes.h"
#include "engine/tone_solver_tile_step.h"
#include "geometry/rect.h"

enum class SolveSchedule { kByRule, kStrips, kRoundsInFlight, kStages };

struct ToneStripSolve {
    TonePlanes p;
    IntRect rect;  // the solver rectangle
    int32_t radius;
    float stepFactor;
    int32_t groupsPerSweep;  // of the column pass, as the scratch was sized for
    TileGrid tiles;
    int32_t threads;  // the region's threads, as the scratch was taken for
    SolveSchedule schedule;  // kStrips or kRoundsInFlight
};

// The schedule of a solve with `threads` threads over a width x height
// rectangle at `radius` (see the rule and its figures in the source): the
// stages, strips of columns, or rounds in flight, whose scratch beyond the
// stages' must stay within what a kept scratch may hold; unless
// g_solveSchedule, which tests and benchmarks set, asks for one schedule.
SolveSchedule ChooseSolveSchedule(int32_t threads, int32_t width, int32_t height, int32_t radius,
                                  int32_t groupsPerSweep);
extern SolveSchedule g_solveSchedule;

// The strips a solve in `schedule` cuts a tile grid of `tileColumns` columns
// into, and the rounds each strip has in flight at once. One thread in kStrips
// takes g_oneThreadStrips strips (1, full rows, unless a test or benchmark
// asks for more: it then runs them as a wavefront, each strip until it waits).
struct StripShape {
    int32_t strips;
    int32_t lanes;
};
StripShape SolveStripShape(SolveSchedule schedule, int32_t threads, int32_t tileColumns);
extern int32_t g_oneThreadStrips;

// Floats each thread's scratch holds beyond the blur's (BoxBlurScratch::Extra)
// for a solve in `schedule` (none for the stages): those of the strips it keeps
// (strip j, or the sweep of rounds in flight j, in thread j mod threads'
// block), each the row passes' states it hands to the strip on its right, per
// band, and its column passes' sweeps.
int64_t StripScratchFloats(SolveSchedule schedule, int32_t width, int32_t height, int32_t radius,
                           int32_t groupsPerSweep, int32_t threads);

// The solve in strips (or with rounds in flight) on `solve.threads` threads,
// the solved levels stored over the output rectangle as the last round steps
// their tile rows.
void SolveInColumnStrips(const ToneStripSolve& solve, const IntRect& outputRect, const BoxBlurScratch& scratch);
