// Solving one run of spiro knots: chords, the closed forms for two and three
// knots, the Newton solve for longer runs, and runs with repeated knots.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "geometry/spiro_solve.h"

namespace {

// The subtended angle is kept inside these bounds.
constexpr double kMinSubtended = -3.1415;
constexpr double kMaxSubtended = 3.14;

Vec2 KnotPoint(const SpiroKnot& knot) {
    return {knot.x, knot.y};
}

bool ChordsFinite(const SpiroKnot* knots, int segmentCount) {
    for (int j = 0; j < segmentCount; ++j) {
        if (!std::isfinite(knots[j].chordLength)) {
            return false;
        }
    }
    return true;
}

// Both arcs of three knots lie on the circle through them.
void SolveThreeKnots(SpiroKnot* knots) {
    const Vec2 p0 = KnotPoint(knots[0]);
    const Vec2 p1 = KnotPoint(knots[1]);
    const Vec2 p2 = KnotPoint(knots[2]);
    knots[0].k0 = SpiroSubtendedBend(p0, p1, p2);
    knots[1].k0 = SpiroSubtendedBend(p1, p2, p0);
}

// A run whose consecutive knots all differ; chords already set.
int SolveDistinctRun(SpiroKnot* knots, int knotCount) {
    assert(knotCount >= 2);
    if (knotCount == 2) {
        return kSpiroSolvedDirectly;
    }
    if (knotCount == 3) {
        SolveThreeKnots(knots);
        return kSpiroSolvedDirectly;
    }
    return SolveSpiroNewtonRun(knots, knotCount);
}

void CopySegment(const SpiroKnot& from, SpiroKnot* to) {
    to->freeParams = from.freeParams;
    to->k0 = from.k0;
    to->k1 = from.k1;
    to->savedK0 = from.savedK0;
    to->savedK1 = from.savedK1;
    to->chordLength = from.chordLength;
    to->chordAngle = from.chordAngle;
}

// Solves the run through its distinct knots: each knot that starts a segment
// of non-zero length, and the last. The segment of a kept knot ends where the
// next kept knot lies, so the solved segments go back to the kept knots and
// the zero-length ones stay straight.
int SolveRunWithoutRepeats(SpiroKnot* knots, int knotCount) {
    std::vector<SpiroKnot> distinct;
    std::vector<int> origin;
    for (int i = 0; i < knotCount; ++i) {
        if (i == knotCount - 1 || knots[i].chordLength != 0.0) {
            distinct.push_back(knots[i]);
            origin.push_back(i);
        } else {
            knots[i].freeParams = 0;
        }
    }
    const int distinctCount = static_cast<int>(distinct.size());
    if (distinctCount < 2) {
        return kSpiroSolvedDirectly;
    }
    const int result = SolveDistinctRun(distinct.data(), distinctCount);
    for (int t = 0; t + 1 < distinctCount; ++t) {
        CopySegment(distinct[t], &knots[origin[t]]);
    }
    return result;
}

}  // namespace

void InitSpiroChords(SpiroKnot* knots, int segmentCount) {
    assert(knots != nullptr || segmentCount == 0);
    for (int j = 0; j < segmentCount; ++j) {
        const double dx = knots[j + 1].x - knots[j].x;
        const double dy = knots[j + 1].y - knots[j].y;
        knots[j].k0 = 0.0;
        knots[j].k1 = 0.0;
        knots[j].chordLength = std::hypot(dx, dy);
        knots[j].chordAngle = std::atan2(dy, dx);
    }
}

double SpiroSubtendedBend(const Vec2& p, const Vec2& q, const Vec2& third) {
    // The angle does not depend on scale: halved differences cannot overflow,
    // and scaling them to at most 1 keeps the products finite.
    double ax = p.x / 2 - third.x / 2;
    double ay = p.y / 2 - third.y / 2;
    double bx = q.x / 2 - third.x / 2;
    double by = q.y / 2 - third.y / 2;
    const double size = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)});
    if (size > 0.0) {
        ax /= size;
        ay /= size;
        bx /= size;
        by /= size;
    }
    const double angle = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    return 2 * std::clamp(angle, kMinSubtended, kMaxSubtended);
}

int SolveSpiroRun(SpiroKnot* knots, int knotCount) {
    if (knots == nullptr || knotCount < 1) {
        return kSpiroSolveFailed;
    }
    if (knotCount == 1) {
        return kSpiroSolvedDirectly;
    }
    const int segmentCount = knotCount - 1;
    InitSpiroChords(knots, segmentCount);
    if (!ChordsFinite(knots, segmentCount)) {
        return kSpiroSolveFailed;
    }
    const bool repeats = std::any_of(knots, knots + segmentCount,
                                     [](const SpiroKnot& knot) { return knot.chordLength == 0.0; });
    if (repeats) {
        return SolveRunWithoutRepeats(knots, knotCount);
    }
    return SolveDistinctRun(knots, knotCount);
}
