// The base of the six plug-in group handlers, the registry of registered
// handlers, and the operations that empty, expand or release plug-in art.
#pragma once

#include <cstdint>
#include <functional>

#include "sdk/host_types.h"

class PluginGroupProt {
public:
    PluginGroupProt() = default;
    virtual ~PluginGroupProt() = default;
    PluginGroupProt(const PluginGroupProt&) = delete;
    PluginGroupProt& operator=(const PluginGroupProt&) = delete;

    // Edits the art's parameters; the base does nothing.
    virtual HostErr Edit(HostArt art);
    // Rebuilds the art's result group from its edit group and data.
    virtual HostErr Update(HostArt art) = 0;

    // Registers the group with the host and, on success, in the registry.
    HostErr Register(HostPluginRef plugin, uint32_t descriptionId, const char* internalName, int32_t options);
    // 1 when the art is plug-in art of this handler's group.
    int32_t OwnsArt(HostArt art) const;
    // Updates every plug-in art of this group among the art's children, entering
    // groups; answers 0.
    HostErr UpdateAllUnder(HostArt art);
    // Calls `each` for every plug-in art of this group in the document, inside
    // groups and other plug-in art's edit groups too, in the order painted (so
    // that art drawn over other art of the group comes after it). Answers the
    // first failure of `each`, which ends the walk, or of reading the layers.
    HostErr ForEachArt(const std::function<HostErr(HostArt)>& each) const;
    // Updates every plug-in art of this group in the document at once, for a
    // change its result depends on that the host does not see (a document
    // setting, the original image), so that a preview drawn next shows the art
    // as it now is. An art whose update fails keeps what it had and stops no
    // other. Answers the first error of reading the layers.
    HostErr UpdateEveryArt();

    HostPluginGroup Group() const { return group_; }
    void ClearGroup() { group_ = nullptr; }

private:
    HostPluginGroup group_ = nullptr;
};

constexpr int kPluginGroupRegistrySize = 16;

// The registered handlers in registration order.
int32_t RegisteredPluginGroupCount();
PluginGroupProt* RegisteredPluginGroup(int32_t index);
void ClearPluginGroupRegistry();

// Updates the art through the handler that owns it; 0 when none does.
HostErr DispatchPluginGroupUpdate(HostArt art);
// Disposes every child of the art; answers the last host code.
HostErr DisposeChildArt(HostArt art);
// Disposes every child of the art but the group `drawn`, then puts drawn's
// children in its place, in their order, and removes it.
HostErr ReplaceChildArt(HostArt art, HostArt drawn);
// Replaces plug-in art by a plain group holding its result art's children.
HostErr ExpandPluginArt(HostArt art);
// Moves the members of the plug-in art's edit art out above it and removes it.
HostErr ReleasePluginArt(HostArt art);
