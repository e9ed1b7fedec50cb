// Newton's method for the curvature parameters of a spiro run.
//
// Unknowns are the free parameters in segment order (segment 0: column 0;
// segment j > 0: columns 2j - 1 and, for inner segments, 2j). Each interior
// knot i gives two equations: row 2i - 2 is the tangent angle jump and row
// 2i - 1 the curvature jump between segments i - 1 and i.
#include <cassert>
#include <cmath>
#include <numbers>

#include "geometry/band_system5.h"
#include "geometry/spiro_solve.h"

namespace {

constexpr int kMaxPasses = 11;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFourPi = 4 * std::numbers::pi;

// An angle reduced to -pi .. pi.
double ReduceAngle(double angle) {
    return kTwoPi * (angle / kTwoPi - std::floor(angle / kTwoPi + 0.5));
}

// A segment's turning reduced to -2 pi .. 2 pi.
double ReduceBend(double k0) {
    return kFourPi * (k0 / kFourPi - std::floor(k0 / kFourPi + 0.5));
}

int FirstColumn(int segment) {
    return segment == 0 ? 0 : 2 * segment - 1;
}

// Writes the jumps at the interior knots into the right-hand side and their
// derivatives into the matrix.
void FillNewtonSystem(const SpiroKnot* knots, int segmentCount, LinearSystem& system) {
    system.Clear();
    for (int j = 0; j < segmentCount; ++j) {
        const SpiroKnot& knot = knots[j];
        SpiroEnds ends;
        SpiroEnds derivatives[2];
        SpiroEndJacobian(knot, &ends, derivatives, knot.freeParams);
        const int column = FirstColumn(j);
        if (j < segmentCount - 1) {
            system.Rhs(2 * j) -= ends.endAngle;
            system.Rhs(2 * j + 1) -= ends.endCurvature;
            for (int u = 0; u < knot.freeParams; ++u) {
                system.At(2 * j, column + u) = -derivatives[u].endAngle;
                system.At(2 * j + 1, column + u) = -derivatives[u].endCurvature;
            }
        }
        if (j > 0) {
            system.Rhs(2 * j - 2) = ReduceAngle(ends.startAngle + system.Rhs(2 * j - 2));
            system.Rhs(2 * j - 1) += ends.startCurvature;
            for (int u = 0; u < knot.freeParams; ++u) {
                system.At(2 * j - 2, column + u) = derivatives[u].startAngle;
                system.At(2 * j - 1, column + u) = derivatives[u].startCurvature;
            }
        }
    }
}

double ResidualNorm(LinearSystem& system, int variableCount) {
    double norm = 0.0;
    for (int r = 0; r < variableCount; ++r) {
        norm += system.Rhs(r) * system.Rhs(r);
    }
    return norm;
}

void SaveParams(SpiroKnot* knots, int segmentCount) {
    for (int j = 0; j < segmentCount; ++j) {
        knots[j].savedK0 = knots[j].k0;
        knots[j].savedK1 = knots[j].k1;
    }
}

void RestoreParams(SpiroKnot* knots, int segmentCount) {
    for (int j = 0; j < segmentCount; ++j) {
        if (knots[j].freeParams >= 1) {
            knots[j].k0 = knots[j].savedK0;
        }
        if (knots[j].freeParams >= 2) {
            knots[j].k1 = knots[j].savedK1;
        }
    }
}

void HalveTowardSaved(SpiroKnot* knots, int segmentCount) {
    for (int j = 0; j < segmentCount; ++j) {
        SpiroKnot& knot = knots[j];
        if (knot.freeParams >= 1) {
            knot.k0 = knot.savedK0 + (knot.k0 - knot.savedK0) / 2;
        }
        if (knot.freeParams >= 2) {
            knot.k1 = knot.savedK1 + (knot.k1 - knot.savedK1) / 2;
        }
    }
}

// Subtracts the solution from the free parameters and reduces each turning.
void ApplyNewtonStep(SpiroKnot* knots, int segmentCount, LinearSystem& system) {
    for (int j = 0; j < segmentCount; ++j) {
        SpiroKnot& knot = knots[j];
        const int column = FirstColumn(j);
        if (knot.freeParams >= 1) {
            knot.k0 -= system.Rhs(column);
        }
        if (knot.freeParams >= 2) {
            knot.k1 -= system.Rhs(column + 1);
        }
        knot.k0 = ReduceBend(knot.k0);
    }
}

bool ParamsFinite(const SpiroKnot* knots, int segmentCount) {
    for (int j = 0; j < segmentCount; ++j) {
        if (!std::isfinite(knots[j].k0) || !std::isfinite(knots[j].k1)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A pass whose residual grew is not solved: the parameters move halfway back
// toward the last accepted ones (on the last pass they return to them). A
// residual or parameter that stops being finite, or a singular system, ends
// the iteration with the last accepted parameters and reports failure.
SpiroNewtonResult SpiroNewtonSolve(SpiroKnot* knots, int segmentCount, int variableCount, LinearSystem& system) {
    assert(knots != nullptr && segmentCount >= 1);
    assert(FirstColumn(segmentCount - 1) + knots[segmentCount - 1].freeParams <= variableCount);
    SpiroNewtonResult result{0.0, 0, false};
    double previousNorm = 0.0;
    double acceptedNorm = 0.0;
    SaveParams(knots, segmentCount);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        result.passes = pass + 1;
        FillNewtonSystem(knots, segmentCount, system);
        const double norm = ResidualNorm(system, variableCount);
        if (!std::isfinite(norm)) {
            RestoreParams(knots, segmentCount);
            result.failed = true;
            break;
        }
        if (pass > 0 && norm > previousNorm) {
            if (pass == kMaxPasses - 1) {
                RestoreParams(knots, segmentCount);
                break;
            }
            HalveTowardSaved(knots, segmentCount);
            if (!ParamsFinite(knots, segmentCount)) {
                RestoreParams(knots, segmentCount);
                result.failed = true;
                break;
            }
            continue;
        }
        acceptedNorm = norm;
        if (norm < variableCount * 1e-10) {
            break;
        }
        SaveParams(knots, segmentCount);
        if (system.Solve() == 0) {
            result.failed = true;
            break;
        }
        previousNorm = norm;
        ApplyNewtonStep(knots, segmentCount, system);
        if (!ParamsFinite(knots, segmentCount)) {
            RestoreParams(knots, segmentCount);
            result.failed = true;
            break;
        }
    }
    result.meanSquaredResidual = variableCount > 0 ? acceptedNorm / variableCount : 0.0;
    return result;
}

int SolveSpiroNewtonRun(SpiroKnot* knots, int knotCount) {
    assert(knots != nullptr);
    if (knotCount < 3) {
        return kSpiroSolveFailed;
    }
    const int segmentCount = knotCount - 1;
    InitSpiroChords(knots, segmentCount);
    for (int j = 0; j < segmentCount; ++j) {
        knots[j].freeParams = (j == 0 || j == segmentCount - 1) ? 1 : 2;
    }
    const int variableCount = 2 * knotCount - 4;
    BandSystem5 system(variableCount);
    const SpiroNewtonResult result = SpiroNewtonSolve(knots, segmentCount, variableCount, system);
    return result.failed ? kSpiroSolveFailed : kSpiroSolvedByNewton;
}
