#include "host/model/change_log.h"

#include <algorithm>

#include "host/model/dictionary.h"
#include "host/model/document.h"

namespace host {

namespace {

bool SameView(const DocumentView& a, const DocumentView& b) {
    return a.zoom == b.zoom && a.centre.x == b.centre.x && a.centre.y == b.centre.y &&
           a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight;
}

}  // namespace

ChangeLog::ChangeLog() {
    snapshot_.rulerUnits = Document::kRulerPoints;  // a new document's
    snapshot_.dictionaryWrites = Dictionary::WriteCount();
}

void ChangeLog::Remove(std::vector<uint64_t>& list, std::unordered_set<uint64_t>& set, uint64_t art) {
    if (set.erase(art) == 0) return;
    list.erase(std::find(list.begin(), list.end(), art));
}

void ChangeLog::ArtInserted(uint64_t art) {
    if (insertedSet_.insert(art).second) inserted_.push_back(art);
}

void ChangeLog::ArtDeleted(uint64_t art) {
    if (insertedSet_.count(art)) {
        Remove(inserted_, insertedSet_, art);
        return;
    }
    Remove(modified_, modifiedSet_, art);
    if (deletedSet_.insert(art).second) deleted_.push_back(art);
}

void ChangeLog::ArtModified(uint64_t art) {
    if (insertedSet_.count(art)) return;
    if (modifiedSet_.insert(art).second) modified_.push_back(art);
}

void ChangeLog::LayerOptionsSet(uint64_t layer) {
    if (std::find(optionsSet_.begin(), optionsSet_.end(), layer) == optionsSet_.end()) optionsSet_.push_back(layer);
}

ChangeLog::Snapshot ChangeLog::SnapshotOf(const Document& document) {
    Snapshot snapshot;
    document.ForEachLayer([&](const Layer& layer) {
        snapshot.layers.push_back(LayerState{layer.HandleValue(), layer.title, layer.visible, layer.editable});
    });
    const Layer* current = document.CurrentLayer();
    snapshot.currentLayer = current ? current->HandleValue() : 0;
    snapshot.view = document.view;
    snapshot.rulerUnits = document.rulerUnits;
    snapshot.dictionaryWrites = Dictionary::WriteCount();
    return snapshot;
}

bool ChangeLog::Pending(const Document& document) const {
    if (!inserted_.empty() || !deleted_.empty() || !modified_.empty()) return true;
    if (selectionChanged_ || pluginDataChanged_ || contentsRestored_ || !optionsSet_.empty()) return true;
    const Snapshot now = SnapshotOf(document);
    return now.layers != snapshot_.layers || now.currentLayer != snapshot_.currentLayer ||
           !SameView(now.view, snapshot_.view) || now.rulerUnits != snapshot_.rulerUnits ||
           now.dictionaryWrites != snapshot_.dictionaryWrites;
}

DocumentChanges ChangeLog::Take(const Document& document) {
    DocumentChanges changes;
    auto existing = [&](const std::vector<uint64_t>& list) {
        std::vector<uint64_t> kept;
        for (uint64_t art : list)
            if (document.FindArt(reinterpret_cast<HostArt>(static_cast<uintptr_t>(art)))) kept.push_back(art);
        return kept;
    };
    changes.inserted = existing(inserted_);
    changes.modified = existing(modified_);
    changes.deleted = deleted_;
    changes.selectionChanged = selectionChanged_;

    const Snapshot now = SnapshotOf(document);
    std::vector<uint64_t> before, after;
    for (const LayerState& s : snapshot_.layers) before.push_back(s.layer);
    for (const LayerState& s : now.layers) after.push_back(s.layer);
    changes.layerListChanged = before != after;
    for (const LayerState& s : now.layers) {
        auto old = std::find_if(snapshot_.layers.begin(), snapshot_.layers.end(),
                                [&](const LayerState& o) { return o.layer == s.layer; });
        const bool set = std::find(optionsSet_.begin(), optionsSet_.end(), s.layer) != optionsSet_.end();
        if (old != snapshot_.layers.end() && (set || !(*old == s))) changes.layerOptions.push_back(s.layer);
    }
    changes.currentLayerChanged = now.currentLayer != snapshot_.currentLayer;
    changes.viewChanged = !SameView(now.view, snapshot_.view);
    changes.documentChanged = changes.ArtChanged() || changes.selectionChanged || pluginDataChanged_ || contentsRestored_ ||
                              changes.layerListChanged || !changes.layerOptions.empty() ||
                              changes.currentLayerChanged || now.rulerUnits != snapshot_.rulerUnits ||
                              now.dictionaryWrites != snapshot_.dictionaryWrites;
    Clear();
    snapshot_ = now;
    return changes;
}

void ChangeLog::Rearm(const Document& document) {
    Clear();
    snapshot_ = SnapshotOf(document);
}

void ChangeLog::Clear() {
    inserted_.clear();
    deleted_.clear();
    modified_.clear();
    insertedSet_.clear();
    deletedSet_.clear();
    modifiedSet_.clear();
    optionsSet_.clear();
    selectionChanged_ = pluginDataChanged_ = contentsRestored_ = false;
}

}  // namespace host
