// Document order, the order in which the host collects art: layers from index 0
// (top) down; within a layer depth-first pre-order, children first to last.
// Walks go into groups, compound paths and plug-in art's result groups. A
// plug-in art's edit group holds the plug-in's own art, which the user reaches
// only by selecting it there: plain walks never go into edit groups, except
// that a walk starting at an edit group covers it; walks that look for the
// user's selection go into them too, after the plug-in art and before its
// result group, and tell the visitor which art lies inside one.
#pragma once

#include <vector>

#include "host/model/document.h"

namespace host {

enum class EditGroups : bool { skip, enter };

// Calls visit(art, inEditGroup) for every art below `start`, in document order;
// inEditGroup is whether the art lies inside an edit group below `start` (the
// edit groups themselves are walked through but not visited). Layer group arts
// (of sublayers) are walked through but not visited.
template <class Visit>
void WalkBelow(const Art& start, EditGroups editGroups, Visit&& visit) {
    struct Pending {
        const Art* art;
        bool inEditGroup;
    };
    std::vector<Pending> pending;
    auto pushParts = [&pending, editGroups](const Art& art, bool inEditGroup) {
        if (const PluginArtData* plugin = art.Plugin()) {
            if (plugin->resultGroup) pending.push_back({plugin->resultGroup, inEditGroup});
            if (plugin->editGroup && editGroups == EditGroups::enter) pending.push_back({plugin->editGroup, true});
            return;
        }
        for (const Art* child = art.LastChild(); child; child = child->Prev()) pending.push_back({child, inEditGroup});
    };
    pushParts(start, false);
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const ArtRole role = next.art->Role();
        if (role != ArtRole::layerGroup && role != ArtRole::editGroup) visit(*next.art, next.inEditGroup);
        pushParts(*next.art, next.inEditGroup);
    }
}

// Calls visit(art) for every art below `start`, in document order, edit groups
// left out.
template <class Visit>
void WalkBelow(const Art& start, Visit&& visit) {
    WalkBelow(start, EditGroups::skip, [&visit](const Art& art, bool) { visit(art); });
}

// Calls visit(art, inEditGroup) for every art of the document, in document order.
template <class Visit>
void WalkDocument(const Document& document, EditGroups editGroups, Visit&& visit) {
    for (int i = 0; i < document.LayerCount(); ++i) WalkBelow(document.LayerAt(i)->Group(), editGroups, visit);
}

// Calls visit(art) for every art of the document, in document order, edit groups left out.
template <class Visit>
void WalkDocument(const Document& document, Visit&& visit) {
    WalkDocument(document, EditGroups::skip, [&visit](const Art& art, bool) { visit(art); });
}

}  // namespace host
