// Couplings between neighbouring cells and the phase relaxation over them.
#include <cmath>

#include "effects/streamline_cells.h"

namespace {

struct Complex {
    double re, im;
};
// Helpers for the unit phasors and rotations that the couplings and relaxation work with.
Complex Mul(Complex a, Complex b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Complex Conj(Complex a) { return {a.re, -a.im}; }
Complex Polar(double angle) { return {std::cos(angle), std::sin(angle)}; }

// anti conj(flip z) + aligned shift z, the shift conjugated when the coupling
// is read from the far side.
void AddTerm(double anti, Complex flip, double aligned, Complex shift, Complex z, Complex& sum) {
    // Adds anti·conj(flip·z) + aligned·shift·z into sum, with z the neighbour's phasor.
    const Complex f = Conj(Mul(flip, z));
    const Complex a = Mul(shift, z);
    sum.re += anti * f.re + aligned * a.re;
    sum.im += anti * f.im + aligned * a.im;
}

Complex Phasor(const StreamlineCell& c) { return {c.re, c.im}; }

}  // namespace

double StreamlineGridCells(double width, double height, double interval) {
    // Example: width 100 and interval 10 give ceil(11.5) = 12 columns. An interval of 0 makes the
    // count infinite, which returns HUGE_VAL, so any comparison with the cell limit fails.
    const double columns = std::ceil(width / interval + 1.5), rows = std::ceil(height / interval + 1.5);
    if (!std::isfinite(columns) || !std::isfinite(rows) || columns < 2 || rows < 2) return HUGE_VAL;
    return columns * rows;
}

bool MakeStreamlineGrid(double left, double bottom, double width, double height, double interval,
                        StreamlineGrid& grid) {
    // The negated <= also rejects a NaN count.
    if (!(StreamlineGridCells(width, height, interval) <= static_cast<double>(kMaxStreamlineCells))) return false;
    const double columns = std::ceil(width / interval + 1.5), rows = std::ceil(height / interval + 1.5);
    grid.h = static_cast<int32_t>(columns);
    grid.l = static_cast<int32_t>(rows);
    grid.interval = interval;
    // Centres the grid on the bounds. With width 100, interval 10 and h = 12, the span is 110, so
    // the first column sits 5 points left of left.
    grid.u = left + (width - (grid.h - 1) * interval) / 2;
    grid.v = bottom + (height - (grid.l - 1) * interval) / 2;
    // 8·(h - 1) + 1 fine pixels across; for example, h = 12 gives 89.
    grid.m = 8 * grid.h - 7;
    grid.o = 8 * grid.l - 7;
    return true;
}

void ComputeCellCoupling(StreamlineCell* cells, int32_t h, int32_t l, int32_t s, int32_t threads) {
    // Each cell writes only its own couplings: rows side by side.
    const int32_t rows = (l + s - 1) / s;
    const bool parallel = threads > 1 && int64_t{rows} * ((h + s - 1) / s) >= kParallelRelaxCells;
#pragma omp parallel for num_threads(threads) schedule(static) if (parallel)
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t i = row * s;
        for (int32_t j = 0; j < h; j += s) {
            StreamlineCell& c = cells[int64_t{i} * h + j];
            // Each coupling is stored in the left or lower cell of its pair. The last level column
            // gets no X coupling and the last level row no Y coupling.
            if (j + s < h) {
                const StreamlineCell& r = cells[int64_t{i} * h + j + s];
                const double sx = c.kx + r.kx, sy = c.ky + r.ky, dx = c.kx - r.kx, dy = c.ky - r.ky;
                // Anti decays with |k_c + k_n| and aligned with |k_c − k_n|, both scaled by s²/8.
                // Equal wavevectors give aligned = 1.
                c.antiX = std::exp(-(s * s * (sx * sx + sy * sy)) / 8);
                c.alignedX = std::exp(-(s * s * (dx * dx + dy * dy)) / 8);
                const Complex flip = Polar(dx * s / 2), shift = Polar(sx * s / 2);
                c.flipXRe = flip.re, c.flipXIm = flip.im, c.shiftXRe = shift.re, c.shiftXIm = shift.im;
            }
            if (i + s < l) {
                const StreamlineCell& u = cells[int64_t{i + s} * h + j];
                const double sx = c.kx + u.kx, sy = c.ky + u.ky, dx = c.kx - u.kx, dy = c.ky - u.ky;
                c.antiY = std::exp(-(s * s * (sx * sx + sy * sy)) / 8);
                c.alignedY = std::exp(-(s * s * (dx * dx + dy * dy)) / 8);
                const Complex flip = Polar(dy * s / 2), shift = Polar(sy * s / 2);
                c.flipYRe = flip.re, c.flipYIm = flip.im, c.shiftYRe = shift.re, c.shiftYIm = shift.im;
            }
        }
    }
}

void NeighbourSum(const StreamlineCell* cells, int64_t q, int32_t h, int32_t s, uint32_t flags, double& re,
                  double& im) {
    Complex sum{0, 0};
    const StreamlineCell& c = cells[q];
    // Left and below read the neighbour's stored coupling unchanged. Right and above read this
    // cell's own coupling with the shift's imaginary part negated.
    if (flags & kLeftNeighbour) {
        const StreamlineCell& n = cells[q - s];
        AddTerm(n.antiX, {n.flipXRe, n.flipXIm}, n.alignedX, {n.shiftXRe, n.shiftXIm}, Phasor(n), sum);
    }
    if (flags & kRightNeighbour) {
        const StreamlineCell& n = cells[q + s];
        AddTerm(c.antiX, {c.flipXRe, c.flipXIm}, c.alignedX, {c.shiftXRe, -c.shiftXIm}, Phasor(n), sum);
    }
    if (flags & kBelowNeighbour) {
        const StreamlineCell& n = cells[q - int64_t{s} * h];
        AddTerm(n.antiY, {n.flipYRe, n.flipYIm}, n.alignedY, {n.shiftYRe, n.shiftYIm}, Phasor(n), sum);
    }
    if (flags & kAboveNeighbour) {
        const StreamlineCell& n = cells[q + int64_t{s} * h];
        AddTerm(c.antiY, {c.flipYRe, c.flipYIm}, c.alignedY, {c.shiftYRe, -c.shiftYIm}, Phasor(n), sum);
    }
    re = sum.re;
    im = sum.im;
}

double UpdateCellFromNeighbours(StreamlineCell* cells, int64_t q, int32_t h, int32_t s, uint32_t flags) {
    double re = 0, im = 0;
    NeighbourSum(cells, q, h, s, flags, re, im);
    // Answers the sum's length, but normalises the phasor only when that length is positive and
    // finite. Otherwise the cell keeps its phasor.
    const double length = std::hypot(re, im);
    if (length > 0 && std::isfinite(length)) {
        cells[q].re = re / length;
        cells[q].im = im / length;
    }
    return length;
}

namespace {

// Relaxes cell (j, i) of the pass unless it is pinned: answers |S|^2, what the
// pass's total adds, or -1 for a pinned cell.
double RelaxPassCell(StreamlineCell* cells, int32_t h, int32_t l, int32_t s, int32_t i, int32_t j) {
    const int64_t q = int64_t{i} * h + j;
    StreamlineCell& c = cells[q];
    // Pinned cells keep their phase and are left out of the pass total.
    if (c.pinned) return -1;
    uint32_t flags = 0;
    // Level columns are 0 or multiples of s, so j >= 1 means a left neighbour exists at j - s.
    if (j >= 1) flags |= kLeftNeighbour;
    if (j + s < h) flags |= kRightNeighbour;
    if (i > 0) flags |= kBelowNeighbour;
    if (i + s < l) flags |= kAboveNeighbour;
    double re = 0, im = 0;
    NeighbourSum(cells, q, h, s, flags, re, im);
    // The cell's bias is added to the neighbour sum before normalising.
    re += c.biasRe;
    im += c.biasIm;
    const double length2 = re * re + im * im;
    // A cell without neighbours (or whose terms cancel) keeps its phasor
    // rather than dividing by 0.
    if (length2 > 0 && std::isfinite(length2)) {
        const double length = std::sqrt(length2);
        c.re = re / length;
        c.im = im / length;
    }
    return length2;
}

// A checkerboard over level cells. For s = 2, pass 0 starts row 0 at column 0 and row 2 at column
// 2, stepping 4 each time, and the next pass takes the other colour.
int32_t FirstOfPass(int32_t pass, int32_t i, int32_t s) { return ((pass + i / s) & 1) ? s : 0; }

}  // namespace

int32_t RelaxPhaseField(StreamlineCell* cells, int32_t h, int32_t l, int32_t s) {
    // The single-threaded form, with no scratch buffer.
    return RelaxPhaseField(cells, h, l, s, 1, nullptr);
}

int32_t RelaxPhaseField(StreamlineCell* cells, int32_t h, int32_t l, int32_t s, int32_t threads, double* sums) {
    // The cells of a pass read only cells of the other colour: rows side by
    // side, each cell's |S|^2 kept and added into the total in the order one
    // thread would add them.
    const int32_t rows = (l + s - 1) / s;
    // The parallel path needs sums, with one double per cell indexed like cells, to keep the
    // totals in the same order as the serial path.
    const bool parallel = threads > 1 && sums && int64_t{rows} * ((h + s - 1) / s) >= kParallelRelaxCells;
    double previous = 1.0;
    int32_t steps = 0;
    // At most 40 passes, that is 20 of each colour.
    for (int32_t pass = 0; pass < 40; ++pass) {
        double total = 0;
        if (parallel) {
#pragma omp parallel for num_threads(threads) schedule(static)
            for (int32_t r = 0; r < rows; ++r) {
                const int32_t i = r * s;
                for (int32_t j = FirstOfPass(pass, i, s); j < h; j += 2 * s)
                    sums[int64_t{i} * h + j] = RelaxPassCell(cells, h, l, s, i, j);
            }
            for (int32_t i = 0; i < l; i += s)
                for (int32_t j = FirstOfPass(pass, i, s); j < h; j += 2 * s) {
                    const double length2 = sums[int64_t{i} * h + j];
                    if (!(length2 < 0)) total += length2;
                }
        } else {
            for (int32_t i = 0; i < l; i += s)
                for (int32_t j = FirstOfPass(pass, i, s); j < h; j += 2 * s) {
                    const double length2 = RelaxPassCell(cells, h, l, s, i, j);
                    if (!(length2 < 0)) total += length2;
                }
        }
        // Answers s times the passes run; for example, s = 4 with no early stop gives 160.
        steps += s;
        if ((pass & 1) == 0) {
            // Checked after each even pass against the last even pass. The loop stops when the
            // total grows by less than 0.1 %, or falls. For example, a previous total of 100 and a
            // new one of 100.05 give 0.0005, which is settled. A first total of 0 against the
            // initial 1.0 also stops.
            const bool settled = previous > 0 ? (total - previous) / previous < 0.001 : total <= 0;
            if (settled) break;
            previous = total;
        }
    }
    return steps;
}

void ProlongPhaseField(StreamlineCell* cells, int32_t h, int32_t l, int32_t s, int32_t threads) {
    // Fills the cells halfway between level-s cells from neighbours at distance b. With s = 1, b
    // is 0 and nothing is done.
    const int32_t b = s / 2;
    if (b < 1) return;
    auto update = [&](int32_t j, int32_t i, uint32_t flags) {
        const int64_t q = int64_t{i} * h + j;
        if (!cells[q].pinned) UpdateCellFromNeighbours(cells, q, h, b, flags);
    };
    // Each of the three sets of cells reads only cells outside it: its rows
    // side by side.
    const int32_t rows = (l + s - 1) / s;
    const bool parallel = threads > 1 && int64_t{rows} * ((h + s - 1) / s) >= kParallelRelaxCells;
#pragma omp parallel num_threads(threads) if (parallel)
    {
#pragma omp for schedule(static)
        // First, the midpoints along level rows, from their left and right level cells.
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t j = b; j < h; j += s) update(j, r * s, kLeftNeighbour | (j + b < h ? kRightNeighbour : 0u));
#pragma omp for schedule(static)
        // Then the midpoints along level columns, from below and above.
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t i = r * s + b;
            if (i >= l) continue;
            for (int32_t j = 0; j < h; j += s) update(j, i, kBelowNeighbour | (i + b < l ? kAboveNeighbour : 0u));
        }
#pragma omp for schedule(static)
        // Last, the centres. Their four neighbours are cells that the first two loops just set, so
        // this loop must come after them; the barriers between the omp for loops ensure that
        // order.
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t i = r * s + b;
            if (i >= l) continue;
            for (int32_t j = b; j < h; j += s)
                update(j, i,
                       kLeftNeighbour | kBelowNeighbour | (j + b < h ? kRightNeighbour : 0u) |
                           (i + b < l ? kAboveNeighbour : 0u));
        }
    }
}
