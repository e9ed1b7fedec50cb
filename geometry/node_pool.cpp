#include "geometry/node_pool.h"

#include <cassert>
#include <cstring>
#include <memory>

#include "geometry/mark_list.h"

namespace {

// While a node is free, its position's storage holds the link to the next free
// node; the bytes are copied so that no object is read as another type.
static_assert(sizeof(MarkNode*) <= sizeof(double), "a free link must fit in the position");

MarkNode* NextFree(const MarkNode* node) {
    MarkNode* next = nullptr;
    std::memcpy(&next, &node->position, sizeof next);
    return next;
}

void SetNextFree(MarkNode* node, MarkNode* next) {
    node->position = 0.0;
    std::memcpy(&node->position, &next, sizeof next);
}

// The pool's state; its destructor runs when the module is unloaded.
struct PoolState {
    MarkNode* freeHead = nullptr;
    NodePoolSlab* slabs = nullptr;
    int32_t slabCount = 0;

    ~PoolState() { Release(); }

    void Release() {
        while (slabs) {
            NodePoolSlab* record = slabs;
            slabs = record->next;
            delete[] record->slab;
            delete record;
        }
        freeHead = nullptr;
        slabCount = 0;
    }

    void Grow() {
        auto nodes = std::make_unique<MarkNode[]>(NodePool::kSlabNodes);
        auto record = std::make_unique<NodePoolSlab>();
        // Pushed in address order: the slab's last node becomes the head.
        for (int32_t i = 0; i < NodePool::kSlabNodes; ++i) {
            SetNextFree(&nodes[i], freeHead);
            freeHead = &nodes[i];
        }
        record->slab = nodes.release();
        record->next = slabs;
        slabs = record.release();
        ++slabCount;
    }
};

PoolState g_pool;

}  // namespace

MarkNode* NodePool::Alloc() {
    if (!g_pool.freeHead) g_pool.Grow();
    MarkNode* node = g_pool.freeHead;
    g_pool.freeHead = NextFree(node);
    return node;
}

void NodePool::Free(MarkNode* node) {
    assert(node);
    SetNextFree(node, g_pool.freeHead);
    g_pool.freeHead = node;
}

void NodePool::FreeList(MarkList& list) {
    MarkNode* node = list.head;
    while (node) {
        MarkNode* next = node->next;
        Free(node);
        node = next;
    }
    list = MarkList{};
}

void NodePool::ReleaseAll() { g_pool.Release(); }

int32_t NodePool::SlabCount() { return g_pool.slabCount; }
