/*
 * Keeps art lists and flags fed by the document's operations, plus a snapshot of layers, the
 * current layer, the view, the ruler unit and the dictionary write count. Pending and Take compare
 * that snapshot with the document as it is now. Take also keeps only art still found in the
 * inserted and modified lists, then clears everything and stores the new snapshot. Rearm does the
 * same reset without reporting anything.
 */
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

bool ChangeLog::ArtList::Add(uint64_t art) {
    // A second Add of art already listed is refused, keeping its first slot and so its place in
    // first-change order.
    if (!slots_.emplace(art, order_.size()).second) return false;
    order_.push_back(art);
    return true;
}

// Leaves the art's entry in order_ behind; Items skips it because no slot points there any more.
bool ChangeLog::ArtList::Remove(uint64_t art) { return slots_.erase(art) != 0; }

// A slot is live while the art's entry still names it: art taken out and
// added again lives in its later slot only.
std::vector<uint64_t> ChangeLog::ArtList::Items() const {
    std::vector<uint64_t> items;
    items.reserve(slots_.size());
    for (size_t i = 0; i < order_.size(); ++i) {
        const auto found = slots_.find(order_[i]);
        // Example: Add A, Add B, Remove A, Add A gives order_ A, B, A with A's slot 2, so Items
        // yields B, A.
        if (found != slots_.end() && found->second == i) items.push_back(order_[i]);
    }
    return items;
}

void ChangeLog::ArtList::Clear() {
    order_.clear();
    slots_.clear();
}

void ChangeLog::ArtInserted(uint64_t art) { inserted_.Add(art); }

void ChangeLog::ArtDeleted(uint64_t art) {
    // Returning here keeps such art out of deleted_; ArtModified never put it in modified_.
    if (inserted_.Remove(art)) return;
    // Deletion supersedes a pending modification.
    modified_.Remove(art);
    deleted_.Add(art);
}

void ChangeLog::ArtModified(uint64_t art) {
    if (inserted_.Contains(art)) return;
    modified_.Add(art);
}

void ChangeLog::LayerOptionsSet(uint64_t layer) {
    // Linear search keeps each layer once; the list holds only layers set since the last take.
    if (std::find(optionsSet_.begin(), optionsSet_.end(), layer) == optionsSet_.end()) optionsSet_.push_back(layer);
}

ChangeLog::Snapshot ChangeLog::SnapshotOf(const Document& document) {
    Snapshot snapshot;
    document.ForEachLayer([&](const Layer& layer) {
        snapshot.layers.push_back(LayerState{layer.HandleValue(), layer.title, layer.visible, layer.editable});
    });
    const Layer* current = document.CurrentLayer();
    // Zero stands for no current layer.
    snapshot.currentLayer = current ? current->HandleValue() : 0;
    snapshot.view = document.view;
    snapshot.rulerUnits = document.rulerUnits;
    // Dictionaries are compared by this write count, not by their contents.
    snapshot.dictionaryWrites = Dictionary::WriteCount();
    return snapshot;
}

bool ChangeLog::Pending(const Document& document) const {
    if (!inserted_.Empty() || !deleted_.Empty() || !modified_.Empty()) return true;
    if (selectionChanged_ || pluginDataChanged_ || contentsRestored_ || !optionsSet_.empty()) return true;
    const Snapshot now = SnapshotOf(document);
    // The view is compared field by field through SameView; layers by LayerState equality, title
    // included.
    return now.layers != snapshot_.layers || now.currentLayer != snapshot_.currentLayer ||
           !SameView(now.view, snapshot_.view) || now.rulerUnits != snapshot_.rulerUnits ||
           now.dictionaryWrites != snapshot_.dictionaryWrites;
}

DocumentChanges ChangeLog::Take(const Document& document) {
    DocumentChanges changes;
    auto existing = [&](const ArtList& list) {
        std::vector<uint64_t> kept;
        for (uint64_t art : list.Items())
            if (document.FindArt(reinterpret_cast<HostArt>(static_cast<uintptr_t>(art)))) kept.push_back(art);
        return kept;
    };
    changes.inserted = existing(inserted_);
    changes.modified = existing(modified_);
    changes.deleted = deleted_.Items();
    changes.selectionChanged = selectionChanged_;

    const Snapshot now = SnapshotOf(document);
    std::vector<uint64_t> before, after;
    for (const LayerState& s : snapshot_.layers) before.push_back(s.layer);
    for (const LayerState& s : now.layers) after.push_back(s.layer);
    // Compares handle sequences, so a reorder counts as well as layers made or removed.
    changes.layerListChanged = before != after;
    for (const LayerState& s : now.layers) {
        auto old = std::find_if(snapshot_.layers.begin(), snapshot_.layers.end(),
                                [&](const LayerState& o) { return o.layer == s.layer; });
        const bool set = std::find(optionsSet_.begin(), optionsSet_.end(), s.layer) != optionsSet_.end();
        // Layers new since the snapshot are skipped here; they show through layerListChanged
        // instead.
        if (old != snapshot_.layers.end() && (set || !(*old == s))) changes.layerOptions.push_back(s.layer);
    }
    changes.currentLayerChanged = now.currentLayer != snapshot_.currentLayer;
    // The view feeds viewChanged only, never documentChanged.
    changes.viewChanged = !SameView(now.view, snapshot_.view);
    changes.documentChanged = changes.ArtChanged() || changes.selectionChanged || pluginDataChanged_ || contentsRestored_ ||
                              changes.layerListChanged || !changes.layerOptions.empty() ||
                              changes.currentLayerChanged || now.rulerUnits != snapshot_.rulerUnits ||
                              now.dictionaryWrites != snapshot_.dictionaryWrites;
    // Clearing before storing the snapshot makes the next take compare against this moment.
    Clear();
    snapshot_ = now;
    return changes;
}

void ChangeLog::Rearm(const Document& document) {
    Clear();
    snapshot_ = SnapshotOf(document);
}

void ChangeLog::Clear() {
    inserted_.Clear();
    deleted_.Clear();
    modified_.Clear();
    optionsSet_.clear();
    selectionChanged_ = pluginDataChanged_ = contentsRestored_ = false;
}

}  // namespace host
