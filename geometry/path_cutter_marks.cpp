/*
 * Builds and reshapes singly linked mark lists whose nodes come from NodePool. AppendMark grows a
 * list at its tail, KeepStretchStarts trims a classified list to alternating start and end marks,
 * and IntersectStretches turns two such lists into their common stretches. Head, tail, count,
 * cursor and predecessor are kept in step by every change, and IntersectStretches expects both
 * inputs in the ascending alternating form.
 */
#include "geometry/path_cutter_marks.h"

#include <cassert>

#include "geometry/node_pool.h"

void AppendMark(MarkList& list, double position, int32_t inside, int32_t extra) {
    MarkNode* node = NodePool::Alloc();
    *node = {position, inside, extra, nullptr};
    if (list.tail) list.tail->next = node;
    else list.head = node;
    list.predecessor = list.tail;
    list.cursor = node;
    list.tail = node;
    ++list.count;
}

void KeepStretchStarts(MarkList& list) {
    while (list.head && list.head->inside == 0) {
        MarkNode* dropped = list.head;
        list.head = dropped->next;
        NodePool::Free(dropped);
        --list.count;
    }
    MarkNode* kept = list.head;
    while (kept && kept->next) {
        MarkNode* next = kept->next;
        // Example: inside flags 1, 1, 0, 0, 1, 0 become 1, 0, 1, 0, since a repeated flag neither
        // opens nor closes anything new.
        if (next->inside == kept->inside) {
            kept->next = next->next;
            NodePool::Free(next);
            --list.count;
        } else {
            kept = next;
        }
    }
    // kept ends on the last node left, or null for an empty list, so tail stays right after the
    // removals.
    list.tail = kept;
    list.cursor = list.head;
    list.predecessor = nullptr;
    assert((list.head == nullptr) == (list.count == 0));
}

void IntersectStretches(MarkList& a, const MarkList& b) {
    MarkList both{};
    try {
        const MarkNode* startA = a.head;
        const MarkNode* startB = b.head;
        while (startA && startB) {
            const MarkNode* endA = startA->next;
            const MarkNode* endB = startB->next;
            assert(endA && endB && startA->inside == 1 && endA->inside == 0);
            if (endB->position <= startA->position) {
                startB = endB->next;  // b's stretch lies before a's
                continue;
            }
            if (startB->position >= endA->position) {
                startA = endA->next;  // a's stretch lies before b's: none of it is in b
                continue;
            }
            // The overlap runs from the later start to the earlier end; a [2, 5] and b [3, 7] give
            // [3, 5], with b's start mark and a's end mark, and on a tie a's mark wins.
            const MarkNode* start = startB->position > startA->position ? startB : startA;
            const MarkNode* end = endB->position < endA->position ? endB : endA;
            AppendMark(both, start->position, 1, start->extra);
            AppendMark(both, end->position, 0, end->extra);
            // The stretch that ends first is done; the other may meet the next one.
            if (end == endB) startB = endB->next;
            else startA = endA->next;
        }
    } catch (...) {
        // Only both's nodes are freed here, and a is replaced only after the loop ends, so a
        // failing append leaves a whole.
        NodePool::FreeList(both);
        throw;
    }
    NodePool::FreeList(a);
    a = both;
}
