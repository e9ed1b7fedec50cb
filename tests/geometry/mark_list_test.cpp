/*
 * Tests for MarkList, an ascending linked list of marks built from NodePool nodes. Reset leaves
 * two end marks, and Insert adds a mark before the tail, leaving the cursor on the mark it found
 * or made and the predecessor on the mark before it. The fixture gives the nodes back to the pool
 * after each test.
 */
#include "geometry/mark_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "geometry/node_pool.h"

namespace {

// A copy of one node's fields, so a whole list can be checked with a single EXPECT_EQ.
struct Mark {
    double position;
    int32_t inside;
    int32_t extra;
    bool operator==(const Mark&) const = default;
};

std::vector<Mark> Marks(const MarkList& list) {
    std::vector<Mark> marks;
    for (const MarkNode* n = list.head; n; n = n->next) marks.push_back({n->position, n->inside, n->extra});
    return marks;
}

// Each test gives its nodes back.
class MarkListTest : public ::testing::Test {
protected:
    // Running in TearDown, this gives the nodes back even when a test stops early on a failed
    // assertion.
    void TearDown() override { NodePool::FreeList(list); }
    MarkList list{};
};

TEST_F(MarkListTest, ResetLeavesTheTwoEndMarks) {
    MarkList::Reset(list, 3);
    EXPECT_EQ(Marks(list), (std::vector<Mark>{{0, 1, 0}, {3, 0, 0}}));
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.tail->position, 3);
    EXPECT_EQ(list.tail->next, nullptr);
}

TEST_F(MarkListTest, ResetOfAUsedListReusesItsNodes) {
    MarkList::Reset(list, 5);
    const int32_t slabs = NodePool::SlabCount();
    for (int round = 0; round < 2000; ++round) {
        MarkList::Insert(list, 0.5 + round % 4, round);
        MarkList::Reset(list, 5);
    }
    EXPECT_EQ(Marks(list), (std::vector<Mark>{{0, 1, 0}, {5, 0, 0}}));
    // An unchanged slab count after 2000 rounds shows that Reset reuses the inserted nodes instead
    // of taking new slabs.
    EXPECT_EQ(NodePool::SlabCount(), slabs);
}

TEST_F(MarkListTest, InsertKeepsMarksAscending) {
    MarkList::Reset(list, 4);
    // 2.5 and 2.5001 stay two marks; each new mark gets inside 0 and the extra passed in.
    for (double x : {2.5, 0.75, 3.9, 1.0, 2.5001}) MarkList::Insert(list, x, 7);
    EXPECT_EQ(Marks(list), (std::vector<Mark>{
                               {0, 1, 0}, {0.75, 0, 7}, {1.0, 0, 7}, {2.5, 0, 7}, {2.5001, 0, 7}, {3.9, 0, 7}, {4, 0, 0}}));
    EXPECT_EQ(list.count, 7);
    EXPECT_EQ(list.tail->position, 4);
}

TEST_F(MarkListTest, InsertSetsTheCursorAndItsPredecessor) {
    MarkList::Reset(list, 4);
    MarkList::Insert(list, 2.0, 1);
    MarkList::Insert(list, 1.0, 1);
    EXPECT_EQ(list.cursor->position, 1.0);
    EXPECT_EQ(list.predecessor, list.head);
    // The existing mark keeps its extra of 1, not 9, yet the cursor still moves to it.
    MarkList::Insert(list, 2.0, 9);  // found: nothing inserted
    EXPECT_EQ(list.cursor->position, 2.0);
    EXPECT_EQ(list.cursor->extra, 1);
    EXPECT_EQ(list.predecessor->position, 1.0);
}

TEST_F(MarkListTest, PositionsPresentBeyondTheEndOrMissingChangeNothing) {
    MarkList::Reset(list, 3);
    MarkList::Insert(list, 1.5, 2);
    const std::vector<Mark> before = Marks(list);
    // 0 and 3 are the end marks, 3.5 and 1e300 lie past the tail, and NaN compares false with
    // every position.
    for (double x : {0.0, 1.5, 3.0, 3.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        MarkList::Insert(list, x, 9);
        EXPECT_EQ(Marks(list), before) << x;
        EXPECT_EQ(list.count, 3) << x;
    }
}

TEST_F(MarkListTest, PositionBeforeTheFirstMarkBecomesTheHead) {
    MarkList::Reset(list, 2);
    MarkList::Insert(list, -0.5, 4);
    EXPECT_EQ(Marks(list), (std::vector<Mark>{{-0.5, 0, 4}, {0, 1, 0}, {2, 0, 0}}));
    EXPECT_EQ(list.cursor, list.head);
    EXPECT_EQ(list.predecessor, nullptr);
}

}  // namespace
