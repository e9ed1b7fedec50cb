// Which anchors of a path are selected (AI Path Suite functions 10, 11 and 19).
//
// A selected path without a record of its own has every anchor selected: it is
// selected as a whole. Selecting single anchors (function 11) of a path that is
// not selected selects the path and records which of its anchors are chosen.
// The record, kept with the path's data, holds while the path stays as it was
// when the record was made: any later change of the path (its anchors, style,
// name or attributes, which includes being deselected) advances its stamp and
// returns it to whole-path selection, or to none when it is no longer selected.
#pragma once

#include <cstdint>
#include <vector>

#include "host/model/document.h"

namespace host {

// Whether single anchors of the selected path are chosen: it holds a record
// made at its current stamp.
bool HasAnchorSelection(const Art& path);
// Records the chosen anchors of a selected path (a document read sets it).
void SetAnchorSelection(Art& path, std::vector<bool> chosen);
// Whether the anchor of the path is selected.
bool IsAnchorSelected(const Art& path, int index);
// Whether every anchor of the selected path is selected.
bool IsWholePathSelected(const Art& path);
// Adds the anchor to the path's selection, selecting the path.
void SelectAnchor(Document& document, Art& path, int index);
// After the path's anchors were reordered (anchor i is the old anchor
// oldIndex[i]) with the path's stamp advanced, keeps the anchors chosen before.
void ReorderAnchorSelection(Art& path, uint64_t stampBefore, const std::vector<int>& oldIndex);

}  // namespace host
