#include "host/suites/anchor_selection.h"

#include <cassert>
#include <map>

namespace host {

namespace {

struct AnchorRecord {
    const Document* document = nullptr;
    uint64_t stamp = 0;
    std::vector<bool> anchors;
};

// Records by art handle value; handle values are never reused.
std::map<uint64_t, AnchorRecord>& Records() {
    static std::map<uint64_t, AnchorRecord> records;
    return records;
}

bool IsSelected(const Art& path) { return (path.Attributes() & kAttrSelected) != 0; }

size_t AnchorCount(const Art& path) { return path.Path() ? path.Path()->anchors.size() : 0; }

// The record of a selected path made at its current stamp, else null.
AnchorRecord* ValidRecord(const Document& document, const Art& path) {
    auto it = Records().find(path.HandleValue());
    if (it == Records().end()) return nullptr;
    AnchorRecord& record = it->second;
    if (record.document != &document || record.stamp != path.Stamp() || !IsSelected(path) ||
        record.anchors.size() != AnchorCount(path)) {
        Records().erase(it);
        return nullptr;
    }
    return &record;
}

}  // namespace

bool IsAnchorSelected(const Document& document, const Art& path, int index) {
    assert(index >= 0 && static_cast<size_t>(index) < AnchorCount(path));
    if (const AnchorRecord* record = ValidRecord(document, path)) return record->anchors[static_cast<size_t>(index)];
    return IsSelected(path);
}

bool IsWholePathSelected(const Document& document, const Art& path) {
    if (const AnchorRecord* record = ValidRecord(document, path)) {
        for (const bool selected : record->anchors)
            if (!selected) return false;
        return true;
    }
    return IsSelected(path);
}

void SelectAnchor(Document& document, Art& path, int index) {
    assert(index >= 0 && static_cast<size_t>(index) < AnchorCount(path));
    AnchorRecord* record = ValidRecord(document, path);
    if (!record) {
        if (IsSelected(path)) return;  // already selected as a whole
        document.SetAttributes(path, kAttrSelected, kAttrSelected);
        record = &Records()[path.HandleValue()];
        *record = AnchorRecord{&document, 0, std::vector<bool>(AnchorCount(path), false)};
    }
    record->anchors[static_cast<size_t>(index)] = true;
    record->stamp = path.Stamp();
}

void ReorderAnchorSelection(const Document& document, const Art& path, uint64_t stampBefore,
                            const std::vector<int>& oldIndex) {
    auto it = Records().find(path.HandleValue());
    if (it == Records().end()) return;
    AnchorRecord& record = it->second;
    if (record.document != &document || record.stamp != stampBefore || record.anchors.size() != oldIndex.size()) return;
    std::vector<bool> reordered(oldIndex.size(), false);
    for (size_t i = 0; i < oldIndex.size(); ++i) reordered[i] = record.anchors[static_cast<size_t>(oldIndex[i])];
    record.anchors = std::move(reordered);
    record.stamp = path.Stamp();
}

}  // namespace host
