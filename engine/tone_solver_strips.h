// The solve in strips of columns, one per thread, each round in one sweep down
// a strip's rows. The stages read and write each plane in four passes over the
// whole rectangle per round (r down the columns, the gradient along the rows
// into Ap, Ap down the columns, the tile step with the next residual along the
// rows); here a strip walks down its rows once per round, the passes following
// each other a few bands apart, so that the rows a pass reads were written
// moments before and are still in the core's cache. Solves take it where it was
// measured to win (SolvesInColumnStrips): one thread on a large rectangle.
//
// A thread keeps its own columns through the whole solve: the column passes,
// the per-pixel kernels and the tile step work on its strip alone (strip edges
// are tile edges). The column passes resume by rows (ColumnSweep,
// engine/box_blur_lines.h), each sweep's ring and sums kept in the thread's
// scratch from one piece to the next. The row passes run as a wavefront: a
// strip blurs a pair of bands once the strip to its left has blurred it,
// resuming the running sums from the state that strip handed over (RowStrip),
// so every pixel sees the same additions in the same order as in one sweep and
// the result keeps its bits. A strip's row pass stores a few columns into the
// strip to its left, whose column pass takes those rows once they are stored.
// Threads meet point to point on per-band counters, never all at once.
#pragma once

#include <cstdint>

#include "engine/box_blur.h"
#include "engine/strip_signals.h"
#include "engine/tone_solver_planes.h"
#include "engine/tone_solver_tile_step.h"
#include "geometry/rect.h"

struct ToneStripSolve {
    TonePlanes p;
    IntRect rect;  // the solver rectangle
    int32_t radius;
    float stepFactor;
    int32_t groupsPerSweep;  // of the column pass, as the scratch was sized for
    TileGrid tiles;
};

// Whether a solve with `threads` threads over a rectangle of `pixels` runs in
// strips, which take `stripScratchBytes` beyond the stages' scratch (see the
// rule and its figures in the source), unless g_solveSchedule, which tests and
// benchmarks set, asks for one schedule.
bool SolvesInColumnStrips(int32_t threads, int64_t pixels, uint64_t stripScratchBytes);
enum class SolveSchedule { kByRule, kStrips, kStages };
extern SolveSchedule g_solveSchedule;

// Floats each thread's scratch holds beyond the blur's (BoxBlurScratch::Extra):
// the row passes' states it hands to the strip on its right, per band, and its
// column passes' sweeps.
int64_t StripScratchFloats(int32_t width, int32_t height, int32_t radius, int32_t groupsPerSweep);

// Counters a region of `threads` threads meets through.
int32_t StripSignalCount(int32_t threads);

// Thread `thread` of the region's `threads` solves its strip; threads beyond
// the strip count (one per tile column at most) return at once. `signals` holds
// StripSignalCount(threads) counters, at zero.
void SolveColumnStrip(const ToneStripSolve& solve, const IntRect& outputRect, const BoxBlurScratch& scratch,
                      StripSignals& signals, int32_t thread, int32_t threads);
