// Smooth filling of the open cells of a float grid from its fixed cells: the
// discrete Laplace equation solved by red-black over-relaxation, started from a
// coarse-to-fine pyramid.
//
// Grids are row-major, w cells wide and h high (cell (x, y) is element y w + x).
// A mask byte of 0 marks a fixed cell, never written; any other value an open cell.
#pragma once

#include <cstdint>

enum class MaskedGridResult {
    kFilled,
    // A negative size or sweep count, or a missing array for a non-empty grid;
    // nothing was changed.
    kBadArguments,
    // A fixed cell holds an infinity or NaN; nothing was changed.
    kNonFiniteFixedValue,
};

// Fills the open cells in place. Their previous contents are only a starting
// guess; one that is not finite starts from 0. Grids of any size are accepted: at
// a level with an odd width or height, the coarse cells of the last column or row
// cover only the fine cells that exist.
MaskedGridResult FillMaskedGrid(int32_t w, int32_t h, float* values, const uint8_t* mask);

// Fills `count` grids (at most kMaxMaskedGrids) over the same mask, each as
// FillMaskedGrid fills it alone, with up to `threads` threads: every sweep
// relaxes the cells of one colour, which read only cells of the other, so the
// values do not depend on the threads. results[i] is grid i's result.
inline constexpr int32_t kMaxMaskedGrids = 4;
// Levels of a grid from this many cells run their sweeps in rows side by side
// (every sweep ends in a barrier, which on a busy machine waits for the
// thread the system held back longest: only sweeps of milliseconds gain).
inline constexpr int64_t kParallelMaskedGridCells = int64_t{1} << 21;
void FillMaskedGrids(int32_t w, int32_t h, float* const* values, int32_t count, const uint8_t* mask,
                     int32_t threads, MaskedGridResult* results);

// Runs the given number of red-black over-relaxation sweeps over the open cells:
// each becomes v + 1.5 (m - v), m the mean of the neighbours it has among left,
// right, above and below. An open cell that is not finite starts from 0.
MaskedGridResult RelaxMaskedGrid(int32_t w, int32_t h, float* values, const uint8_t* mask, int32_t sweeps);
