/*
 * Tests the pool that hands out MarkNode objects in slabs of kSlabNodes. Alloc first takes a
 * returned node, the last returned coming back first. Otherwise it takes the next node of the
 * current slab, counting down from its last node, and opens a new slab only when both run out.
 * Free returns one node, and FreeList returns a whole MarkList and clears its links and count. The
 * pool is shared state, so the fixture resets it with ReleaseAll around each test.
 */
#include "geometry/node_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/mark_list.h"

namespace {

// Every test starts from the pool as the module finds it when loaded.
class NodePoolTest : public ::testing::Test {
protected:
    void SetUp() override { NodePool::ReleaseAll(); }
    void TearDown() override { NodePool::ReleaseAll(); }
};

TEST_F(NodePoolTest, FreshSlabIsHandedOutFromItsLastNodeBackwards) {
    EXPECT_EQ(NodePool::SlabCount(), 0);
    MarkNode* first = NodePool::Alloc();
    EXPECT_EQ(NodePool::SlabCount(), 1);
    // Each later Alloc returns the node just below the previous one, down to the slab's first
    // node.
    for (int i = 1; i < NodePool::kSlabNodes; ++i) EXPECT_EQ(NodePool::Alloc(), first - i) << i;
    EXPECT_EQ(NodePool::SlabCount(), 1);

    // The 257th node opens a second slab.
    MarkNode* next = NodePool::Alloc();
    EXPECT_EQ(NodePool::SlabCount(), 2);
    // The test only requires that the new node lies outside the first slab's range, since where a
    // slab is placed is up to the allocator.
    EXPECT_TRUE(next > first || next < first - (NodePool::kSlabNodes - 1));
}

TEST_F(NodePoolTest, ReturnedNodesComeBackFirstLastReturnedFirst) {
    MarkNode* a = NodePool::Alloc();
    MarkNode* b = NodePool::Alloc();
    MarkNode* c = NodePool::Alloc();
    NodePool::Free(a);
    NodePool::Free(c);
    EXPECT_EQ(NodePool::Alloc(), c);
    EXPECT_EQ(NodePool::Alloc(), a);
    // a was first, b is first - 1, and c is first - 2. Once c and a are reused, the fresh slab
    // continues at first - 3, which is b - 2.
    EXPECT_EQ(NodePool::Alloc(), b - 2);  // the fresh slab goes on
    EXPECT_EQ(NodePool::SlabCount(), 1);
}

TEST_F(NodePoolTest, NodesAreWritableWholeWhileHandedOut) {
    std::vector<MarkNode*> nodes;
    for (int i = 0; i < 600; ++i) {
        MarkNode* n = NodePool::Alloc();
        *n = {i + 0.5, i, -i, nullptr};
        nodes.push_back(n);
    }
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(nodes[i]->position, i + 0.5);
        EXPECT_EQ(nodes[i]->extra, -i);
    }
    // 600 nodes need three slabs of 256: two hold 512, and the third holds the rest.
    EXPECT_EQ(NodePool::SlabCount(), 3);
    for (MarkNode* n : nodes) NodePool::Free(n);
    for (int i = 0; i < 600; ++i) NodePool::Alloc();
    EXPECT_EQ(NodePool::SlabCount(), 3);
}

TEST_F(NodePoolTest, FreeListReturnsEveryNodeAndEmptiesTheList) {
    MarkList list{};
    MarkList::Reset(list, 4);
    MarkList::Insert(list, 1.5, 0);
    MarkList::Insert(list, 2.5, 0);
    std::vector<MarkNode*> nodes;
    for (MarkNode* n = list.head; n; n = n->next) nodes.push_back(n);
    // After Reset with 4 and two inserts, the walk from head finds four nodes.
    ASSERT_EQ(nodes.size(), 4u);

    NodePool::FreeList(list);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.cursor, nullptr);
    EXPECT_EQ(list.predecessor, nullptr);
    EXPECT_EQ(list.count, 0);
    // Returned head first, so they come back tail first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) EXPECT_EQ(NodePool::Alloc(), *it);
}

}  // namespace
