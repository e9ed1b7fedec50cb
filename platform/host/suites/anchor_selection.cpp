/*
 * Keeps a path's per-anchor selection as a vector<bool> in its PathData, beside its anchors. The
 * record counts only while the path is selected and has one entry per anchor; otherwise each query
 * falls back to the path's own selected bit. SelectAnchor starts the record, and the reorder and
 * edit functions keep it aligned, dropping it when sizes disagree.
 */
#include "host/suites/anchor_selection.h"

#include <cassert>

namespace host {

namespace {

bool IsSelected(const Art& path) { return (path.Attributes() & kAttrSelected) != 0; }

size_t AnchorCount(const Art& path) { return path.Path() ? path.Path()->anchors.size() : 0; }

// Whether the path's anchor record holds: the path is selected and the record
// has an entry for each anchor.
bool HasValidRecord(const Art& path) {
    // An empty record never counts, even for a path with no anchors.
    const PathData* data = path.Path();
    return data && !data->anchorSelection.empty() && IsSelected(path) &&
           data->anchorSelection.size() == data->anchors.size();
}

}  // namespace

bool HasAnchorSelection(const Art& path) { return HasValidRecord(path); }

void SetAnchorSelection(Art& path, std::vector<bool> chosen) {
    PathData* data = path.Path();
    assert(data && chosen.size() == data->anchors.size());
    data->anchorSelection = std::move(chosen);
}

bool IsAnchorSelected(const Art& path, int index) {
    assert(index >= 0 && static_cast<size_t>(index) < AnchorCount(path));
    if (HasValidRecord(path)) return path.Path()->anchorSelection[static_cast<size_t>(index)];
    return IsSelected(path);
}

bool IsWholePathSelected(const Art& path) {
    if (HasValidRecord(path)) {
        for (const bool selected : path.Path()->anchorSelection)
            if (!selected) return false;
        return true;
    }
    return IsSelected(path);
}

void SelectAnchor(Document& document, Art& path, int index) {
    assert(index >= 0 && static_cast<size_t>(index) < AnchorCount(path));
    // Only an unselected path starts a record: it becomes selected with every entry false, then
    // the chosen index is set. A path selected whole keeps no record, since all its anchors
    // already count.
    if (!HasValidRecord(path)) {
        if (IsSelected(path)) return;  // already selected as a whole
        document.SetAttributes(path, kAttrSelected, kAttrSelected);
        path.Path()->anchorSelection.assign(AnchorCount(path), false);
    }
    path.Path()->anchorSelection[static_cast<size_t>(index)] = true;
}

void ReorderAnchorSelection(Art& path, const std::vector<int>& oldIndex) {
    PathData* data = path.Path();
    if (!data || data->anchorSelection.empty()) return;
    // A record whose size differs from the index map cannot be remapped, so it is dropped.
    if (data->anchorSelection.size() != oldIndex.size()) return DropAnchorSelection(path);
    std::vector<bool> reordered(oldIndex.size(), false);
    // Example: oldIndex {2,0,1} with record {a,b,c} gives {c,a,b}.
    for (size_t i = 0; i < oldIndex.size(); ++i) reordered[i] = data->anchorSelection[static_cast<size_t>(oldIndex[i])];
    data->anchorSelection = std::move(reordered);
}

void FollowAnchorEdit(Art& path, int first, int removed, int inserted) {
    PathData* data = path.Path();
    if (!data || data->anchorSelection.empty()) return;
    std::vector<bool>& chosen = data->anchorSelection;
    if (chosen.size() != data->anchors.size()) return DropAnchorSelection(path);
    assert(first >= 0 && removed >= 0 && inserted >= 0 && static_cast<size_t>(first + removed) <= chosen.size());
    // Example: a record of 5 with first 1, removed 2 and inserted 3 keeps entries 0, 3 and 4 and
    // puts three false entries at 1 to 3, giving 6.
    chosen.erase(chosen.begin() + first, chosen.begin() + first + removed);
    chosen.insert(chosen.begin() + first, static_cast<size_t>(inserted), false);
}

void DropAnchorSelection(Art& path) {
    if (PathData* data = path.Path()) data->anchorSelection.clear();
}

}  // namespace host
