// The solve in strips of columns, one per thread: a schedule for wide, short
// rectangles (an incremental update's rows across the page), whose few bands of
// rows beside their columns make the stages move nearly all of every plane from
// core to core at each of a round's four stages. Solves take it only when asked
// (SolvesInColumnStrips): measured here, it did not pay.
//
// In strips, a thread keeps its own columns through the whole solve: the column
// passes, the per-pixel kernels and the tile step work on its strip alone
// (strip edges are tile edges). The row passes run as a wavefront: a strip
// blurs band b once the strip to its left has blurred band b, resuming the
// running sums from the state that strip handed over (engine/box_blur_lines.h,
// RowStrip; two bands at a time, their sums side by side), so every pixel sees
// the same additions in the same order as in one sweep and the result keeps its
// bits. A strip's row pass stores a few columns into the strip to its left; a
// strip starts a column pass once every strip that stores into its columns has
// finished the row pass before. Threads meet point to point, never all at once.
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

// Whether solves run in strips (see the rule in the source): only when
// g_solveInStrips is set, which tests and benchmarks do.
bool SolvesInColumnStrips();
extern bool g_solveInStrips;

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
