/*
 * Keeps a fixed registry of plug-in group handlers and lets each one find and update the art of
 * its own host group. Register creates the host group and, on success, appends the handler;
 * DispatchPluginGroupUpdate then sends an art to the first registered handler whose OwnsArt
 * accepts it. UpdateAllUnder and ForEachArt walk the art tree and call the derived Update for each
 * owned art. The free functions at the end rearrange art in place: emptying a group, putting drawn
 * children in place, expanding plug-in art into a plain group, or releasing its edit art.
 */
#include "shell/plugin_group.h"

#include "document/art_walk.h"
#include "shell/host_string.h"
#include "shell/localized_string.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"

namespace {

// Filled in registration order up to kPluginGroupRegistrySize; a Register past that limit still
// creates the host group but leaves the handler out of the registry.
PluginGroupProt* gRegistry[kPluginGroupRegistrySize] = {};
int32_t gRegistryCount = 0;

bool IsArtType(HostArt art, int16_t wanted) {
    int16_t type = 0;
    return suites::Art->GetArtType(art, &type) == 0 && type == wanted;
}

}  // namespace

int32_t RegisteredPluginGroupCount() { return gRegistryCount; }

PluginGroupProt* RegisteredPluginGroup(int32_t index) {
    return index >= 0 && index < gRegistryCount ? gRegistry[index] : nullptr;
}

void ClearPluginGroupRegistry() {
    for (int32_t i = 0; i < gRegistryCount; ++i) gRegistry[i] = nullptr;
    gRegistryCount = 0;
}

HostErr PluginGroupProt::Edit(HostArt) { return 0; }

HostErr PluginGroupProt::Register(HostPluginRef plugin, uint32_t descriptionId, const char* internalName,
                                  int32_t options) {
    char description[64] = {};
    LoadLocalizedStringA(gModuleHandle, descriptionId, description, sizeof description);
    const HostPluginGroupData data{1, description};
    const HostErr err = suites::PluginGroup->AddPluginGroup(plugin, internalName, &data, options, &group_);
    // The registry holds sixteen handlers; six are registered.
    if (err == 0 && gRegistryCount < kPluginGroupRegistrySize) gRegistry[gRegistryCount++] = this;
    return err;
}

int32_t PluginGroupProt::OwnsArt(HostArt art) const {
    if (!IsArtType(art, kHostArtPlugin)) return 0;
    HostPluginGroup group = nullptr;
    if (suites::PluginGroup->GetPluginArtGroup(art, &group) != 0) return 0;
    // A handler whose group_ is still null owns nothing, because a null lookup result never
    // matches.
    return group && group == group_ ? 1 : 0;
}

HostErr PluginGroupProt::UpdateAllUnder(HostArt art) {
    HostArt child = nullptr;
    suites::Art->GetArtFirstChild(art, &child);
    while (child) {
        HostArt next = nullptr;
        // The sibling is read before Update, which may rebuild the child; Update's answers are not
        // checked.
        suites::Art->GetArtSibling(child, &next);
        if (OwnsArt(child)) {
            Update(child);
        } else if (IsArtType(child, kHostArtGroup)) {
            UpdateAllUnder(child);
        }
        child = next;
    }
    return 0;
}

HostErr PluginGroupProt::ForEachArt(const std::function<HostErr(HostArt)>& each) const {
    int32_t count = 0;
    if (HostErr err = suites::Layer->CountLayers(&count)) return err;
    HostErr result = 0;
    // The bottom layer first, and in each its art painted first.
    for (int32_t i = count - 1; i >= 0 && result == 0; --i) {
        HostLayer layer = nullptr;
        HostArt group = nullptr;
        if (HostErr err = suites::Layer->GetNthLayer(i, &layer)) return err;
        if (suites::Art->GetFirstArtOfLayer(layer, &group) != 0) continue;
        WalkArtTree(0, group, [&](HostArt& art) -> ArtWalkFlags {
            // Art that is not owned is passed over, with its groups and edit groups entered; owned
            // art is handed to each, and its own children are not visited. A failure from each
            // stops this walk, and the loop test then skips the remaining layers.
            if (!OwnsArt(art)) return kArtWalkGoOn | kArtWalkEnterGroup | kArtWalkEnterEdit;
            result = each(art);
            return result == 0 ? kArtWalkGoOn : 0;
        });
    }
    return result;
}

HostErr PluginGroupProt::UpdateEveryArt() {
    return ForEachArt([this](HostArt art) {
        Update(art);
        return HostErr{0};
    });
}

HostErr DispatchPluginGroupUpdate(HostArt art) {
    for (int32_t i = 0; i < gRegistryCount; ++i)
        if (gRegistry[i]->OwnsArt(art)) return gRegistry[i]->Update(art);
    return 0;
}

HostErr DisposeChildArt(HostArt art) {
    // Always takes the current first child, because disposing it makes the next one first; stops
    // when there is no child or at the first error.
    for (;;) {
        HostArt child = nullptr;
        HostErr err = suites::Art->GetArtFirstChild(art, &child);
        if (err || !child) return err;
        err = suites::Art->DisposeArt(child);
        if (err) return err;
    }
}

HostErr ReplaceChildArt(HostArt art, HostArt drawn) {
    HostArt child = nullptr;
    if (HostErr err = suites::Art->GetArtFirstChild(art, &child)) return err;
    while (child) {
        HostArt next = nullptr;
        if (HostErr err = suites::Art->GetArtSibling(child, &next)) return err;
        if (child != drawn)
            if (HostErr err = suites::Art->DisposeArt(child)) return err;
        child = next;
    }
    // Moves drawn's first child out until drawn is empty, then disposes the emptied group.
    for (;;) {
        child = nullptr;
        if (HostErr err = suites::Art->GetArtFirstChild(drawn, &child)) return err;
        if (!child) break;
        if (HostErr err = suites::Art->ReorderArt(child, kHostPlaceAbove, drawn)) return err;
    }
    return suites::Art->DisposeArt(drawn);
}

HostErr ExpandPluginArt(HostArt art) {
    HostArt result = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;

    HostString name;
    // Starts at 1, so if GetArtName fails the name counts as default and is not copied.
    int32_t isDefault = 1;
    suites::Art->GetArtName(result, name.Receive(), &isDefault);

    HostArt child = nullptr;
    suites::Art->GetArtFirstChild(result, &child);
    // A result with no children makes no group, and the plug-in art is simply disposed.
    if (child) {
        HostArt group = nullptr;
        if (HostErr err = suites::Art->NewArt(kHostArtGroup, kHostPlaceAbove, art, &group)) return err;
        if (!isDefault) suites::Art->SetArtName(group, name.Handle());
        while (child) {
            if (HostErr err = suites::Art->ReorderArt(child, kHostPlaceInsideLast, group)) return err;
            child = nullptr;
            suites::Art->GetArtFirstChild(result, &child);
        }
    }
    return suites::Art->DisposeArt(art);
}

HostErr ReleasePluginArt(HostArt art) {
    HostArt edit = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    for (;;) {
        HostArt child = nullptr;
        suites::Art->GetArtFirstChild(edit, &child);
        if (!child) break;
        if (HostErr err = suites::Art->ReorderArt(child, kHostPlaceAbove, art)) return err;
    }
    return suites::Art->DisposeArt(art);
}
