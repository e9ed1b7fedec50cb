// Wrapping art into dash art and taking it out again, over single arts and over
// a layer's art tree, and the flyout's per-art dash commands.
#include "effects/dash_plugin_group.h"

#include <functional>

#include "document/art_walk.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

// The user attribute bit that ReleaseDashArt sets and then clears on the dash art before taking
// its members out.
constexpr int32_t kLockedMask = 2;

// A failed lookup answers 0 rather than an error, so the callers' type tests simply fail and the
// walk goes on.
int16_t ArtType(HostArt art) {
    int16_t type = 0;
    if (suites::Art->GetArtType(art, &type) != 0) return 0;
    return type;
}

// False both for an ordinary group and when the host call fails; the walks below use it to keep
// out of sublayers.
bool IsLayerGroup(HostArt art) {
    int32_t isLayerGroup = 0;
    return suites::Art->IsArtLayerGroup(art, &isLayerGroup) == 0 && isLayerGroup != 0;
}

// True only when both host calls succeed and the edit group has no first child, so a failed lookup
// reads as having members and ApplyDashInTree keeps the art.
bool HasNoMembers(HostArt pluginArt) {
    HostArt edit = nullptr;
    HostArt first = nullptr;
    return suites::PluginGroup->GetPluginArtEditArt(pluginArt, &edit) == 0 &&
           suites::Art->GetArtFirstChild(edit, &first) == 0 && !first;
}

// Runs the action on every dash art below the container, entering groups but
// not sublayers; each next sibling is fetched first, so the action may move
// or dispose the art. The first error ends the walk.
HostErr ForEachDashArt(const DashPluginGroup& dash, HostArt container, const std::function<HostErr(HostArt)>& action) {
    HostArt child = nullptr;
    if (HostErr err = suites::Art->GetArtFirstChild(container, &child)) return err;
    while (child) {
        HostArt next = nullptr;
        if (HostErr err = suites::Art->GetArtSibling(child, &next)) return err;
        HostErr err = 0;
        // Owned dash art goes to the action and is not entered, so its members are never visited.
        if (dash.OwnsArt(child))
            err = action(child);
        else if (ArtType(child) == kHostArtGroup && !IsLayerGroup(child))
            err = ForEachDashArt(dash, child, action);
        if (err) return err;
        child = next;
    }
    return 0;
}

}  // namespace

// The new art is placed above the given one, and the given art then moves into its empty edit
// group, so Update builds from it; a failing step returns at once and leaves what was made so far
// in the document.
HostErr DashPluginGroup::WrapInDashArt(HostArt art) {
    HostArt dashArt = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtPlugin, kHostPlaceAbove, art, &dashArt)) return err;
    if (HostErr err = suites::PluginGroup->AttachPluginGroup(dashArt, Group())) return err;
    if (HostErr err = suites::PluginGroup->SetPluginArtDataSize(dashArt, 0)) return err;
    HostArt edit = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(dashArt, &edit)) return err;
    if (HostErr err = suites::Art->ReorderArt(art, kHostPlaceInsideLast, edit)) return err;
    if (HostErr err = Update(dashArt)) return err;
    return suites::PluginGroup->MarkPluginArtClean(dashArt);
}

// Members are taken one at a time as the edit group's first child and each moved directly above
// the dash art until the group is empty; a failing move returns with the rest still inside and
// nothing disposed, and with dispose 0 the emptied art stays in place.
HostErr DashPluginGroup::ReleaseDashArt(HostArt art, int32_t dispose) {
    if (HostErr err = suites::Art->SetArtUserAttr(art, kLockedMask, kLockedMask)) return err;
    if (HostErr err = suites::Art->SetArtUserAttr(art, kLockedMask, 0)) return err;
    HostArt edit = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    for (;;) {
        HostArt member = nullptr;
        if (HostErr err = suites::Art->GetArtFirstChild(edit, &member)) return err;
        if (!member) break;
        if (HostErr err = suites::Art->ReorderArt(member, kHostPlaceAbove, art)) return err;
    }
    return dispose ? suites::Art->DisposeArt(art) : 0;
}

HostErr DashPluginGroup::ReleaseDashArtInTree(HostArt container) {
    return ForEachDashArt(*this, container, [this](HostArt art) { return ReleaseDashArt(art, 1); });
}

// markDirty marks owned dash art dirty, disposeEmpty removes owned dash art left with no members,
// and wrap puts each visible dash-patterned path, and each visible foreign plug-in art whose
// result has a dashed stroke, into new dash art; each next sibling is fetched first, because
// wrapping moves the child into the new art's edit group and disposing removes it.
HostErr DashPluginGroup::ApplyDashInTree(HostArt container, int32_t markDirty, int32_t wrap, int32_t disposeEmpty) {
    // All of a layer's dash art is rebuilt with its divider as it is now.
    if (markDirty && IsLayerGroup(container))
        if (HostErr err = NoteLayerDividerUse(container)) return err;
    HostArt child = nullptr;
    if (HostErr err = suites::Art->GetArtFirstChild(container, &child)) return err;
    while (child) {
        HostArt next = nullptr;
        if (HostErr err = suites::Art->GetArtSibling(child, &next)) return err;
        HostErr err = 0;
        const int16_t type = ArtType(child);
        // Owned dash art is not entered, so art already inside dash art is not wrapped a second
        // time.
        if (type == kHostArtPlugin && OwnsArt(child)) {
            if (markDirty) err = suites::PluginGroup->MarkPluginArtDirty(child);
            if (!err && disposeEmpty && HasNoMembers(child)) err = suites::Art->DisposeArt(child);
        } else if (type == kHostArtPlugin) {
            HostArt result = nullptr;
            if (wrap && !IsHiddenArt(child) && suites::PluginGroup->GetPluginArtResultArt(child, &result) == 0 &&
                result && HasDashedStroke(result))
                err = WrapInDashArt(child);
        } else if (type == kHostArtGroup) {
            if (!IsLayerGroup(child)) err = ApplyDashInTree(child, markDirty, wrap, disposeEmpty);
        } else if (type == kHostArtPath && wrap && !IsHiddenArt(child)) {
            HostPathStyle style{};
            if (suites::PathStyle->GetPathStyle(child, &style, nullptr) == 0 && IsDashPatterned(style))
                err = WrapInDashArt(child);
        }
        if (err) return err;
        child = next;
    }
    return 0;
}

// A failed update returns before the art is marked clean and ends the walk.
HostErr DashPluginGroup::UpdateDashArtInTree(HostArt container) {
    return ForEachDashArt(*this, container, [this](HostArt art) {
        if (HostErr err = UpdateDashArt(art)) return err;
        return suites::PluginGroup->MarkPluginArtClean(art);
    });
}

// Only markDirty is set: the layer's divider is noted and its dash art marked dirty, with nothing
// wrapped or disposed.
HostErr DashPluginGroup::RefreshDashInCurrentLayer() {
    HostLayer layer = nullptr;
    if (HostErr err = suites::Layer->GetCurrentLayer(&layer)) return err;
    HostArt group = nullptr;
    if (HostErr err = suites::Art->GetFirstArtOfLayer(layer, &group)) return err;
    return ApplyDashInTree(group, 1, 0, 0);
}

HostErr RefreshDashArt(HostArt art) { return gDashGroup.UpdateDashArt(art); }

// Every member but the last is moved above the dash art and wrapped in dash art of its own, the
// first child being read again after each move; the last stays as the sole member, and an art with
// one member or none is left as it is.
HostErr UngroupDashArt(HostArt art) {
    HostArt edit = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    HostArt first = nullptr;
    HostArt last = nullptr;
    if (HostErr err = suites::Art->GetArtFirstChild(edit, &first)) return err;
    if (HostErr err = suites::Art->GetArtLastChild(edit, &last)) return err;
    while (first && first != last) {
        if (HostErr err = suites::Art->ReorderArt(first, kHostPlaceAbove, art)) return err;
        if (HostErr err = gDashGroup.WrapInDashArt(first)) return err;
        if (HostErr err = suites::Art->GetArtFirstChild(edit, &first)) return err;
    }
    return 0;
}
