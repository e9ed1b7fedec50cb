/*
 * Keeps a MarkList sorted by position in a singly linked list of pool nodes: Reset frees the old
 * nodes and lays down the two end marks, and Insert walks from the head to the first mark at or
 * after x. Both leave cursor on that node and predecessor on the one before it.
 */
#include "geometry/mark_list.h"

#include <cassert>
#include <cmath>

#include "geometry/node_pool.h"

namespace {

MarkNode* NewMark(double position, int32_t inside, int32_t extra, MarkNode* next) {
    MarkNode* node = NodePool::Alloc();
    *node = {position, inside, extra, next};
    return node;
}

}  // namespace

void MarkList::Reset(MarkList& list, int16_t end) {
    NodePool::FreeList(list);
    // Both nodes are taken before the list changes, so a failure leaves it empty.
    MarkNode* last = NewMark(end, 0, 0, nullptr);
    MarkNode* first = nullptr;
    try {
        first = NewMark(0.0, 1, 0, last);
    } catch (...) {
        NodePool::Free(last);
        throw;
    }
    list.head = first;
    list.tail = last;
    list.cursor = last;
    list.predecessor = first;
    list.count = 2;
}

void MarkList::Insert(MarkList& list, double x, int32_t extra) {
    if (std::isnan(x)) return;  // no place on the path
    MarkNode* before = nullptr;
    MarkNode* node = list.head;
    while (node && x > node->position) {
        before = node;
        node = node->next;
    }
    if (!node) return;  // beyond the last mark
    // An equal position reuses the node already there, keeping its inside and extra; the new extra
    // is dropped.
    if (node->position != x) {
        node = NewMark(x, 0, extra, node);
        if (before) before->next = node;
        else list.head = node;
        ++list.count;
    }
    list.cursor = node;
    list.predecessor = before;
    assert(list.tail && list.tail->next == nullptr);
}
