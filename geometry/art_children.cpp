// Walks over an art's children and over the document's top-level layers.
#include <functional>

#include "geometry/art_geometry.h"
#include "shell/suites.h"

bool ForEachChildArt(bool forward, HostArt art, const ChildArtVisitor& visitor) {
    if (!visitor) throw std::bad_function_call();
    // The results of these calls are not examined: a failing call leaves its
    // null, which ends the walk.
    HostArt current = nullptr;
    HostArt end = nullptr;
    if (forward) {
        suites::Art->GetArtFirstChild(art, &current);
        suites::Art->GetArtLastChild(art, &end);
    } else {
        suites::Art->GetArtLastChild(art, &current);
        suites::Art->GetArtFirstChild(art, &end);
    }
    bool goOn = true;
    while (current) {
        HostArt following = nullptr;
        if (forward)
            suites::Art->GetArtSibling(current, &following);
        else
            suites::Art->GetArtPriorSibling(current, &following);
        goOn = visitor(current);
        if (!goOn || current == end) break;
        current = following;
    }
    return goOn;
}

HostErr ForEachLayer(bool forward, const LayerVisitor& visitor) {
    if (!visitor) throw std::bad_function_call();
    int32_t count = 0;
    if (HostErr err = suites::Layer->CountLayers(&count)) return err;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t index = forward ? k : count - 1 - k;
        HostLayer layer = nullptr;
        if (HostErr err = suites::Layer->GetNthLayer(index, &layer)) return err;
        if (!visitor(layer)) break;
    }
    return 0;
}
