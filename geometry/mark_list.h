// A sorted list of marks on a path, its nodes taken from the NodePool.
#pragma once

#include <cstdint>

#include "geometry/mark_node.h"

// Starts zeroed. Owns its nodes from one Reset to the next.
struct MarkList {
    MarkNode* head;
    MarkNode* tail;
    MarkNode* cursor;       // node found or inserted last
    MarkNode* predecessor;  // node before the cursor, null when the cursor is the head
    int32_t count;

    // Returns every node to the pool, then holds the marks 0 (inside 1) and end
    // (inside 0), both with extra 0.
    static void Reset(MarkList& list, int16_t end);
    // Inserts a mark at x in ascending order with inside 0. A position already
    // present, or one beyond the last mark, changes nothing.
    static void Insert(MarkList& list, double x, int32_t extra);
};
