#include "host/model/art_order.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "host/model/layer.h"

namespace host {

namespace {

// The art and its ancestors, the top-level layer's group art (or the topmost
// art reached) first.
std::vector<const Art*> LineOfDescent(const Art& art) {
    std::vector<const Art*> line;
    for (const Art* at = &art; at; at = at->Parent()) line.push_back(at);
    std::reverse(line.begin(), line.end());
    return line;
}

// Two different arts with the same parent: whether `a` comes first. Siblings
// are searched from `a` in both directions at once; a plug-in art's two groups
// are no siblings: the edit group comes first.
bool SiblingComesFirst(const Art& a, const Art& b) {
    if (!a.InChildList() || !b.InChildList()) return a.Role() == ArtRole::editGroup;
    for (const Art *after = a.Next(), *before = a.Prev(); after || before;) {
        if (after == &b) return true;
        if (before == &b) return false;
        if (after) after = after->Next();
        if (before) before = before->Prev();
    }
    assert(false && "siblings not linked to each other");
    return false;
}

// The top-level index of the layer a topmost art belongs to; -1 when none.
int TopLevelIndex(const Document& document, const Art& top) {
    const Layer* layer = top.OwnerLayer();
    return layer ? document.IndexOfLayer(*layer) : -1;
}

}  // namespace

bool ComesBeforeInDocument(const Document& document, const Art& a, const Art& b) {
    if (&a == &b) return false;
    const std::vector<const Art*> lineA = LineOfDescent(a);
    const std::vector<const Art*> lineB = LineOfDescent(b);
    if (lineA.front() != lineB.front()) {
        const int layerA = TopLevelIndex(document, *lineA.front());
        const int layerB = TopLevelIndex(document, *lineB.front());
        if (layerA != layerB) return layerA < layerB;
        return a.HandleValue() < b.HandleValue();  // outside the tree: an order that holds still
    }
    size_t depth = 1;
    while (depth < lineA.size() && depth < lineB.size() && lineA[depth] == lineB[depth]) ++depth;
    // One holds the other: the holder comes first.
    if (depth == lineA.size()) return true;
    if (depth == lineB.size()) return false;
    return SiblingComesFirst(*lineA[depth], *lineB[depth]);
}

}  // namespace host
