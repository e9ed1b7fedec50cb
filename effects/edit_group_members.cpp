/*
 * Moves a selection into the edit group of new live art, and tells whether a selected art lies
 * inside live art of given groups. MoveSelectionIntoEditGroup first gathers, through HeldArt,
 * every art held inside a matched art. It then hands each matched art not in that list to
 * MoveIntoEditGroup, which moves the art through MoveOne or, for dash art, moves its members
 * instead. LiesInLiveArtOf walks the document's selected plug-in art of the given groups, and
 * RefusesNewArtAt adds the alert.
 */
#include "effects/edit_group_members.h"

#include <algorithm>
#include <vector>

#include "document/art_walk.h"
#include "resources/resource_ids.h"
#include "shell/art_matcher.h"
#include "shell/localized_string.h"
#include "shell/module_objects.h"
#include "shell/plugin_group.h"
#include "shell/suites.h"

namespace {

// Counts only moves the host reports as done.
HostErr MoveOne(HostArt art, HostArt editGroup, int32_t& moved) {
    const HostErr err = suites::Art->ReorderArt(art, kHostPlaceInsideLast, editGroup);
    if (err == 0) ++moved;
    return err;
}

// The art held by the matched art (a compound path's members, what a plug-in
// art's edit and result groups hold), sorted: the user's selection reaches
// into it, but it goes with the art that holds it.
std::vector<HostArt> HeldArt(const ArtMatcher& selection) {
    std::vector<HostArt> held;
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const HostArt holder = selection.At(i);
        WalkArtTree(1, holder, [&](HostArt& art) -> ArtWalkFlags {
            if (art != holder) held.push_back(art);
            return kArtWalkGoOn | kArtWalkEnterGroup | kArtWalkEnterCompound | kArtWalkEnterEdit;
        });
    }
    // Sorted for the binary search in MoveSelectionIntoEditGroup; each holder itself is left out,
    // so no matched art is skipped on its own account.
    std::sort(held.begin(), held.end());
    return held;
}

}  // namespace

HostErr MoveIntoEditGroup(HostArt art, HostArt editGroup, int32_t& moved) {
    if (!gDashGroup.OwnsArt(art)) return MoveOne(art, editGroup, moved);
    HostArt members = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &members)) return err;
    HostErr first = 0;
    for (;;) {
        HostArt child = nullptr;
        // A failed child lookup ends the loop like an empty group, with no error answered.
        if (suites::Art->GetArtFirstChild(members, &child) != 0 || !child) break;
        const HostErr err = MoveOne(child, editGroup, moved);
        if (err == 0) continue;
        if (first == 0) first = err;
        break;  // the child stays first: moving on would try it again forever
    }
    return first;
}

HostErr MoveSelectionIntoEditGroup(const ArtMatcher& selection, HostArt editGroup, int32_t& moved,
                                   bool stopAtFailure) {
    const std::vector<HostArt> held = HeldArt(selection);
    HostErr first = 0;
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const HostArt art = selection.At(i);
        if (std::binary_search(held.begin(), held.end(), art)) continue;
        const HostErr err = MoveIntoEditGroup(art, editGroup, moved);
        if (err && stopAtFailure) return err;
        if (first == 0) first = err;
    }
    return first;
}

bool LiesInLiveArtOf(HostArt selected, std::initializer_list<const PluginGroupProt*> groups) {
    ArtMatcher holders;
    holders.AddSpec(kHostArtPlugin, kHostArtSelected, kHostArtSelected);
    // A failed collection answers false, as if nothing were found.
    if (holders.CollectFromDocument() != 0) return false;
    for (int32_t i = 0; i < holders.Count(); ++i) {
        const HostArt holder = holders.At(i);
        bool owned = false;
        for (const PluginGroupProt* group : groups) owned = owned || group->OwnsArt(holder);
        if (!owned) continue;
        bool found = false;
        WalkArtTree(1, holder, [&](HostArt& art) -> ArtWalkFlags {
            found = found || art == selected;
            // Once the art is found, the walk is given no flags.
            return found ? ArtWalkFlags{0} : kArtWalkGoOn | kArtWalkEnterGroup | kArtWalkEnterCompound | kArtWalkEnterEdit;
        });
        if (found) return true;
    }
    return false;
}

bool RefusesNewArtAt(HostArt firstSelected) {
    if (!LiesInLiveArtOf(firstSelected, {&gStreamLineGroup, &gStippleGroup})) return false;
    ShowLocalizedAlert(kStrNoNewArtInsideLiveArt);
    return true;
}
