// Elimination of the 6 x 6 Sylvester matrix of A's two coordinate equations,
// each taken times u^2, u and 1: what is left in rows 4 and 5, columns 4 and 5,
// is a linear equation in u.
#include <cmath>
#include <utility>

#include "geometry/bezier_intersection.h"

namespace {

constexpr int kSize = 6;
constexpr int kPivots = 4;

double& At(double* m, int row, int col) { return m[row * kSize + col]; }

struct Pivot {
    int row;
    int col;
};

// Among columns i .. 3, the one whose largest magnitude in rows i .. 5 is the
// greatest share of the column's sum there; false when every such column is 0.
bool ChoosePivot(double* m, int i, Pivot& pivot) {
    double best = -1.0;
    for (int g = i; g < kPivots; ++g) {
        double largest = 0.0;
        double sum = 0.0;
        int row = i;
        for (int r = i; r < kSize; ++r) {
            const double v = std::fabs(At(m, r, g));
            sum += v;
            if (v > largest) {
                largest = v;
                row = r;
            }
        }
        if (sum == 0.0) continue;
        const double ratio = largest / sum;
        if (ratio > best) {
            best = ratio;
            pivot = {row, g};
        }
    }
    return best >= 0.0;
}

}  // namespace

void EliminateSylvester(double* m) {
    int i = 0;
    for (; i < kPivots; ++i) {
        Pivot pivot{};
        if (!ChoosePivot(m, i, pivot)) break;
        for (int r = i; r < kSize; ++r) std::swap(At(m, r, i), At(m, r, pivot.col));
        for (int c = i; c < kSize; ++c) std::swap(At(m, i, c), At(m, pivot.row, c));
        for (int r = i + 1; r < kSize; ++r) {
            const double entry = At(m, r, i);
            if (entry == 0.0) continue;
            const double factor = entry / At(m, i, i);
            At(m, r, i) = 0.0;
            for (int c = i + 1; c < kSize; ++c) At(m, r, c) -= factor * At(m, i, c);
        }
    }
    // Every row from i on now reads a u + b = 0. After four pivots these are rows
    // 4 and 5; a straight or quadratic A has fewer pivots, and the equation may
    // then sit in an earlier row (a horizontal line has nothing left in rows 4
    // and 5). The row with the largest a goes to row 4.
    int best = 4;
    for (int r = i; r < kSize; ++r) {
        if (std::fabs(At(m, r, 4)) > std::fabs(At(m, best, 4))) best = r;
    }
    if (best != 4) {
        std::swap(At(m, 4, 4), At(m, best, 4));
        std::swap(At(m, 4, 5), At(m, best, 5));
    }
}
