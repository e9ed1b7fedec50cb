// What changed in the document since the plug-ins were last told, for the
// host's notifications.
//
// The document's operations log art as they change it: made (inserted),
// disposed (deleted) and changed in any other way (modified), each art once and
// in the order of its first change, and whether the selection or plug-in data
// changed. Layers, the current layer, the view, the ruler unit and the
// dictionaries are not logged by their writers: the log keeps a snapshot of
// them and compares it with the document when the changes are taken, so a
// change through any writer of a layer's fields or of a dictionary entry is
// seen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/model/art_memory.h"
#include "host/model/document_view.h"

namespace host {

class Document;

// What changed since the last take, by art and layer handle value.
struct DocumentChanges {
    std::vector<uint64_t> inserted;
    std::vector<uint64_t> deleted;
    std::vector<uint64_t> modified;
    // Layers whose title, visibility or editability changed, in layer order.
    std::vector<uint64_t> layerOptions;
    bool layerListChanged = false;  // layers made, removed or reordered
    bool currentLayerChanged = false;
    bool selectionChanged = false;
    // Anything of the document: all of the above, dictionary entries, plug-in
    // data, the ruler unit.
    bool documentChanged = false;
    // The view's zoom, centre or window size.
    bool viewChanged = false;

    bool ArtChanged() const { return !inserted.empty() || !deleted.empty() || !modified.empty(); }
    bool Empty() const { return !documentChanged && !viewChanged; }
};

class ChangeLog {
public:
    ChangeLog();

    void ArtInserted(uint64_t art);
    // Art made and disposed before anyone was told leaves no trace.
    void ArtDeleted(uint64_t art);
    // Art made since the last take stays in the inserted list only.
    void ArtModified(uint64_t art);
    void SelectionChanged() { selectionChanged_ = true; }
    // A layer's options were set: reported even when they end as they were
    // (hidden and shown again to have the layer redrawn).
    void LayerOptionsSet(uint64_t layer);
    void PluginDataChanged() { pluginDataChanged_ = true; }
    // The document's contents were put back as they were (undo): dictionaries
    // and plug-in data may differ without a logged write.
    void ContentsRestored() { contentsRestored_ = true; }

    // Whether a take would answer anything.
    bool Pending(const Document& document) const;
    // What changed since the last take; the document as it is now becomes the
    // snapshot the next take compares with. Art that no longer exists is left
    // out of the inserted and modified lists.
    DocumentChanges Take(const Document& document);
    // Forgets what changed: the next take starts from the document as it is now.
    void Rearm(const Document& document);

private:
    struct LayerState {
        uint64_t layer = 0;
        std::u16string title;
        bool visible = true;
        bool editable = true;
        bool operator==(const LayerState&) const = default;
    };
    struct Snapshot {
        std::vector<LayerState> layers;
        uint64_t currentLayer = 0;
        DocumentView view;
        int16_t rulerUnits = 0;
        uint64_t dictionaryWrites = 0;
    };

    // Art in the order it was added, each once. Taking one out leaves its
    // slot behind, so that a document that disposes many art one by one
    // costs a constant time for each, not a search of the list.
    class ArtList {
    public:
        // Whether the art was not in the list.
        bool Add(uint64_t art);
        // Whether the art was in the list.
        bool Remove(uint64_t art);
        bool Contains(uint64_t art) const { return slots_.count(art) != 0; }
        bool Empty() const { return slots_.empty(); }
        // The art in the list, in the order they were added.
        std::vector<uint64_t> Items() const;
        void Clear();

    private:
        std::vector<uint64_t> order_;                 // with the slots of art taken out
        ArtIndex<uint64_t, size_t> slots_;  // art to its slot in order_
    };

    static Snapshot SnapshotOf(const Document& document);
    void Clear();

    ArtList inserted_, deleted_, modified_;
    std::vector<uint64_t> optionsSet_;
    bool selectionChanged_ = false;
    bool pluginDataChanged_ = false;
    bool contentsRestored_ = false;
    Snapshot snapshot_;
};

}  // namespace host
