// Elimination and back substitution of BandSystem5.
//
// Rows are eliminated in pairs (j, j + 1), j even. Inside a pair the larger of
// the two entries of column j becomes the pivot (row exchange); the odd pivot
// of column j + 1 may trade places with column j + 2 (column exchange), which
// is undone on the solution at the end. Every row index is checked against n,
// so systems of odd size stay inside the band.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "geometry/band_system5.h"

void BandSystem5::SwapRows(int j) {
    assert(j + 1 < n_);
    const int last = std::min(j + 2, n_ - 1);
    for (int c = j; c <= last; ++c) {
        std::swap(Element(j, c), Element(j + 1, c));
    }
    std::swap(b_[j], b_[j + 1]);
    rowSwapped_[j] = 1;
}

void BandSystem5::SwapColumns(int c) {
    assert(c + 1 < n_);
    const int last = std::min(c + 2, n_ - 1);
    for (int r = c - 1; r <= last; ++r) {
        std::swap(Element(r, c), Element(r, c + 1));
    }
    columnSwapped_[c] = 1;
}

// Chooses between columns c and c + 1 for the pivot of row c, comparing the
// multipliers each choice would give to the rows below. False when both
// candidates are zero.
bool BandSystem5::PivotColumn(int c) {
    const double d = Element(c, c);
    const double e = Element(c, c + 1);
    if (d != 0.0 && e != 0.0) {
        double p = std::fabs(Element(c + 1, c));
        double q = std::fabs(Element(c + 1, c + 1));
        if (c + 2 < n_) {
            p = std::max(p, std::fabs(Element(c + 2, c)));
            q = std::max(q, std::fabs(Element(c + 2, c + 1)));
        }
        if (std::fabs(p / d) > std::fabs(q / e)) {
            SwapColumns(c);
        }
        return true;
    }
    if (e != 0.0) {
        SwapColumns(c);
        return true;
    }
    return d != 0.0;
}

// Clears column c below its pivot in rows c + 1 and c + 2 (those below n).
void BandSystem5::EliminateBelow(int c) {
    const double pivot = Element(c, c);
    const int last = std::min(c + 2, n_ - 1);
    for (int r = c + 1; r <= last; ++r) {
        const double below = Element(r, c);
        if (below != 0.0) {
            const double m = -below / pivot;
            Element(r, c + 1) += m * Element(c, c + 1);
            b_[r] += m * b_[c];
        }
    }
}

bool BandSystem5::EliminatePair(int j) {
    assert(j % 2 == 0 && j + 1 < n_);
    if (std::fabs(Element(j + 1, j)) > std::fabs(Element(j, j))) {
        SwapRows(j);
    }
    const double pivot = Element(j, j);
    if (pivot == 0.0) {
        return false;
    }
    const double below = Element(j + 1, j);
    if (below != 0.0) {
        const double m = -below / pivot;
        Element(j + 1, j + 1) += m * Element(j, j + 1);
        if (j + 2 < n_) {
            Element(j + 1, j + 2) += m * Element(j, j + 2);
        }
        b_[j + 1] += m * b_[j];
    }
    if (j + 2 == n_) {
        return true;
    }
    if (!PivotColumn(j + 1)) {
        return false;
    }
    EliminateBelow(j + 1);
    return true;
}

// Every diagonal is tested here, the last one included: elimination tests the
// pivots it uses, but the final row's pivot is only met now.
bool BandSystem5::BackSubstitute() {
    for (int r = n_ - 1; r >= 0; --r) {
        const double diagonal = Element(r, r);
        if (diagonal == 0.0) {
            return false;
        }
        b_[r] /= diagonal;
        if (!std::isfinite(b_[r])) {
            return false;
        }
        if (r >= 1) {
            b_[r - 1] -= Element(r - 1, r) * b_[r];
        }
        if (r >= 2) {
            b_[r - 2] -= Element(r - 2, r) * b_[r];
        }
    }
    return true;
}

void BandSystem5::UndoColumnSwaps() {
    for (int r = 1; r + 1 < n_; r += 2) {
        if (columnSwapped_[r]) {
            std::swap(b_[r], b_[r + 1]);
        }
    }
}

int BandSystem5::Solve() {
    std::fill(columnSwapped_.begin(), columnSwapped_.end(), 0);
    std::fill(rowSwapped_.begin(), rowSwapped_.end(), 0);
    for (int j = 0; j + 1 < n_; j += 2) {
        if (!EliminatePair(j)) {
            return 0;
        }
    }
    if (!BackSubstitute()) {
        return 0;
    }
    UndoColumnSwaps();
    return 1;
}
