// Dash art following its divider layer. The host updates dash art when the
// paths in its edit group change; the cuts also depend on the paths of the
// layer the settings name as divider, which the host knows nothing of. After a
// change, each dashing layer with a divider name compares the checksum of its
// divider's segments as they are now with the one its dash art was built with,
// and a layer whose divider differs has its dash art updated at once, so that
// the preview update of the same notification shows the new cuts.
#include "document/art_name.h"
#include "document/layer_line_settings.h"
#include "document/name_tags.h"
#include "effects/dash_layer_updates.h"
#include "effects/dash_plugin_group.h"
#include "shell/suites.h"

namespace {

// The layer and its sublayers at any depth, appended.
void AppendLayerTree(HostLayer layer, LayerArray& layers) {
    layers.Append(layer);
    HostLayer sublayer = nullptr;
    if (suites::Layer->GetFirstSublayer(layer, &sublayer) != 0) return;
    while (sublayer) {
        AppendLayerTree(sublayer, layers);
        if (suites::Layer->GetNextLayer(sublayer, &sublayer) != 0) return;
    }
}

bool Holds(const LayerArray& layers, HostLayer layer) {
    for (int32_t i = 0; i < layers.count; ++i)
        if (layers[i] == layer) return true;
    return false;
}

// Whether the divider, or a sublayer of it, is among the changed layers.
bool DividerChanged(HostLayer divider, const LayerArray& changed) {
    if (!divider || changed.count == 0) return false;
    LayerArray tree;
    AppendLayerTree(divider, tree);
    for (int32_t i = 0; i < tree.count; ++i)
        if (Holds(changed, tree[i])) return true;
    return false;
}

// The divider layer a dashing layer names; false when the layer does not dash
// or names none (the layer so titled may be missing: `divider` is null then).
bool NamesDivider(HostLayer layer, HostLayer& divider) {
    divider = nullptr;
    HostArt group = nullptr;
    if (IsSpecialLayer(layer) || suites::Art->GetFirstArtOfLayer(layer, &group) != 0 || !group) return false;
    char name[kDividerNameSize];
    if (ReadDividerName(group, name) != 0 || name[0] == '\0') return false;
    int32_t level = 0;
    float size = 0;
    if (ReadDashSetting(group, level, size) != 0 || level <= 0) return false;
    divider = FindLayerTitled(name);
    return true;
}

}  // namespace

DividerUse* DashPluginGroup::FindDividerUse(HostLayer layer) {
    for (int32_t i = 0; i < m_dividerUses.count; ++i)
        if (m_dividerUses[i].layer == layer) return &m_dividerUses[i];
    return nullptr;
}

void DashPluginGroup::NoteDividerUse(HostLayer layer) {
    if (DividerUse* use = FindDividerUse(layer)) {
        use->sum = m_dividerSum;
        return;
    }
    m_dividerUses.Append(DividerUse{layer, m_dividerSum});
}

HostErr DashPluginGroup::NoteLayerDividerUse(HostArt layerGroup) {
    HostLayer layer = nullptr;
    if (HostErr err = suites::Art->GetLayerOfArt(layerGroup, &layer)) return err;
    if (HostErr err = RebuildDividerCache(layer)) return err;
    NoteDividerUse(layer);
    return 0;
}

HostErr DashPluginGroup::FollowDivider(HostLayer layer, HostLayer divider, const LayerArray& changed,
                                       int32_t anyLayer) {
    if (HostErr err = LoadDividerCache(divider)) return err;
    const DividerUse* use = FindDividerUse(layer);
    const bool stale = use ? use->sum != m_dividerSum : anyLayer != 0 || DividerChanged(divider, changed);
    NoteDividerUse(layer);
    if (!stale) return 0;
    // An update without the original image would empty the dash art.
    ReloadOriginalImage();
    HostArt group = nullptr;
    if (HostErr err = suites::Art->GetFirstArtOfLayer(layer, &group)) return err;
    return UpdateDashArtInTree(group);
}

HostErr DashPluginGroup::FollowDividers(const LayerArray& changed, int32_t anyLayer) {
    int32_t count = 0;
    if (HostErr err = suites::Layer->CountLayers(&count)) return err;
    LayerArray layers;
    for (int32_t i = 0; i < count; ++i) {
        HostLayer layer = nullptr;
        if (HostErr err = suites::Layer->GetNthLayer(i, &layer)) return err;
        AppendLayerTree(layer, layers);
    }
    for (int32_t i = 0; i < layers.count; ++i) {
        HostLayer divider = nullptr;
        if (!NamesDivider(layers[i], divider)) continue;
        if (HostErr err = FollowDivider(layers[i], divider, changed, anyLayer)) return err;
    }
    return 0;
}
