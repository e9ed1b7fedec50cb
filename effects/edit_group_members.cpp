#include "effects/edit_group_members.h"

#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

HostErr MoveOne(HostArt art, HostArt editGroup, int32_t& moved) {
    const HostErr err = suites::Art->ReorderArt(art, kHostPlaceInsideLast, editGroup);
    if (err == 0) ++moved;
    return err;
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
