// Which anchors of a path are selected (AI Path Suite functions 10, 11 and 19).
//
// A selected path without a record of its own has every anchor selected: it is
// selected as a whole. Selecting single anchors (function 11) of a path that is
// not selected selects the path and records which of its anchors are chosen.
// The record, kept with the path's data, holds while the path stays selected,
// as a host keeps the anchors the user chose while a command edits the path:
// its style, name and the places of its anchors may change, anchors added by an
// edit are not selected and anchors removed leave the record with them.
// Selecting the path as a whole or deselecting it drops the record.
#pragma once

#include <cstdint>
#include <vector>

#include "host/model/document.h"

namespace host {

// Whether single anchors of the selected path are chosen.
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
// oldIndex[i]), keeps the anchors chosen before.
void ReorderAnchorSelection(Art& path, const std::vector<int>& oldIndex);
// Before the path's anchors first .. first + removed - 1 are removed and
// `inserted` new ones put in their place: the record follows, the new anchors
// not selected.
void FollowAnchorEdit(Art& path, int first, int removed, int inserted);
// Drops the record: the path is selected as a whole or not at all.
void DropAnchorSelection(Art& path);

}  // namespace host
