// How the staged solve (engine/tone_solver.cpp) deals its rows out to its
// threads, and how many threads it takes. A round's row work comes in two
// stages: the gradient with its row pass, in runs of kRowBandsAtOnce bands; and
// the tile step with the next residual and its row pass, a tile row at a time.
// On a rectangle of a few runs (an incremental update's rows) the team waits at
// each stage for its longest unit: with an odd band count the odd band joins
// the last run, and the last tile row takes the rows left over, so one thread
// works three bands while the others wait after two. Where the team has a
// thread for every run with the odd band a run of its own, the solve takes the
// step apart: the tile step in pieces of a tile row's columns, each about two
// bands' work, and the next residual's row pass a stage of its own in the same
// runs as the gradient's. Every tile and band is computed the same way in
// either form, so the result does not change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/tone_solver_tile_step.h"

// Tiles [first, last) of tile row `row`.
struct StepPiece {
    int32_t row;
    int32_t first;
    int32_t last;
};

// How a staged solve with a given team cuts its rows into units.
struct StagedRows {
    int32_t bands;      // of 8 rows
    int32_t runs;       // units of the row passes
    bool stepApart;     // the step in `pieces`, the next residual's row pass a stage of its own
    std::vector<StepPiece> pieces;

    // Bands [RunBand(run), RunEnd(run)) of run `run`.
    int32_t RunBand(int32_t run) const;
    int32_t RunEnd(int32_t run) const;
};

// The rows of a solve over `tiles` (whose rectangle's height is a multiple of
// 8) with `threads` threads, unless g_stepSchedule, which tests and benchmarks
// set, asks for one form: kFused with the team the pixels alone pay for (as
// before the rule), kApart with the rule's team.
StagedRows MakeStagedRows(const TileGrid& tiles, int32_t threads);
enum class StepSchedule { kByRule, kFused, kApart };
extern StepSchedule g_stepSchedule;

// The team of a staged solve over a width x height rectangle (the rule and
// its figures in the source).
int32_t StagedSolveThreads(int32_t width, int32_t height);
