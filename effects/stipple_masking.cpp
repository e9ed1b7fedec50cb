// Clearing the stipple window where other line art already covers the image:
// the art painted below the stipple art in its layer, then the art of the
// visible layers that follow, up to the original image's layer.
#include "document/art_walk.h"
#include "document/layer_line_settings.h"
#include "document/name_tags.h"
#include "effects/stipple_plugin_group.h"
#include "geometry/scan_converter.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

// A sublayer's group art whose sublayer is hidden: its art is not drawn, so it
// keeps no dot away.
bool IsHiddenSublayerGroup(HostArt group) {
    int32_t isLayerGroup = 0;
    HostLayer sublayer = nullptr;
    int32_t visible = 1;
    if (suites::Art->IsArtLayerGroup(group, &isLayerGroup) != 0 || !isLayerGroup) return false;
    if (suites::Art->GetLayerOfArt(group, &sublayer) != 0 || !sublayer) return false;
    return suites::Layer->GetLayerVisible(sublayer, &visible) == 0 && visible == 0;
}

// Whether the stipple art lies in the plug-in art's edit group, at any depth.
bool HoldsInEditGroup(HostArt pluginArt, HostArt stippleArt) {
    HostArt edit = nullptr;
    if (suites::PluginGroup->GetPluginArtEditArt(pluginArt, &edit) != 0 || !edit) return false;
    bool found = false;
    WalkArtTree(0, edit, [&](HostArt& art) -> ArtWalkFlags {
        found = art == stippleArt;
        return found ? 0 : kArtWalkGoOn | kArtWalkEnterGroup | kArtWalkEnterEdit;
    });
    return found;
}

// The walk's answer for one art, handing each path and compound path that
// masks to `mask`. In the stipple art's own layer (stopAt set) the walk ends
// at the stipple art, and dash art masks by its edit group, the path before
// dashing, as does plug-in art that holds the stipple art (whose result is
// drawn from the dots); elsewhere every plug-in art masks by its result.
ArtWalkFlags VisitStencilArt(const StencilArtVisitor& mask, HostArt art, HostArt stopAt, HostErr& result) {
    if (IsHiddenArt(art)) return kArtWalkGoOn;
    if (stopAt && art == stopAt) return 0;
    int16_t type = 0;
    if (suites::Art->GetArtType(art, &type) != 0) return kArtWalkGoOn;
    switch (type) {
        case kHostArtPath:
        case kHostArtCompoundPath:
            result = mask(art, type);
            return result == 0 ? kArtWalkGoOn : 0;
        case kHostArtGroup:
            if (IsHiddenSublayerGroup(art)) return kArtWalkGoOn;
            return kArtWalkGoOn | kArtWalkEnterGroup;
        case kHostArtPlugin:
            if (stopAt && (gDashGroup.OwnsArt(art) || HoldsInEditGroup(art, stopAt)))
                return kArtWalkGoOn | kArtWalkEnterEdit;
            return kArtWalkGoOn | kArtWalkEnterResult;
        default:
            return kArtWalkGoOn;
    }
}

HostErr WalkLayerGroup(const StencilArtVisitor& mask, HostArt group, HostArt stopAt) {
    HostErr result = 0;
    WalkArtTree(0, group, [&](HostArt& art) { return VisitStencilArt(mask, art, stopAt, result); });
    return result;
}

bool IsVisibleLayer(HostLayer layer) {
    int32_t visible = 0;
    return suites::Layer->GetLayerVisible(layer, &visible) == 0 && visible != 0;
}

}  // namespace

uint32_t StencilStrokeShape(HostArt stippleArt) {
    HostLayer layer = nullptr;
    HostArt group = nullptr;
    suites::Art->GetLayerOfArt(stippleArt, &layer);
    suites::Art->GetFirstArtOfLayer(layer, &group);
    uint32_t word = 0;
    ReadStrokeShape(group, word);
    return word;
}

HostErr WalkStencilArt(HostArt stippleArt, const StencilArtVisitor& mask) {
    HostLayer layer = nullptr;
    HostArt group = nullptr;
    suites::Art->GetLayerOfArt(stippleArt, &layer);
    suites::Art->GetFirstArtOfLayer(layer, &group);
    if (HostErr err = WalkLayerGroup(mask, group, stippleArt)) return err;
    while (layer) {
        HostLayer next = nullptr;
        if (HostErr err = suites::Layer->GetNextLayer(layer, &next)) return err;
        layer = next;
        if (!layer || IsOriginalLayer(layer)) break;
        if (!IsVisibleLayer(layer)) continue;
        HostArt layerGroup = nullptr;
        suites::Art->GetFirstArtOfLayer(layer, &layerGroup);
        if (HostErr err = WalkLayerGroup(mask, layerGroup, nullptr)) return err;
    }
    return 0;
}

HostErr RasterizeStencilArt(StipplePluginGroup& handler, ScanConverter& converter, const Matrix& q, uint8_t* window,
                            int32_t width, int32_t height, HostArt stippleArt) {
    const uint32_t word = StencilStrokeShape(stippleArt);
    for (int32_t i = 0; i < 4; ++i) handler.m_layerStrokeShape[i] = static_cast<uint8_t>(word >> (8 * i));
    return WalkStencilArt(stippleArt, [&](HostArt art, int16_t type) {
        return RasterizeArtToStencil(handler, converter, q, window, width, height, art, type);
    });
}

HostErr RasterizeArtToStencil(StipplePluginGroup& handler, ScanConverter& converter, const Matrix& q, uint8_t* window,
                              int32_t width, int32_t height, HostArt art, int16_t type) {
    HostPathStyle style{};
    suites::PathStyle->GetPathStyle(art, &style, nullptr);
    const IntRect clip{0, 0, width, height};
    if (style.fillPaint) {
        // A fill that cannot be made masks nothing: the other art still masks.
        converter.FillArtBytes(art, type, q, window, width, clip, FillRuleOf(style), 0);
        return 0;
    }
    if (!style.strokePaint) return 0;
    if (type == kHostArtPath) {
        if (IsDashPiece(art))
            return StrokeLineToPolygon(handler, converter, q, window, width, height, art, style.strokeWidth);
        return StrokeToPolygon(handler, converter, q, window, width, height, art, style.strokeWidth);
    }
    // A stroked compound path masks along every member path.
    HostErr result = 0;
    WalkArtTree(0, art, [&](HostArt& member) -> ArtWalkFlags {
        int16_t memberType = 0;
        if (suites::Art->GetArtType(member, &memberType) != 0) return kArtWalkGoOn;
        if (memberType != kHostArtPath) return kArtWalkGoOn | kArtWalkEnterGroup | kArtWalkEnterCompound;
        result = StrokeToPolygon(handler, converter, q, window, width, height, member, style.strokeWidth);
        return result == 0 ? kArtWalkGoOn : 0;
    });
    return result;
}
