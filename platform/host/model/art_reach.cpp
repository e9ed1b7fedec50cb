/*
 * Walks up from an art through each holder, stopping at the first one found hidden or locked.
 */
#include "host/model/art_reach.h"

#include "host/model/layer.h"

namespace host {

const char* WhyOutOfReachItself(const Art& art) {
    const Layer* layer = art.OwnerLayer();
    // A layer's flags count as the art's own.
    if ((art.Attributes() & kAttrHidden) || (layer && !layer->visible)) return "hidden";
    if ((art.Attributes() & kAttrLocked) || (layer && !layer->editable)) return "locked";
    return nullptr;
}

const char* WhyOutOfReach(const Art& art) {
    for (const Art* a = &art; a; a = a->Parent())
        if (const char* why = WhyOutOfReachItself(*a)) return why;
    return nullptr;
}

}  // namespace host
