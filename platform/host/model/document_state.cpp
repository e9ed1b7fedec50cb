// Capturing the document's contents and putting them back, for undo.
#include <set>

#include "host/model/document.h"
#include "host/model/handle_values.h"

namespace host {

namespace {

// Handle values of every art, and of the selected ones.
void CollectArt(const Document& document, std::set<uint64_t>* all, std::set<uint64_t>* selected) {
    // Each art ForEachArt reaches is listed by handle value; sets keep the values sorted and
    // unique for the lookups in LogRestore.
    document.ForEachArt([&](const Art& art) {
        all->insert(art.HandleValue());
        if (art.Attributes() & kAttrSelected) selected->insert(art.HandleValue());
    });
}

// Whether putting the state's art back changes the art: its stamp, or data
// whose writes leave stamps alone (its dictionary, plug-in data).
bool RestoreChanges(const Art& now, const Art& then) {
    if (now.Stamp() != then.Stamp() || now.Dict().All() != then.Dict().All()) return true;
    const PluginArtData* a = now.Plugin();
    const PluginArtData* b = then.Plugin();
    // Plug-in data is compared only when both arts carry it.
    return a && b && a->data != b->data;
}

}  // namespace

Art& Document::CopyExact(const Art& source) {
    // The copy keeps the source's handle value, so handles handed out before a capture name the
    // same art after a restore; `art` stays valid after the move, which only hands ownership to
    // arts_.
    std::unique_ptr<Art> owned(new Art(source.type_, source.role_, source.handleValue_));
    Art& art = *owned;
    arts_.emplace(art.handleValue_, std::move(owned));
    art.customName_ = source.customName_;
    art.attributes_ = source.attributes_;
    art.excluded_ = source.excluded_;
    art.stamp_ = source.stamp_;
    art.dictionary_ = source.dictionary_;
    if (const PluginArtData* plugin = source.Plugin()) {
        PluginArtData data = *plugin;
        // The edit and result groups are copied recursively and pointed back at the new art as
        // their parent.
        data.editGroup = &CopyExact(*plugin->editGroup);
        data.resultGroup = &CopyExact(*plugin->resultGroup);
        data.editGroup->parent_ = &art;
        data.resultGroup->parent_ = &art;
        art.payload_ = std::move(data);
    } else {
        art.payload_ = source.payload_;
    }
    // Children are copied first to last, each subtree whole before the next sibling, so sublayer
    // group arts inside them land in arts_ too.
    for (const Art* child = source.firstChild_; child; child = child->next_) Link(CopyExact(*child), Slot{&art, nullptr});
    return art;
}

void Document::CopyContentsFrom(const Document& source) {
    layerIndex_.clear();
    layers_.clear();
    sublayers_.clear();
    arts_.clear();
    dictionary_ = source.dictionary_;
    currentLayer_ = source.currentLayer_;
    rulerUnits = source.rulerUnits;
    for (const auto& sourceLayer : source.layers_) {
        Art& group = CopyExact(sourceLayer->Group());
        std::unique_ptr<Layer> layer(new Layer(sourceLayer->handleValue_, &group));
        layer->title = sourceLayer->title;
        layer->visible = sourceLayer->visible;
        layer->editable = sourceLayer->editable;
        group.ownerLayer_ = layer.get();
        layerIndex_.emplace(layer->HandleValue(), layer.get());
        layers_.push_back(std::move(layer));
    }
    // Sublayers: their group arts came with their parents' art; parents are
    // made before their sublayers.
    for (const auto& sourceLayer : source.sublayers_) {
        // The group is looked up by handle value, which the copied group kept; at() throws when
        // the parent layer is not yet indexed, hence parents first.
        Art& group = *arts_.at(sourceLayer->Group().handleValue_);
        std::unique_ptr<Layer> layer(new Layer(sourceLayer->handleValue_, &group));
        layer->title = sourceLayer->title;
        layer->visible = sourceLayer->visible;
        layer->editable = sourceLayer->editable;
        layer->parent_ = layerIndex_.at(sourceLayer->parent_->handleValue_);
        group.ownerLayer_ = layer.get();
        layerIndex_.emplace(layer->HandleValue(), layer.get());
        sublayers_.push_back(std::move(layer));
    }
}

std::unique_ptr<Document> Document::CaptureState() const {
    auto state = std::make_unique<Document>();
    state->CopyContentsFrom(*this);
    // Using FileStampCounter and FileLastHandle means a capture made right after a restore, with
    // nothing changed since, records the restored state's counters rather than the live ones.
    state->stampCounter_ = FileStampCounter();
    state->capturedLastHandle_ = FileLastHandle();
    return state;
}

void Document::LogRestore(const Document& state) {
    std::set<uint64_t> now, nowSelected, then, thenSelected;
    CollectArt(*this, &now, &nowSelected);
    CollectArt(state, &then, &thenSelected);
    // Only-now handles are reported deleted, only-in-state handles inserted, and shared ones
    // modified when RestoreChanges says so, in ascending handle order.
    for (uint64_t value : now)
        if (!then.count(value)) changes_.ArtDeleted(value);
    for (uint64_t value : then) {
        if (!now.count(value)) {
            changes_.ArtInserted(value);
            continue;
        }
        const HostArt handle = reinterpret_cast<HostArt>(static_cast<uintptr_t>(value));
        if (RestoreChanges(*FindArt(handle), *state.FindArt(handle))) changes_.ArtModified(value);
    }
    if (nowSelected != thenSelected) changes_.SelectionChanged();
    changes_.ContentsRestored();
}

void Document::RestoreState(const Document& state) {
    // Copy first: when memory runs out the document stays as it is.
    Document copy;
    copy.CopyContentsFrom(state);
    // Logged before the swap, while this document still holds the contents being replaced, so
    // FindArt sees the old art on this side.
    LogRestore(state);
    std::swap(dictionary_, copy.dictionary_);
    std::swap(layers_, copy.layers_);
    std::swap(sublayers_, copy.sublayers_);
    std::swap(layerIndex_, copy.layerIndex_);
    std::swap(arts_, copy.arts_);
    currentLayer_ = copy.currentLayer_;
    rulerUnits = copy.rulerUnits;
    // The live stamp counter and last handle are not rolled back; restored_ pairs them with the
    // state's captured values for the File functions.
    restored_ = RestoredCounters{stampCounter_, LastHandleValue(), state.stampCounter_, state.capturedLastHandle_};
}

uint64_t Document::FileStampCounter() const {
    // Example: a state captured with counter 40 is restored while the live counter is 55; until
    // the counter moves past 55 or a new handle is handed out, this returns 40, afterwards the
    // live value.
    if (restored_ && restored_->liveStamp == stampCounter_ && restored_->liveHandle == LastHandleValue())
        return restored_->stateStamp;
    return stampCounter_;
}

uint64_t Document::FileLastHandle() const {
    if (restored_ && restored_->liveStamp == stampCounter_ && restored_->liveHandle == LastHandleValue())
        return restored_->stateHandle;
    return LastHandleValue();
}

}  // namespace host
