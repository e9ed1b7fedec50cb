#include "effects/edit_group_members.h"

#include <algorithm>
#include <vector>

#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

HostErr MoveOne(HostArt art, HostArt editGroup, int32_t& moved) {
    const HostErr err = suites::Art->ReorderArt(art, kHostPlaceInsideLast, editGroup);
    if (err == 0) ++moved;
    return err;
}

// The member paths of the matched compound paths, sorted.
std::vector<HostArt> CompoundMembers(const ArtMatcher& selection) {
    std::vector<HostArt> members;
    for (int32_t i = 0; i < selection.Count(); ++i) {
        int16_t type = 0;
        if (suites::Art->GetArtType(selection.At(i), &type) != 0 || type != kHostArtCompoundPath) continue;
        HostArt member = nullptr;
        if (suites::Art->GetArtFirstChild(selection.At(i), &member) != 0) continue;
        while (member) {
            members.push_back(member);
            if (suites::Art->GetArtSibling(member, &member) != 0) break;
        }
    }
    std::sort(members.begin(), members.end());
    return members;
}

}  // namespace

HostErr MoveIntoEditGroup(HostArt art, HostArt editGroup, int32_t& moved) {
    if (!gDashGroup.OwnsArt(art)) return MoveOne(art, editGroup, moved);
    HostArt members = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &members)) return err;
    HostErr first = 0;
    for (;;) {
        HostArt child = nullptr;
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
    const std::vector<HostArt> members = CompoundMembers(selection);
    HostErr first = 0;
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const HostArt art = selection.At(i);
        if (std::binary_search(members.begin(), members.end(), art)) continue;
        const HostErr err = MoveIntoEditGroup(art, editGroup, moved);
        if (err && stopAtFailure) return err;
        if (first == 0) first = err;
    }
    return first;
}
