/*
 * Keeps a layer's level map sorted by input with distinct inputs: InsertLevelNode shifts later
 * nodes down to open a slot, RemoveLevelNode shifts them up, and TidyLevelNodes rebuilds a map by
 * passing each cleaned node through InsertLevelNode into a fresh settings object.
 */
#include "document/level_nodes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

int32_t BoundedLevelNodeCount(const LayerLineSettings& settings) {
    return std::clamp(settings.levelNodeCount, int32_t{0}, kMaxLevelNodes);
}

// Example: with inputs 10 and 50, inserting 30 stops at index 1, moves 50 to index 2 and answers
// {1, false}. Inserting 50 again replaces it in place.
LevelNodePlace InsertLevelNode(LayerLineSettings& settings, const LevelNode& node) {
    const int32_t count = BoundedLevelNodeCount(settings);
    int32_t at = 0;
    for (; at < count; ++at) {
        const LevelNode& existing = settings.levelNodes[at];
        if (existing.input == node.input) {
            settings.levelNodes[at] = node;
            return {at, true};
        }
        if (existing.input > node.input) break;
    }
    // This check comes after the scan, so a same-input replacement still works on a full map. It
    // also keeps the shift below within the array.
    if (count >= kMaxLevelNodes) return {};
    for (int32_t i = count; i > at; --i) settings.levelNodes[i] = settings.levelNodes[i - 1];
    settings.levelNodes[at] = node;
    settings.levelNodeCount = count + 1;
    return {at, false};
}

bool RemoveLevelNode(LayerLineSettings& settings, int32_t index) {
    const int32_t count = BoundedLevelNodeCount(settings);
    if (index < 0 || index >= count) return false;
    for (int32_t i = index; i + 1 < count; ++i) settings.levelNodes[i] = settings.levelNodes[i + 1];
    // Clears the freed slot so no stale node remains past the count.
    settings.levelNodes[count - 1] = LevelNode{};
    settings.levelNodeCount = count - 1;
    assert(settings.levelNodeCount >= 0);
    return true;
}

void TidyLevelNodes(LevelNode (&nodes)[kMaxLevelNodes], int32_t& count) {
    const int32_t read = std::clamp(count, int32_t{0}, kMaxLevelNodes);
    LayerLineSettings tidy;
    for (int32_t i = 0; i < read; ++i) {
        const LevelNode& node = nodes[i];
        if (!std::isfinite(node.input) || !std::isfinite(node.output)) continue;
        // Values are clamped before insertion, so inputs 120 and then 100 both become 100 and the
        // later node replaces the earlier one.
        InsertLevelNode(tidy, LevelNode{std::clamp(node.input, 0.0f, 100.0f), std::clamp(node.output, 0.0f, 100.0f)});
    }
    std::copy(std::begin(tidy.levelNodes), std::end(tidy.levelNodes), std::begin(nodes));
    count = tidy.levelNodeCount;
}
