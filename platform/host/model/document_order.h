// Document order, the order in which the host collects art: layers from index 0
// (top) down; within a layer depth-first pre-order, children first to last.
// Walks go into groups, compound paths and plug-in art's result groups, never
// into edit groups, except that a walk starting at an edit group covers it.
#pragma once

#include <vector>

#include "host/model/document.h"

namespace host {

// Calls visit(art) for every art below `start`, in document order. Layer group
// arts (of sublayers) are walked through but not visited.
template <class Visit>
void WalkBelow(const Art& start, Visit&& visit) {
    std::vector<Art*> pending;
    auto pushParts = [&pending](const Art& art) {
        if (const PluginArtData* plugin = art.Plugin()) {
            if (plugin->resultGroup) pending.push_back(plugin->resultGroup);
            return;
        }
        for (Art* child = art.LastChild(); child; child = child->Prev()) pending.push_back(child);
    };
    pushParts(start);
    while (!pending.empty()) {
        Art* art = pending.back();
        pending.pop_back();
        if (art->Role() != ArtRole::layerGroup) visit(*art);
        pushParts(*art);
    }
}

// Calls visit(art) for every art of the document, in document order.
template <class Visit>
void WalkDocument(const Document& document, Visit&& visit) {
    for (int i = 0; i < document.LayerCount(); ++i) WalkBelow(document.LayerAt(i)->Group(), visit);
}

}  // namespace host
