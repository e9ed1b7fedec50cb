// The open document: its layers, the art tree of every layer, the document
// dictionary and the modification-stamp counter.
//
// The document owns every art and layer and finds them by handle; a handle
// value is never reused, so a disposed or foreign handle is simply unknown.
// Every change made through the document's operations advances one
// document-wide counter: an art's stamp is the largest counter value of a change
// to it or anything below it. Changes below a plug-in art's edit group mark that
// plug-in art dirty. Dictionary and plug-in data writes leave stamps alone.
// Every change is also logged for the host's notifications (Changes()).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/model/art.h"
#include "host/model/art_memory.h"
#include "host/model/change_log.h"
#include "host/model/dictionary.h"
#include "host/model/document_view.h"
#include "host/model/layer.h"
#include "sdk/host_types.h"

namespace host {

class Document {
public:
    // The deepest an art may sit below its top-level layer's group art.
    static constexpr int kMaxDepth = 256;

    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The file the document was opened from or last saved to; empty for a new one.
    std::string path;
    // The window onto the document (AI Document View Suite).
    DocumentView view;
    // The ruler unit (AI Document Suite function 5), kept in the file: 0 none,
    // 1 inches, 2 centimetres, 3 points, 4 millimetres; other codes are kept
    // as written.
    static constexpr int16_t kRulerNone = 0;
    static constexpr int16_t kRulerInches = 1;
    static constexpr int16_t kRulerCentimetres = 2;
    static constexpr int16_t kRulerPoints = 3;
    static constexpr int16_t kRulerMillimetres = 4;
    int16_t rulerUnits = kRulerPoints;

    Dictionary& Dict() { return dictionary_; }
    const Dictionary& Dict() const { return dictionary_; }

    // Top-level layers, index 0 topmost.
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    Layer* LayerAt(int index) const;
    // The top-level index; -1 for a sublayer.
    int IndexOfLayer(const Layer& layer) const;
    // Any layer, sublayers included.
    Layer* FindLayer(HostLayer handle) const;
    // A new top-level layer with an empty group art, at the index (clamped to 0..count).
    Layer& InsertLayer(int index, std::u16string title);
    // A new sublayer of `parent` whose group art goes before `before`, a child of
    // the parent's group art, or last when null. Null when `before` is not such
    // a child or the group would sit deeper than kMaxDepth.
    Layer* InsertSublayer(Layer& parent, Art* before, std::u16string title);
    // The first sublayer of a layer, topmost first; null when it has none.
    Layer* FirstSublayer(const Layer& layer) const;
    // The next layer below among the layer's siblings; null after the last.
    Layer* NextLayer(const Layer& layer) const;
    // The first layer with the title in ForEachLayer's order; null when none.
    Layer* FindLayerTitled(const std::u16string& title) const;
    // Calls fn(layer) for every layer, top-level layers topmost first, each
    // followed by its sublayers.
    template <class Fn>
    void ForEachLayer(Fn&& fn) const {
        for (const auto& layer : layers_) ForEachLayerFrom(*layer, fn);
    }
    // The current layer: the one last made current while it exists, else the
    // topmost; null without layers. Not kept in document files.
    Layer* CurrentLayer() const {
        auto it = layerIndex_.find(currentLayer_);
        return it != layerIndex_.end() ? it->second : LayerAt(0);
    }
    void SetCurrentLayer(const Layer& layer) { currentLayer_ = layer.HandleValue(); }

    // Art by handle; null for an unknown or disposed handle.
    Art* FindArt(HostArt handle) const;
    size_t ArtCount() const { return arts_.size(); }
    // The layer holding the art.
    Layer* LayerOf(const Art& art) const;
    // Ancestors between the art and its top-level layer's group art.
    int Depth(const Art& art) const;
    // Whether the art is a plug-in art's result group or lies inside one.
    bool InResultGroup(const Art& art) const;

    // Tree edits. Placement codes (HostPaintOrder): 1 directly above the
    // reference, 2 directly below it, 3 first inside the reference group, 4 last
    // inside it. They answer kHostErrBadParam for a placement the tree cannot
    // take and leave the tree unchanged.
    HostErr NewArt(ArtType type, int16_t order, Art& reference, Art** made);
    HostErr DisposeArt(Art& art);
    HostErr MoveArt(Art& art, int16_t order, Art& reference);
    // The copy keeps everything but the selection; `copy` may be null.
    HostErr DuplicateArt(Art& art, int16_t order, Art& reference, Art** copy);

    // A custom name; an empty name or the default text gives the default name back.
    void Rename(Art& art, std::u16string name);
    // Sets the attribute bits under the mask. Selecting art that holds other
    // art (a group, a compound path, a layer's group art, a plug-in art's edit
    // group) selects everything it holds, as the user's click on a group does
    // (plug-in art inside is selected as a whole); deselecting art deselects
    // everything it holds, the art in a plug-in art's edit group included. Only
    // art among its parent's children keeps a selected bit of its own, and
    // never inside a result group: a layer's group art and a plug-in art's
    // edit group read their selection from what they hold. Fully selected
    // (kAttrFullySelected) is the host's reading and is never set.
    void SetAttributes(Art& art, int32_t mask, int32_t value);
    void DeselectAll();
    // Shows or hides the layer; hiding it deselects the art in it and in its
    // sublayers, which the user can no longer see nor click.
    void SetLayerVisible(Layer& layer, bool visible);
    // Records a change of the art's own data (geometry, style, pixels, ...).
    void NoteChange(Art& art) { Touch(art, true); }
    // Advances the art's stamp without any other change.
    void MarkModified(Art& art) { Touch(art, false); }

    // Plug-in art.
    HostErr AttachPluginGroup(Art& art, HostPluginGroup group, std::string name);
    HostErr SetPluginDataSize(Art& art, int64_t size);
    HostErr WritePluginData(Art& art, int64_t offset, const void* bytes, int64_t count);
    // Binds every plug-in art to the group the resolver gives for its internal
    // name (null when none).
    void BindPluginGroups(const std::function<HostPluginGroup(const std::string&)>& resolver);

    uint64_t StampCounter() const { return stampCounter_; }
    // What changed since the plug-ins were last told.
    ChangeLog& Changes() { return changes_; }
    const ChangeLog& Changes() const { return changes_; }
    // After a reader set stamps with Art::SetStampRaw: raises every container's
    // stamp to its newest content and the counter to the newest stamp.
    void SettleStamps(uint64_t counter);
    // Gives the stamps the smallest values that keep their order (equal stamps
    // stay equal, 0 stays 0), so that a document whose stamps sit near the top
    // of their range has room for a session's changes.
    void RenumberStamps();

    // Undo. A copy of the document's contents (dictionary, ruler unit, layers
    // and sublayers, the art tree with every handle value, names, attributes,
    // stamps, dictionaries, geometry, pixels and plug-in data; not the view or
    // the path) to restore later.
    std::unique_ptr<Document> CaptureState() const;
    // Puts the contents of a captured state back and logs the art made,
    // disposed and changed since, so the plug-ins hear of it. Handles of art
    // made since are unknown afterwards; handles of art that existed then name
    // it again. The stamp counter does not go back (a later change gets a
    // stamp never seen before), but until the next change the document counts
    // as saved with the state's counters (FileStampCounter, FileLastHandle).
    void RestoreState(const Document& state);
    // The stamp counter and the last handle value a document file records: the
    // live ones, or the captured state's right after a restore.
    uint64_t FileStampCounter() const;
    uint64_t FileLastHandle() const;

    // Calls fn(art) for every art, in no particular order.
    template <class Fn>
    void ForEachArt(Fn&& fn) const {
        for (const auto& [value, art] : arts_) fn(*art);
    }

private:
    template <class Fn>
    void ForEachLayerFrom(Layer& layer, Fn& fn) const {
        fn(layer);
        for (Layer* sub = FirstSublayer(layer); sub; sub = NextLayer(*sub)) ForEachLayerFrom(*sub, fn);
    }

    struct Slot {
        Art* parent = nullptr;
        Art* before = nullptr;  // null: at the end
    };

    Art& Create(ArtType type, ArtRole role);
    Art& CreateWithParts(ArtType type);
    HostErr ResolveSlot(int16_t order, Art& reference, ArtType placedType, const Art* placed, int placedHeight,
                        Slot* slot) const;
    void Link(Art& art, const Slot& slot);
    void Unlink(Art& art);
    void Forget(Art& art);
    Art& CloneTree(const Art& source);
    int Height(const Art& art) const;
    bool IsWithin(const Art& art, const Art& ancestor) const;
    void ClearSelection(Art& art);
    // Deselects the art inside the container (null: every art), as one
    // selection change.
    void DeselectUnder(const Art* container);
    bool StoresSelection(const Art& art) const;
    void SelectContents(Art& art, bool selected);
    void StampTree(Art& art, uint64_t stamp);
    void Touch(Art& art, bool dirtiesPluginArt);
    void StampUpward(Art& art, uint64_t stamp, bool dirtiesPluginArt);
    uint64_t SettleTree(Art& art);
    void CopyContentsFrom(const Document& source);
    Art& CopyExact(const Art& source);
    void LogRestore(const Document& state);

    Dictionary dictionary_;
    std::vector<std::unique_ptr<Layer>> layers_;
    std::vector<std::unique_ptr<Layer>> sublayers_;  // owned here; their order is the art tree's
    std::unordered_map<uint64_t, Layer*> layerIndex_;
    uint64_t currentLayer_ = 0;  // handle value; 0 for none made current
    ArtIndex<uint64_t, std::unique_ptr<Art>> arts_;
    uint64_t stampCounter_ = 0;
    ChangeLog changes_;
    // Set by RestoreState: the live counters then, and the state's.
    struct RestoredCounters {
        uint64_t liveStamp = 0, liveHandle = 0, stateStamp = 0, stateHandle = 0;
    };
    std::optional<RestoredCounters> restored_;
    // The last handle value handed out when the state was captured.
    uint64_t capturedLastHandle_ = 0;
};

// Children of a container, first (topmost) to last.
template <class Fn>
void ForEachChild(const Art& art, Fn&& fn) {
    for (Art* child = art.FirstChild(); child;) {
        Art* next = child->Next();
        fn(*child);
        child = next;
    }
}

}  // namespace host
