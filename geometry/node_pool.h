// The process-wide pool of mark nodes: slabs of 256 nodes and a free list.
#pragma once

#include <cstdint>

#include "geometry/mark_node.h"

struct MarkList;

// One slab of nodes and the link to the slab allocated before it.
struct NodePoolSlab {
    MarkNode* slab;
    NodePoolSlab* next;
};

// Used on the host's thread only; not locked.
class NodePool {
public:
    static constexpr int32_t kSlabNodes = 256;

    // A free node, contents undefined. Grows by one slab when none is free; an
    // allocation failure throws std::bad_alloc and leaves the pool as it was.
    static MarkNode* Alloc();
    // The node becomes the next one handed out.
    static void Free(MarkNode* node);
    // Every node of the list goes back to the pool; the list is left empty (head,
    // tail, cursor and predecessor null, count 0).
    static void FreeList(MarkList& list);
    // Frees every slab, handed out or not (module unload).
    static void ReleaseAll();
    // Number of slabs held.
    static int32_t SlabCount();
};
