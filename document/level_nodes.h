// The level map as the panel keeps it: at most kMaxLevelNodes nodes, sorted by
// input, no two with the same input.
#pragma once

#include <cstdint>

#include "document/layer_line_settings.h"

// Where a node went.
struct LevelNodePlace {
    int32_t index = -1;     // -1: refused, the map is full
    bool replaced = false;  // it took the place of a node with the same input
};

// Places the node by the insertion rule: the first node with the same input is
// replaced; otherwise it goes before the first node with a greater input (at
// the end when there is none), later nodes moving down. A full map refuses a
// node it would have to grow for.
LevelNodePlace InsertLevelNode(LayerLineSettings& settings, const LevelNode& node);

// Removes the node at the index, later nodes moving up; false for an index
// outside the nodes.
bool RemoveLevelNode(LayerLineSettings& settings, int32_t index);

// The node count brought within 0..kMaxLevelNodes.
int32_t BoundedLevelNodeCount(const LayerLineSettings& settings);

// Brings nodes read from a document into this form: a node with a value that
// is not a number is left out, the values are held to 0..100 (the node
// dialog's range) and the nodes are placed in turn by the insertion rule, so
// that they come sorted by input, a later node taking the place of an earlier
// one of the same input.
void TidyLevelNodes(LevelNode (&nodes)[kMaxLevelNodes], int32_t& count);
