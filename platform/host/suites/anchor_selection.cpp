#include "host/suites/anchor_selection.h"

#include <cassert>

namespace host {

namespace {

bool IsSelected(const Art& path) { return (path.Attributes() & kAttrSelected) != 0; }

size_t AnchorCount(const Art& path) { return path.Path() ? path.Path()->anchors.size() : 0; }

// Whether the path's anchor record was made at its current stamp and so still
// holds.
bool HasValidRecord(const Art& path) {
    const PathData* data = path.Path();
    return data && !data->anchorSelection.empty() && data->anchorSelectionStamp == path.Stamp() && IsSelected(path) &&
           data->anchorSelection.size() == data->anchors.size();
}

}  // namespace

bool HasAnchorSelection(const Art& path) { return HasValidRecord(path); }

void SetAnchorSelection(Art& path, std::vector<bool> chosen) {
    PathData* data = path.Path();
    assert(data && chosen.size() == data->anchors.size());
    data->anchorSelection = std::move(chosen);
    data->anchorSelectionStamp = path.Stamp();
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
    if (!HasValidRecord(path)) {
        if (IsSelected(path)) return;  // already selected as a whole
        document.SetAttributes(path, kAttrSelected, kAttrSelected);
        path.Path()->anchorSelection.assign(AnchorCount(path), false);
    }
    path.Path()->anchorSelection[static_cast<size_t>(index)] = true;
    path.Path()->anchorSelectionStamp = path.Stamp();
}

void ReorderAnchorSelection(Art& path, uint64_t stampBefore, const std::vector<int>& oldIndex) {
    PathData* data = path.Path();
    if (!data || data->anchorSelection.empty() || data->anchorSelectionStamp != stampBefore ||
        data->anchorSelection.size() != oldIndex.size())
        return;
    std::vector<bool> reordered(oldIndex.size(), false);
    for (size_t i = 0; i < oldIndex.size(); ++i) reordered[i] = data->anchorSelection[static_cast<size_t>(oldIndex[i])];
    data->anchorSelection = std::move(reordered);
    data->anchorSelectionStamp = path.Stamp();
}

}  // namespace host
