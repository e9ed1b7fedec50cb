// The subdivision loop both flatteners run on the engine's stack: pieces are
// handed to `emit` in order of increasing t. The split test and the halving
// are inline here, for the loop runs them for every piece of every path.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/halftone_engine.h"
#include "engine/stroke_sampling.h"

// The body of NeedsFlattenSplit.
inline bool FlattenSplitTest(const Bezier& b, double tol, int32_t skip, int32_t longOnly) {
    const double dx = b.p3.x - b.p0.x, dy = b.p3.y - b.p0.y;
    const double chord2 = dx * dx + dy * dy;
    const bool isLong = chord2 > tol * tol && chord2 > 0.1;
    if (skip) return longOnly && isLong;
    if (isLong) return true;
    const Vec2 d1{b.p1.x - b.p0.x, b.p1.y - b.p0.y};
    const Vec2 d2{b.p2.x - b.p1.x, b.p2.y - b.p1.y};
    const Vec2 d3{b.p3.x - b.p2.x, b.p3.y - b.p2.y};
    const double dot12 = d1.x * d2.x + d1.y * d2.y;
    const double dot23 = d2.x * d3.x + d2.y * d3.y;
    if (dot12 < 0 || dot23 < 0) return true;
    if (std::fabs(d1.x * d2.y - d1.y * d2.x) > 0.1 * dot12) return true;
    if (std::fabs(d2.x * d3.y - d2.y * d3.x) > 0.1 * dot23) return true;
    return false;
}

// Bezier::Split at t = 0.5: the de Casteljau construction with s = t = 0.5.
inline void HalveBezier(const Bezier& b, Bezier& left, Bezier& right) {
    const auto mix = [](const Vec2& a, const Vec2& c) { return Vec2{0.5 * a.x + 0.5 * c.x, 0.5 * a.y + 0.5 * c.y}; };
    const Vec2 p01 = mix(b.p0, b.p1), p12 = mix(b.p1, b.p2), p23 = mix(b.p2, b.p3);
    const Vec2 p012 = mix(p01, p12), p123 = mix(p12, p23);
    const Vec2 at = mix(p012, p123);
    const Vec2 p0 = b.p0, p3 = b.p3;
    left = {p0, p01, p012, at};
    right = {at, p123, p23, p3};
}

// Pieces a subdivision stack holds at most: one per depth level plus one.
constexpr int32_t kFlattenStackDepth = kMaxFlattenDepth + 2;

// The loop on a stack of kFlattenStackDepth pieces. The piece being cut stays
// out of the stack: its first half is cut next, its second half waits there.
template <class SplitTest, class Emit>
void SubdivideBezier(Bezier* pieces, const Bezier& b, SplitTest needsSplit, Emit emit) {
    uint8_t depth[kFlattenStackDepth];
    int32_t count = 0;
    Bezier piece = b;
    int32_t level = 0;
    for (;;) {
        if (level < kMaxFlattenDepth && needsSplit(piece)) {
            assert(count + 1 < kFlattenStackDepth);
            Bezier first;
            HalveBezier(piece, first, pieces[count]);
            depth[count++] = static_cast<uint8_t>(++level);
            piece = first;
            continue;
        }
        emit(piece);
        if (count == 0) return;
        piece = pieces[--count];
        level = depth[count];
    }
}

// The loop on the engine's stack, grown to its depth once and then indexed
// directly.
template <class SplitTest, class Emit>
void SubdivideBezier(HalftoneEngine& engine, const Bezier& b, SplitTest needsSplit, Emit emit) {
    BezierArray& stack = engine.m_bezierStack;
    if (stack.capacity < kFlattenStackDepth) stack.Resize(kFlattenStackDepth);
    SubdivideBezier(stack.items, b, needsSplit, emit);
    stack.count = 0;
}
