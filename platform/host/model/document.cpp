/*
 * Keeps the art tree as doubly linked child lists under parent art, with every art owned by arts_
 * under a handle value and every layer indexed by handle in layerIndex_. An edit first checks the
 * placement with ResolveSlot, then splices the list with Link and Unlink, then takes a fresh
 * stampCounter_ value, which StampTree spreads down new art and StampUpward spreads up to every
 * ancestor, and finally logs a ChangeLog entry. A plug-in art's edit and result groups point to it
 * as parent but sit in no child list, so ForEachPart reaches them along with the children when art
 * is forgotten, cloned, stamped or deselected. Selection bits stay only on art that
 * StoresSelection allows, and selecting a container selects its children instead.
 */
#include "host/model/document.h"

#include <algorithm>
#include <cassert>

#include "host/byte_copy.h"
#include "host/model/art_reach.h"
#include "host/model/handle_values.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

// The handle's address as an integer, which is the key of arts_ and layerIndex_, so a lookup never
// reads through the handle.
uint64_t ValueOf(const void* handle) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle)); }

// The art's children and a plug-in art's two groups.
template <class A, class Fn>
void ForEachPart(A& art, Fn&& fn) {
    // Children come first, topmost to last; the two groups follow because they hang off the
    // plug-in data and not off the child list.
    for (Art* child = art.FirstChild(); child; child = child->Next()) fn(*child);
    if (auto* plugin = art.Plugin()) {
        if (plugin->editGroup) fn(*plugin->editGroup);
        if (plugin->resultGroup) fn(*plugin->resultGroup);
    }
}

}  // namespace

Document::Document() = default;
Document::~Document() = default;

// Layers

Layer* Document::LayerAt(int index) const {
    if (index < 0 || index >= LayerCount()) return nullptr;
    return layers_[static_cast<size_t>(index)].get();
}

int Document::IndexOfLayer(const Layer& layer) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].get() == &layer) return static_cast<int>(i);
    return -1;
}

Layer* Document::FindLayer(HostLayer handle) const {
    auto it = layerIndex_.find(ValueOf(handle));
    return it == layerIndex_.end() ? nullptr : it->second;
}

// The group art is created but never linked: a top-level layer's group has no parent, which is why
// Depth counts from it and LayerOf stops at it, and why it takes its stamp directly instead of
// through StampUpward.
Layer& Document::InsertLayer(int index, std::u16string title) {
    Art& group = Create(ArtType::group, ArtRole::layerGroup);
    std::unique_ptr<Layer> layer(new Layer(NewHandleValue(), &group));
    layer->title = std::move(title);
    group.ownerLayer_ = layer.get();
    group.stamp_ = ++stampCounter_;
    // Clamped after creation; with three layers, index 7 becomes 3 (bottom) and -2 becomes 0
    // (topmost).
    index = std::clamp(index, 0, LayerCount());
    Layer& made = *layer;
    layerIndex_.emplace(made.HandleValue(), &made);
    layers_.insert(layers_.begin() + index, std::move(layer));
    return made;
}

Layer* Document::InsertSublayer(Layer& parent, Art* before, std::u16string title) {
    Art& parentGroup = parent.Group();
    if (before && before->parent_ != &parentGroup) return nullptr;
    // The new group sits one level below the parent's group, so a parent group at depth 256 would
    // give 257 and is refused.
    if (Depth(parentGroup) + 1 > kMaxDepth) return nullptr;
    Art& group = Create(ArtType::group, ArtRole::layerGroup);
    std::unique_ptr<Layer> layer(new Layer(NewHandleValue(), &group));
    layer->title = std::move(title);
    layer->parent_ = &parent;
    group.ownerLayer_ = layer.get();
    // Linked into the parent's group, so the art tree fixes the sublayer order; sublayers_ only
    // owns the layer.
    Link(group, Slot{&parentGroup, before});
    // Passing false stamps every ancestor but marks no plug-in art dirty.
    StampUpward(group, ++stampCounter_, false);
    Layer& made = *layer;
    layerIndex_.emplace(made.HandleValue(), &made);
    sublayers_.push_back(std::move(layer));
    return &made;
}

namespace {

// The first layer group art from `art` on among its siblings.
Layer* LayerFrom(const Art* art) {
    // Art that is not a layer group, lying between sublayer groups, is skipped.
    for (; art; art = art->Next())
        if (art->OwnerLayer()) return art->OwnerLayer();
    return nullptr;
}

}  // namespace

Layer* Document::FirstSublayer(const Layer& layer) const { return LayerFrom(layer.Group().FirstChild()); }

Layer* Document::NextLayer(const Layer& layer) const {
    // A sublayer's next sibling is found through its group's later siblings; a top-level layer
    // goes by index, so the last one asks LayerAt(count), which gives null.
    if (layer.Parent()) return LayerFrom(layer.Group().Next());
    return LayerAt(IndexOfLayer(layer) + 1);
}

Layer* Document::FindLayerTitled(const std::u16string& title) const {
    Layer* found = nullptr;
    ForEachLayer([&](Layer& layer) {
        // The !found test keeps the first match, because ForEachLayer cannot stop early.
        if (!found && layer.title == title) found = &layer;
    });
    return found;
}

// Lookups

Art* Document::FindArt(HostArt handle) const {
    auto it = arts_.find(ValueOf(handle));
    return it == arts_.end() ? nullptr : it->second.get();
}

Layer* Document::LayerOf(const Art& art) const {
    for (const Art* a = &art; a; a = a->parent_)
        if (a->ownerLayer_) return a->ownerLayer_;
    return nullptr;
}

int Document::Depth(const Art& art) const {
    int depth = 0;
    // A top-level layer's group art has no parent and so depth 0; a path in it has depth 1.
    for (const Art* a = art.parent_; a; a = a->parent_) ++depth;
    return depth;
}

bool Document::InResultGroup(const Art& art) const {
    for (const Art* a = &art; a; a = a->parent_)
        if (a->role_ == ArtRole::resultGroup) return true;
    return false;
}

int Document::Height(const Art& art) const {
    int height = 0;
    // Leaf art gives 0 and a group holding one path gives 1; a plug-in art counts its two groups
    // like children, so even empty it gives 1.
    ForEachPart(art, [&](const Art& part) { height = std::max(height, 1 + Height(part)); });
    return height;
}

bool Document::IsWithin(const Art& art, const Art& ancestor) const {
    for (const Art* a = &art; a; a = a->parent_)
        if (a == &ancestor) return true;
    return false;
}

// Creation and links

Art& Document::Create(ArtType type, ArtRole role) {
    // Each art gets a new handle value, which is also its key in arts_; arts_ owns it, and it
    // starts unlinked.
    const uint64_t value = NewHandleValue();
    std::unique_ptr<Art> art(new Art(type, role, value));
    Art& made = *art;
    arts_.emplace(value, std::move(art));
    return made;
}

Art& Document::CreateWithParts(ArtType type) {
    Art& art = Create(type, ArtRole::ordinary);
    if (PluginArtData* plugin = art.Plugin()) {
        plugin->editGroup = &Create(ArtType::group, ArtRole::editGroup);
        plugin->resultGroup = &Create(ArtType::group, ArtRole::resultGroup);
        // The groups point to the plug-in art as parent but are not linked, so InChildList is
        // false for them.
        plugin->editGroup->parent_ = &art;
        plugin->resultGroup->parent_ = &art;
    }
    return art;
}

HostErr Document::ResolveSlot(int16_t order, Art& reference, ArtType placedType, const Art* placed, int placedHeight,
                              Slot* slot) const {
    Slot resolved;
    switch (order) {
        case kHostPlaceAbove:
        case kHostPlaceBelow:
            // Above and below need the reference in a child list, which a top-level layer group
            // and a plug-in art's groups lack.
            if (!reference.InChildList()) return kHostErrBadParam;
            resolved.parent = reference.parent_;
            // Children run topmost first, so above goes before the reference and below goes before
            // its next sibling, or last when it has none.
            resolved.before = order == kHostPlaceAbove ? &reference : reference.next_;
            break;
        case kHostPlaceInsideFirst:
        case kHostPlaceInsideLast:
            if (!reference.IsContainer()) return kHostErrBadParam;
            resolved.parent = &reference;
            // Inside last uses a null before, which Link reads as appending.
            resolved.before = order == kHostPlaceInsideFirst ? reference.firstChild_ : nullptr;
            break;
        default:
            return kHostErrBadParam;
    }
    // A compound path holds paths only.
    if (resolved.parent->type_ == ArtType::compoundPath && placedType != ArtType::path) return kHostErrBadParam;
    // Art cannot go inside itself.
    if (placed && IsWithin(*resolved.parent, *placed)) return kHostErrBadParam;
    // placedHeight counts the levels the placed art brings below itself: a group with one path
    // (height 1) inside a parent at depth 254 gives 256 and is allowed; at depth 255 it gives 257
    // and is refused.
    if (Depth(*resolved.parent) + 1 + placedHeight > kMaxDepth) return kHostErrBadParam;
    *slot = resolved;
    return kHostOK;
}

void Document::Link(Art& art, const Slot& slot) {
    assert(!art.parent_ && !art.next_ && !art.prev_);
    Art& parent = *slot.parent;
    art.parent_ = &parent;
    art.next_ = slot.before;
    // The art takes before's old predecessor, or the parent's last child when appending; then its
    // neighbours, or the parent's first and last ends, are pointed at it.
    art.prev_ = slot.before ? slot.before->prev_ : parent.lastChild_;
    if (art.prev_)
        art.prev_->next_ = &art;
    else
        parent.firstChild_ = &art;
    if (art.next_)
        art.next_->prev_ = &art;
    else
        parent.lastChild_ = &art;
}

void Document::Unlink(Art& art) {
    Art* parent = art.parent_;
    assert(parent && art.InChildList());
    if (art.prev_)
        art.prev_->next_ = art.next_;
    else
        parent->firstChild_ = art.next_;
    if (art.next_)
        art.next_->prev_ = art.prev_;
    else
        parent->lastChild_ = art.prev_;
    // Clearing the links lets Link's assertion hold when MoveArt relinks the art.
    art.parent_ = art.prev_ = art.next_ = nullptr;
}

void Document::Forget(Art& art) {
    // An explicit stack gathers the whole subtree's handle values before anything is erased,
    // because erasing from arts_ destroys the art whose parts would still be walked.
    std::vector<uint64_t> values;
    std::vector<Art*> pending{&art};
    while (!pending.empty()) {
        Art* a = pending.back();
        pending.pop_back();
        values.push_back(a->handleValue_);
        ForEachPart(*a, [&](Art& part) { pending.push_back(&part); });
    }
    for (uint64_t value : values) {
        changes_.ArtDeleted(value);
        arts_.erase(value);
    }
}

Art& Document::CloneTree(const Art& source) {
    // The copy gets a new handle and the ordinary role; a plug-in art's cloned groups get their
    // edit and result roles and their parent back, since every clone comes out ordinary and
    // unparented.
    Art& copy = Create(source.type_, ArtRole::ordinary);
    copy.customName_ = source.customName_;
    copy.attributes_ = source.attributes_;
    copy.excluded_ = source.excluded_;
    copy.dictionary_ = source.dictionary_;
    if (const PluginArtData* plugin = source.Plugin()) {
        // PluginArtData is copied whole, then its group pointers, which still name the source's
        // groups, are replaced by the clones.
        PluginArtData data = *plugin;
        data.editGroup = &CloneTree(*plugin->editGroup);
        data.resultGroup = &CloneTree(*plugin->resultGroup);
        data.editGroup->role_ = ArtRole::editGroup;
        data.resultGroup->role_ = ArtRole::resultGroup;
        data.editGroup->parent_ = &copy;
        data.resultGroup->parent_ = &copy;
        copy.payload_ = std::move(data);
    } else {
        copy.payload_ = source.payload_;
    }
    // Children are cloned recursively and appended in order, which keeps the topmost-first order;
    // stamps are not copied, because DuplicateArt stamps the whole copy afterwards.
    for (Art* child = source.firstChild_; child; child = child->next_) Link(CloneTree(*child), Slot{&copy, nullptr});
    return copy;
}

void Document::ClearSelection(Art& art) {
    // The bit is cleared directly, with no log entry and no stamp; callers use this only on a
    // fresh copy or on art just moved into a result group.
    art.attributes_ &= ~kAttrSelected;
    ForEachPart(art, [&](Art& part) { ClearSelection(part); });
}

// Stamps

void Document::StampTree(Art& art, uint64_t stamp) {
    art.stamp_ = stamp;
    ForEachPart(art, [&](Art& part) { StampTree(part, stamp); });
}

void Document::StampUpward(Art& art, uint64_t stamp, bool dirtiesPluginArt) {
    for (Art* a = &art; a; a = a->parent_) {
        a->stamp_ = stamp;
        // The edit group's parent_ is its plug-in art, set in CreateWithParts and CloneTree; the
        // walk then goes on up to the root.
        if (dirtiesPluginArt && a->role_ == ArtRole::editGroup) a->parent_->Plugin()->dirty = true;
    }
}

void Document::Touch(Art& art, bool dirtiesPluginArt) {
    StampUpward(art, ++stampCounter_, dirtiesPluginArt);
    changes_.ArtModified(art.handleValue_);
}

uint64_t Document::SettleTree(Art& art) {
    uint64_t newest = art.stamp_;
    // Post-order: a container ends with the largest stamp in its subtree, so a group stamped 3
    // that holds stamps 5 and 9 becomes 9.
    ForEachPart(art, [&](Art& part) { newest = std::max(newest, SettleTree(part)); });
    art.stamp_ = newest;
    return newest;
}

void Document::SettleStamps(uint64_t counter) {
    uint64_t newest = counter;
    // Sublayers are reached through their top-level layer's tree, and the counter never falls
    // below the value passed in.
    for (const auto& layer : layers_) newest = std::max(newest, SettleTree(layer->Group()));
    stampCounter_ = newest;
}

// Tree edits

HostErr Document::NewArt(ArtType type, int16_t order, Art& reference, Art** made) {
    Slot slot;
    // A plug-in art brings its two groups one level below it; any other new art is a leaf.
    const int height = type == ArtType::plugin ? 1 : 0;
    if (HostErr err = ResolveSlot(order, reference, type, nullptr, height, &slot)) return err;
    Art& art = CreateWithParts(type);
    // A new path takes the style of a reference path.
    if (art.Path() && reference.Path()) art.Path()->style = reference.Path()->style;
    Link(art, slot);
    const uint64_t stamp = ++stampCounter_;
    StampTree(art, stamp);
    // Stamping from the parent upward with dirtiesPluginArt marks a plug-in art dirty when the new
    // art lands in its edit group.
    StampUpward(*slot.parent, stamp, true);
    changes_.ArtInserted(art.handleValue_);
    if (made) *made = &art;
    return kHostOK;
}

HostErr Document::DisposeArt(Art& art) {
    // Only ordinary art in a child list can be disposed, which refuses sublayer groups and plug-in
    // groups.
    if (!art.InChildList() || art.role_ != ArtRole::ordinary) return kHostErrBadParam;
    // The parent is taken before Unlink clears parent_; the parent is then stamped, and the change
    // is logged against it.
    Art& parent = *art.parent_;
    Unlink(art);
    Forget(art);
    Touch(parent, true);
    return kHostOK;
}

HostErr Document::MoveArt(Art& art, int16_t order, Art& reference) {
    if (!art.InChildList() || art.role_ != ArtRole::ordinary || &art == &reference) return kHostErrBadParam;
    Slot slot;
    if (HostErr err = ResolveSlot(order, reference, art.type_, &art, Height(art), &slot)) return err;
    // When moving art below its previous sibling, before comes out as the art itself, which cannot
    // be linked to once the art is unlinked; its next sibling is used instead. For children A, B,
    // moving B below A relinks B last, where it already was.
    if (slot.before == &art) slot.before = art.next_;  // it stays where it is
    Art& oldParent = *art.parent_;
    Unlink(art);
    Link(art, slot);
    // Art inside a result group keeps no selection bit, so art moved into one loses its bits.
    if (InResultGroup(art)) ClearSelection(art);
    const uint64_t stamp = ++stampCounter_;
    // Both the old ancestor chain and the new one take the stamp, and either may mark its plug-in
    // art dirty.
    StampUpward(oldParent, stamp, true);
    StampUpward(art, stamp, true);
    changes_.ArtModified(art.handleValue_);
    return kHostOK;
}

HostErr Document::DuplicateArt(Art& art, int16_t order, Art& reference, Art** copy) {
    if (art.role_ == ArtRole::layerGroup) return kHostErrBadParam;
    Slot slot;
    // No placed art is given, so a copy may go inside the art it copies.
    if (HostErr err = ResolveSlot(order, reference, art.type_, nullptr, Height(art), &slot)) return err;
    Art& made = CloneTree(art);
    ClearSelection(made);
    Link(made, slot);
    const uint64_t stamp = ++stampCounter_;
    StampTree(made, stamp);
    StampUpward(*slot.parent, stamp, true);
    changes_.ArtInserted(made.handleValue_);
    if (copy) *copy = &made;
    return kHostOK;
}

// Names and attributes

void Document::Rename(Art& art, std::u16string name) {
    std::optional<std::u16string> custom;
    // A name equal to the default is stored as no custom name.
    if (!name.empty() && name != art.DefaultName()) custom = std::move(name);
    // Nothing is set or stamped when both sides have no custom name, or both have the same one.
    if (custom.has_value() == art.HasCustomName() && (!custom || *custom == art.CustomName())) return;
    art.SetNameRaw(std::move(custom));
    Touch(art, true);
}

bool Document::StoresSelection(const Art& art) const { return art.role_ == ArtRole::ordinary && !InResultGroup(art); }

void Document::SelectContents(Art& art, bool selected) {
    const int32_t value = selected ? kAttrSelected : 0;
    if (art.IsContainer()) {
        // A click on a group or layer selects none of the hidden or locked art
        // it holds (nor what a hidden or locked sublayer holds).
        ForEachChild(art, [&](Art& child) {
            // Deselecting reaches every child, while selecting skips any child for which
            // WhyOutOfReachItself gives a reason; SetAttributes then recurses into nested
            // containers.
            if (!selected || !WhyOutOfReachItself(child)) SetAttributes(child, kAttrSelected, value);
        });
    } else if (PluginArtData* plugin = art.Plugin(); plugin && plugin->editGroup && !selected) {
        // Selecting a plug-in art leaves its edit group alone, but deselecting it clears the group
        // too.
        SetAttributes(*plugin->editGroup, kAttrSelected, 0);
    }
}

void Document::SetAttributes(Art& art, int32_t mask, int32_t value) {
    mask &= ~kAttrFullySelected;
    if (mask & kAttrSelected) {
        SelectContents(art, (value & kAttrSelected) != 0);
        // Selected or deselected as a whole: no single anchors stay chosen.
        if (PathData* path = art.Path()) path->anchorSelection.clear();
    }
    // Only the bits under the mask change: attributes 0101, mask 0011 and value 0010 give 0100 |
    // 0010 = 0110.
    int32_t next = (art.attributes_ & ~mask) | (value & mask);
    // Art that cannot store selection keeps its bit clear, and its contents carry the selection
    // instead.
    if (!StoresSelection(art)) next &= ~kAttrSelected;
    const int32_t changed = next ^ art.attributes_;
    // With no bit of its own changed, nothing is stamped or logged, though SelectContents may
    // already have changed the contents.
    if (!changed) return;
    art.attributes_ = next;
    if (changed & kAttrSelected) changes_.SelectionChanged();
    // Selecting art is no edit of the art, nor of the plug-in art whose edit
    // group holds it.
    if (changed & ~kAttrSelected)
        Touch(art, true);
    else
        StampUpward(art, ++stampCounter_, false);
}

void Document::SetLayerVisible(Layer& layer, bool visible) {
    layer.visible = visible;
    // The sublayers' groups lie inside the layer's group, so their art is deselected as well.
    if (!visible) DeselectUnder(&layer.Group());
}

void Document::DeselectAll() { DeselectUnder(nullptr); }

void Document::DeselectUnder(const Art* container) {
    std::vector<Art*> selected;
    // Every art is checked first and cleared after, so one SelectionChanged and one stamp cover
    // all of them; IsWithin also counts the container itself.
    for (const auto& [value, art] : arts_)
        if ((art->attributes_ & kAttrSelected) && (!container || IsWithin(*art, *container)))
            selected.push_back(art.get());
    if (selected.empty()) return;
    changes_.SelectionChanged();
    const uint64_t stamp = ++stampCounter_;
    for (Art* art : selected) {
        art->attributes_ &= ~kAttrSelected;
        StampUpward(*art, stamp, false);
    }
}

// Plug-in art

HostErr Document::AttachPluginGroup(Art& art, HostPluginGroup group, std::string name) {
    PluginArtData* plugin = art.Plugin();
    if (!plugin) return kHostErrWrongType;
    // A group can be attached only once, and an empty name is refused because BindPluginGroups
    // reads an empty name as no group.
    if (!plugin->groupName.empty() || name.empty()) return kHostErrBadParam;
    plugin->groupName = std::move(name);
    plugin->group = group;
    plugin->dirty = true;
    Touch(art, true);
    return kHostOK;
}

HostErr Document::SetPluginDataSize(Art& art, int64_t size) {
    PluginArtData* plugin = art.Plugin();
    if (!plugin) return kHostErrWrongType;
    if (size < 0 || size > PluginArtData::kMaxDataSize) return kHostErrBadParam;
    // Growing fills the new bytes with zeros. Neither data call stamps the art; each only marks it
    // dirty and logs the change.
    plugin->data.resize(static_cast<size_t>(size), 0);
    plugin->dirty = true;
    changes_.PluginDataChanged();
    return kHostOK;
}

HostErr Document::WritePluginData(Art& art, int64_t offset, const void* bytes, int64_t count) {
    PluginArtData* plugin = art.Plugin();
    if (!plugin) return kHostErrWrongType;
    // Null bytes are accepted only when count is 0.
    if (offset < 0 || count < 0 || (count > 0 && !bytes)) return kHostErrBadParam;
    // The test count > max - offset cannot overflow, since offset is already at most max, whereas
    // offset + count could; offset max with count 1 gives 1 > 0, which is refused.
    if (offset > PluginArtData::kMaxDataSize || count > PluginArtData::kMaxDataSize - offset) return kHostErrBadParam;
    const auto end = static_cast<size_t>(offset + count);
    // Writing past the end grows the data with zeros: 4 bytes with offset 10 and count 2 become 12
    // bytes, with bytes 4 to 9 zero.
    if (plugin->data.size() < end) plugin->data.resize(end, 0);
    CopyBytes(plugin->data.data() + offset, bytes, static_cast<size_t>(count));
    plugin->dirty = true;
    changes_.PluginDataChanged();
    return kHostOK;
}

void Document::BindPluginGroups(const std::function<HostPluginGroup(const std::string&)>& resolver) {
    // Every plug-in art is rebound, linked or not; an empty name gives null without calling the
    // resolver.
    for (const auto& [value, art] : arts_)
        if (PluginArtData* plugin = art->Plugin())
            plugin->group = plugin->groupName.empty() ? nullptr : resolver(plugin->groupName);
}

}  // namespace host
