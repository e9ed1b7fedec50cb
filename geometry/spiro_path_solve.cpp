// Solving whole spiro curves: open curves run by run between corners, closed
// curves by the closed forms of two and three knots, by one long run that
// wraps around a loop without corners, or from the last corner around to it.
#include "geometry/spiro_path_solve.h"

#include <algorithm>
#include <cassert>
#include <numbers>

#include "geometry/spiro_solve.h"

namespace {

// A smooth loop is solved as one open run with this many knots of the loop
// repeated before its knot 0, and this many plus one after its last knot, so
// that the ends of the run lie far enough away to leave the loop smooth.
constexpr int kLoopOverlap = 6;

Vec2 KnotPoint(const SpiroKnot& knot) {
    return {knot.x, knot.y};
}

int Wrap(int index, int count) {
    return ((index % count) + count) % count;
}

int LastCorner(const SpiroKnot* knots, int knotCount) {
    for (int i = knotCount - 1; i >= 0; --i) {
        if (IsSpiroCorner(knots[i])) {
            return i;
        }
    }
    return -1;
}

// The loop of the knots, closed by a copy of knot 0.
void CopyLoop(const SpiroKnot* knots, int knotCount, std::vector<SpiroKnot>* loop) {
    loop->assign(knots, knots + knotCount);
    loop->push_back(knots[0]);
}

void SetArc(SpiroKnot& knot, double bend) {
    knot.k0 = bend;
    knot.k1 = 0.0;
}

// Two knots: two half circles.
void SolveClosedSpiro2(std::vector<SpiroKnot>* loop) {
    SetArc((*loop)[0], std::numbers::pi);
    SetArc((*loop)[1], std::numbers::pi);
}

// Three knots: three arcs of the circle through them.
void SolveClosedSpiro3(std::vector<SpiroKnot>* loop) {
    std::vector<SpiroKnot>& knots = *loop;
    for (int j = 0; j < 3; ++j) {
        SetArc(knots[j], SpiroSubtendedBend(KnotPoint(knots[j]), KnotPoint(knots[j + 1]),
                                            KnotPoint(knots[Wrap(j + 2, 3)])));
    }
}

// No corner, four knots or more: the loop repeated on both sides of itself is
// solved as one run, and its middle taken.
bool SolveSmoothLoop(const SpiroKnot* knots, int knotCount, std::vector<SpiroKnot>* loop) {
    const int runCount = knotCount + 2 * kLoopOverlap;
    std::vector<SpiroKnot> run(runCount);
    for (int j = 0; j < runCount; ++j) {
        run[j] = knots[Wrap(j - kLoopOverlap, knotCount)];
    }
    if (SolveSpiroRun(run.data(), runCount) == kSpiroSolveFailed) {
        return false;
    }
    loop->assign(run.begin() + kLoopOverlap, run.begin() + kLoopOverlap + knotCount + 1);
    return true;
}

// A corner at knot c: the curve read from knot c around to knot c again is
// open, with corners at both ends; its runs are solved and each segment goes
// back to the knot it starts at.
bool SolveFromCorner(const SpiroKnot* knots, int knotCount, int corner, std::vector<SpiroKnot>* loop) {
    std::vector<SpiroKnot> around(knotCount + 1);
    for (int j = 0; j <= knotCount; ++j) {
        around[j] = knots[Wrap(corner + j, knotCount)];
    }
    if (!SolveSpiroCornerRuns(around.data(), knotCount + 1)) {
        return false;
    }
    loop->resize(knotCount + 1);
    for (int i = 0; i <= knotCount; ++i) {
        (*loop)[i] = around[Wrap(i - corner, knotCount)];
    }
    return true;
}

}  // namespace

bool SolveSpiroCornerRuns(SpiroKnot* knots, int knotCount) {
    assert(knots != nullptr && knotCount >= 1);
    int start = 0;
    while (start < knotCount - 1) {
        int end = start + 1;
        while (end < knotCount - 1 && !IsSpiroCorner(knots[end])) {
            ++end;
        }
        if (SolveSpiroRun(knots + start, end - start + 1) == kSpiroSolveFailed) {
            return false;
        }
        start = end;
    }
    return true;
}

bool SolveClosedSpiro(const SpiroKnot* knots, int knotCount, std::vector<SpiroKnot>* loop) {
    assert(knots != nullptr && knotCount >= 2 && loop != nullptr);
    const int corner = LastCorner(knots, knotCount);
    if (corner >= 0) {
        return SolveFromCorner(knots, knotCount, corner, loop);
    }
    if (knotCount >= 4) {
        return SolveSmoothLoop(knots, knotCount, loop);
    }
    CopyLoop(knots, knotCount, loop);
    if (knotCount == 2) {
        SolveClosedSpiro2(loop);
    } else {
        SolveClosedSpiro3(loop);
    }
    return true;
}
