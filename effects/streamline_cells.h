// The phase grid of a streamline art: one local plane wave per cell, cells one
// line interval apart, whose crests run along the direction field and whose
// phases are made to agree between neighbours by a coarse-to-fine relaxation.
//
// Cell (j, i), j = 0 .. h-1, i = 0 .. l-1, is element i h + j; cell
// coordinates are document points less the grid origin, divided by the
// interval. Everything here is pure arithmetic on the cell array.
#pragma once

#include <cstdint>

#include "geometry/matrix.h"
#include "geometry/vec2.h"

struct StreamlineCell {
    double kx, ky;          // wave vector: 2 pi times the unit normal of the local line direction
    double re, im;          // unit phasor of the cell's phase
    double antiX, antiY;    // weight of the flipped coupling to the right and to the upper neighbour
    double alignedX, alignedY;  // weight of the aligned coupling, right and upper
    double flipXRe, flipXIm, flipYRe, flipYIm;      // transport phasors of the flipped coupling
    double shiftXRe, shiftXIm, shiftYRe, shiftYIm;  // transport phasors of the aligned coupling
    double biasRe, biasIm;  // added to the neighbour sum in the relaxation (0 here)
    int32_t pinned;         // 1: a fixed guide set the phase; never changed afterwards
};

inline constexpr double kStreamlinePi = 3.141592653589793;

// The wave vector of a unit line direction d: 2 pi (d.y, -d.x).
inline Vec2 WaveVectorOf(const Vec2& d) { return Vec2{2 * kStreamlinePi * d.y, -2 * kStreamlinePi * d.x}; }

// The phase grid's geometry for guide bounds W x H and interval I (points):
// h = ceil(W / I + 1.5), l = ceil(H / I + 1.5), centred on the bounds; the
// fine grid of the stripe image has 8 pixels per cell.
struct StreamlineGrid {
    int32_t h = 0, l = 0;   // columns, rows of cells
    double u = 0, v = 0;    // document point of cell (0, 0)
    double interval = 1;    // I
    int32_t m = 0, o = 0;   // fine columns 8h - 7, fine rows 8l - 7

    int64_t Cells() const { return int64_t{h} * l; }
    int64_t FinePixels() const { return int64_t{m} * o; }
    // Document point to cell coordinates, and back.
    Matrix ToCell() const { return Matrix{1 / interval, 0, 0, 1 / interval, -u / interval, -v / interval}; }
    Matrix ToDocument() const { return Matrix{interval, 0, 0, interval, u, v}; }
};

// Grids beyond this many cells are refused: the stripe image alone would take
// gigabytes.
inline constexpr int64_t kMaxStreamlineCells = int64_t{1} << 21;

// The cells of the grid for W x H at the interval, as a double: infinite when
// the grid is not finite or has fewer than two columns or rows.
double StreamlineGridCells(double width, double height, double interval);
// False when the grid is not finite or holds more than kMaxStreamlineCells.
bool MakeStreamlineGrid(double left, double bottom, double width, double height, double interval,
                        StreamlineGrid& grid);

// Grids of this many cells at spacing s or more relax, couple and prolong in
// rows side by side (up to the threads the callers pass); below, a pass is
// not worth waking a team.
inline constexpr int64_t kParallelRelaxCells = int64_t{1} << 17;

// The couplings of the cells at multiples of s with their right and upper
// neighbours at distance s.
void ComputeCellCoupling(StreamlineCell* cells, int32_t h, int32_t l, int32_t s, int32_t threads = 1);

// Which neighbours UpdateCellFromNeighbours adds.
enum NeighbourFlags : uint32_t { kLeftNeighbour = 1, kRightNeighbour = 2, kBelowNeighbour = 4, kAboveNeighbour = 8 };

// The sum of the flagged neighbours' terms at distance s (bias not added).
void NeighbourSum(const StreamlineCell* cells, int64_t q, int32_t h, int32_t s, uint32_t flags, double& re,
                  double& im);
// Sets cell q's phasor to its neighbour sum divided by its length, unless that
// length is 0 (the cell then keeps its phasor). Answers the length.
double UpdateCellFromNeighbours(StreamlineCell* cells, int64_t q, int32_t h, int32_t s, uint32_t flags);

// Up to 40 checkerboard passes over the cells at spacing s, ending early once
// the summed squared neighbour sums grow by less than 0.1 % over two passes.
// A cell whose sum is 0 keeps its phasor. Answers the passes run times s.
int32_t RelaxPhaseField(StreamlineCell* cells, int32_t h, int32_t l, int32_t s);
// The same with up to `threads` threads on grids of kParallelRelaxCells
// cells at spacing s or more, with sums, a double a cell, as scratch; the
// phases and the passes run do not depend on the threads.
int32_t RelaxPhaseField(StreamlineCell* cells, int32_t h, int32_t l, int32_t s, int32_t threads, double* sums);

// Carries the phases of the cells at multiples of s to the cells between them
// at spacing s / 2, with the couplings stored for step s.
void ProlongPhaseField(StreamlineCell* cells, int32_t h, int32_t l, int32_t s, int32_t threads = 1);
