// The subdivision loop both flatteners run on the engine's stack: pieces are
// handed to `emit` in order of increasing t.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/halftone_engine.h"
#include "engine/stroke_sampling.h"

template <class SplitTest, class Emit>
void SubdivideBezier(HalftoneEngine& engine, const Bezier& b, SplitTest needsSplit, Emit emit) {
    BezierArray& stack = engine.m_bezierStack;
    // Depth of each stacked piece: the stack never holds more than one piece
    // per depth level plus one.
    uint8_t depth[kMaxFlattenDepth + 2];
    stack.count = 0;
    stack.Push(b);
    depth[0] = 0;
    while (stack.count > 0) {
        const int32_t level = depth[stack.count - 1];
        const Bezier piece = stack.Pop();
        if (level < kMaxFlattenDepth && needsSplit(piece)) {
            Bezier first, second;
            Bezier::Split(piece, 0.5, first, second);
            assert(stack.count + 2 <= kMaxFlattenDepth + 2);
            depth[stack.count] = static_cast<uint8_t>(level + 1);
            stack.Push(second);
            depth[stack.count] = static_cast<uint8_t>(level + 1);
            stack.Push(first);
        } else {
            emit(piece);
        }
    }
}
