// Redrawing a layer, and finding the layer that divides its dashed lines.
#include "document/art_name.h"
#include "document/layer_line_settings.h"
#include "shell/suites.h"

HostErr RefreshLayer(HostLayer layer) {
    int32_t visible = 0;
    // A layer that is hidden, or whose visibility cannot be read, is left as it is.
    if (suites::Layer->GetLayerVisible(layer, &visible) == 0 && visible) {
        suites::Layer->SetLayerVisible(layer, 0);
        suites::Layer->SetLayerVisible(layer, 1);
    }
    return 0;
}

HostLayer FindDividerLayer(HostLayer layer) {
    HostArt group = nullptr;
    if (suites::Art->GetFirstArtOfLayer(layer, &group) != 0) return nullptr;
    char name[kDividerNameSize];
    // The layer's first art is the group art read for the name; an unreadable or empty name gives
    // null.
    if (ReadDividerName(group, name) != 0 || name[0] == '\0') return nullptr;
    return FindLayerTitled(name);
}
