// The level map's insertion rule and removal on the panel's copy of the settings.
#include <gtest/gtest.h>

#include <vector>

#include "document/level_nodes.h"

namespace {

// Copies the nodes into the fixed node array and sets the count to match; the cases below pass at
// most six nodes.
LayerLineSettings WithNodes(std::vector<LevelNode> nodes) {
    LayerLineSettings settings;
    for (size_t i = 0; i < nodes.size(); ++i) settings.levelNodes[i] = nodes[i];
    settings.levelNodeCount = static_cast<int32_t>(nodes.size());
    return settings;
}

// Reads only the first levelNodeCount nodes, so slots past the count never show up in a
// comparison.
std::vector<std::pair<float, float>> Pairs(const LayerLineSettings& settings) {
    std::vector<std::pair<float, float>> pairs;
    for (int32_t i = 0; i < settings.levelNodeCount; ++i)
        pairs.emplace_back(settings.levelNodes[i].input, settings.levelNodes[i].output);
    return pairs;
}

// The expected place gives the index at which the node ends up, or -1 when it is refused, and
// whether a node with an equal input was overwritten.
struct InsertCase {
    const char* name;
    std::vector<LevelNode> before;
    LevelNode node;
    LevelNodePlace place;
    std::vector<std::pair<float, float>> after;
};

TEST(LevelMapNodes, TheInsertionRuleKeepsInputsSortedAndUnique) {
    // For example, in "between", 50 sorts after 0 and before 100, so it goes to index 1 without
    // replacing; a full map refuses the new input 45 with -1, but its input 40 is replaced in
    // place at index 4.
    const InsertCase cases[] = {
        {"into an empty map", {}, {50, 12.5f}, {0, false}, {{50, 12.5f}}},
        {"between", {{0, 10}, {100, 90}}, {50, 12.5f}, {1, false}, {{0, 10}, {50, 12.5f}, {100, 90}}},
        {"first", {{20, 10}}, {10, 5}, {0, false}, {{10, 5}, {20, 10}}},
        {"last", {{20, 10}}, {30, 5}, {1, false}, {{20, 10}, {30, 5}}},
        {"same input replaces", {{0, 10}, {50, 20}, {100, 90}}, {50, 70}, {1, true}, {{0, 10}, {50, 70}, {100, 90}}},
        {"a full map refuses", {{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}}, {45, 9}, {-1, false},
         {{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}}},
        {"a full map still replaces", {{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}}, {40, 9}, {4, true},
         {{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 9}, {50, 5}}},
    };
    for (const InsertCase& c : cases) {
        LayerLineSettings settings = WithNodes(c.before);
        const LevelNodePlace place = InsertLevelNode(settings, c.node);
        EXPECT_EQ(place.index, c.place.index) << c.name;
        EXPECT_EQ(place.replaced, c.place.replaced) << c.name;
        EXPECT_EQ(Pairs(settings), c.after) << c.name;
    }
}

TEST(LevelMapNodes, RemovalMovesLaterNodesUpAndRefusesOutsideIndices) {
    LayerLineSettings settings = WithNodes({{0, 10}, {50, 20}, {100, 90}});
    // With three nodes, index 3 is one past the end and -1 is below the start, and both leave the
    // nodes untouched.
    EXPECT_FALSE(RemoveLevelNode(settings, 3));
    EXPECT_FALSE(RemoveLevelNode(settings, -1));
    // Removing index 0 moves the two later nodes up by one and lowers the count to two.
    ASSERT_TRUE(RemoveLevelNode(settings, 0));
    EXPECT_EQ(Pairs(settings), (std::vector<std::pair<float, float>>{{50, 20}, {100, 90}}));
}

TEST(LevelMapNodes, ADamagedCountIsBounded) {
    LayerLineSettings settings;
    // A count of 40 is bounded to kMaxLevelNodes, so the map counts as full and the insert is
    // refused rather than written past the array.
    settings.levelNodeCount = 40;
    EXPECT_EQ(BoundedLevelNodeCount(settings), kMaxLevelNodes);
    EXPECT_EQ(InsertLevelNode(settings, {1000, 1}).index, -1) << "no write past the six nodes";
    // A negative count is bounded to zero, so there is no index 0 to remove.
    settings.levelNodeCount = -3;
    EXPECT_EQ(BoundedLevelNodeCount(settings), 0);
    EXPECT_FALSE(RemoveLevelNode(settings, 0));
}

}  // namespace
