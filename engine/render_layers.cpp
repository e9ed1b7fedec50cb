// The rasterizer's walk over layers, sublayers and art.
#include "engine/render_layers.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "document/art_walk.h"
#include "document/dyn_array.h"
#include "document/layer_line_settings.h"
#include "document/name_tags.h"
#include "document/white_color.h"
#include "engine/fill_float_rows.h"
#include "engine/change_tracking.h"
#include "engine/halftone_engine.h"
#include "engine/primitive_list.h"
#include "engine/stencil_clean_up.h"
#include "engine/stroke_sampling.h"
#include "geometry/scan_converter.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

bool IsVisibleLayer(HostLayer layer) {
    int32_t visible = 0;
    return suites::Layer->GetLayerVisible(layer, &visible) == 0 && visible != 0;
}

// Whether a path, or some member path of a compound path, has control points
// around the clip rectangle. Art outside it has nothing inside it to fill.
bool ArtTouchesClip(const HalftoneEngine& engine, HostArt art, int16_t type) {
    if (type == kHostArtPath) return PathTouchesRect(art, engine.m_documentToPixel, engine.m_clipRect) != 0;
    bool touches = false;
    WalkArtTree(0, art, [&](HostArt& member) -> ArtWalkFlags {
        int16_t memberType = 0;
        if (suites::Art->GetArtType(member, &memberType) == 0 && memberType == kHostArtPath) {
            touches = PathTouchesRect(member, engine.m_documentToPixel, engine.m_clipRect) != 0;
            return touches ? 0 : kArtWalkGoOn;
        }
        return kArtWalkGoOn | kArtWalkEnterGroup | kArtWalkEnterCompound | kArtWalkEnterEdit;
    });
    return touches;
}

// Every pixel inside the filled art loses its line value and takes the path's
// tag; its boundary ramp is drawn by the caller. Art that misses the clip
// rectangle is passed over: it would change no pixel, and every fill of host
// art recorded ends a parallel stretch of the replay.
void FillInside(HalftoneEngine& engine, HostArt art, int16_t type, const HostPathStyle& style) {
    if (!ArtTouchesClip(engine, art, type)) return;
    FillArtInside(engine, art, type, FillRuleOf(style));
}

void RenderFilledCompound(HalftoneEngine& engine, HostArt compound, const HostPathStyle& style) {
    const int32_t white = IsWhiteColor(style.fillColor) ? 1 : 0;
    FillInside(engine, compound, kHostArtCompoundPath, style);
    int32_t result = 0;
    WalkArtTree(0, compound, [&](HostArt& member) -> ArtWalkFlags {
        int16_t type = 0;
        if (suites::Art->GetArtType(member, &type) == 0 && type == kHostArtPath) {
            result = RenderFilledBoundary(engine, member, white);
            return result == 0 ? kArtWalkGoOn : 0;
        }
        return kArtWalkGoOn | kArtWalkEnterGroup | kArtWalkEnterCompound | kArtWalkEnterEdit;
    });
}

// A path or compound path by its tag, paint and width. Answers the host's code
// of a failed style read.
HostErr RenderPathArt(HalftoneEngine& engine, HostArt art, int16_t type) {
    HostPathStyle style;
    if (HostErr err = suites::PathStyle->GetPathStyle(art, &style, nullptr)) return err;
    int32_t excluded = 0;
    if (suites::Path->GetExcluded(art, &excluded) == 0 && excluded) return 0;
    if (type == kHostArtPath) {
        const int32_t kind = PathTagKind(art);
        if (kind == kPathTagDashPiece) {
            RenderDashPiece(engine, art, style, nullptr);
        } else if (kind == kPathTagStippleDot) {
            RenderDot(engine, art, style);
        } else if (style.fillPaint) {
            FillInside(engine, art, type, style);
            RenderFilledBoundary(engine, art, IsWhiteColor(style.fillColor) ? 1 : 0);
        } else if (style.strokePaint && style.strokeWidth > 0) {
            // A single path's engraved width is held to a fifth of the interval.
            const double cap = 0.2 * engine.m_lineInterval;
            if (style.strokeWidth > cap) style.strokeWidth = cap;
            RenderStroke(engine, art, style);
        }
    } else if (style.fillPaint) {
        RenderFilledCompound(engine, art, style);
    } else if (style.strokePaint && style.strokeWidth > 0) {
        RenderCompoundStroke(engine, art, style);
    }
    AdvancePathTag(engine);
    return 0;
}

// Every member of a stipple art's result is a dot, last first.
void RenderDots(HalftoneEngine& engine, HostArt result) {
    HostArt member = nullptr;
    if (suites::Art->GetArtLastChild(result, &member) != 0) return;
    while (member) {
        HostPathStyle style;
        if (suites::PathStyle->GetPathStyle(member, &style, nullptr) != 0) return;
        if (RenderDot(engine, member, style) != 0) return;
        if (suites::Art->GetArtPriorSibling(member, &member) != 0) return;
    }
}

// Plug-in art draws its result group: dash art as dash groups, stipple art as
// dots, any other as art.
HostErr RenderPluginArt(HalftoneEngine& engine, HostArt art) {
    HostArt result = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;
    if (!result) return 0;
    if (gDashGroup.OwnsArt(art))
        RenderDashResult(engine, result);
    else if (gStippleGroup.OwnsArt(art))
        RenderDots(engine, result);
    else
        RenderArt(engine, result, 0);
    return 0;
}

HostErr RenderChild(HalftoneEngine& engine, HostArt child, int32_t skipLayerGroups);

bool IsPathArt(HostArt art) {
    int16_t type = 0;
    return suites::Art->GetArtType(art, &type) == 0 && type == kHostArtPath;
}

}  // namespace

// The trailing paths are one dash group (the pieces of a path that is its
// art's only member start in the result itself); every group before them is
// the chain of pieces of one stretch, and any other art (a member copied as it
// was) is drawn as the traversal draws it, so that nothing of the result is
// left out.
void RenderDashResult(HalftoneEngine& engine, HostArt result) {
    if (IsHiddenArt(result)) return;
    if (RenderDashGroup(engine, result) != 0) return;
    HostArt child = nullptr;
    if (suites::Art->GetArtLastChild(result, &child) != 0) return;
    while (child && IsPathArt(child))
        if (suites::Art->GetArtPriorSibling(child, &child) != 0) return;
    while (child) {
        int16_t type = 0;
        if (IsHiddenArt(child) || suites::Art->GetArtType(child, &type) != 0) {
        } else if (type == kHostArtGroup) {
            if (RenderDashGroup(engine, child) != 0) return;
        } else {
            RenderChild(engine, child, 0);
        }
        if (suites::Art->GetArtPriorSibling(child, &child) != 0) return;
    }
}

namespace {

HostErr RenderChild(HalftoneEngine& engine, HostArt child, int32_t skipLayerGroups) {
    if (IsHiddenArt(child)) return 0;
    int16_t type = 0;
    if (suites::Art->GetArtType(child, &type) != 0) return 0;
    switch (type) {
        case kHostArtGroup: {
            int32_t isLayerGroup = 0;
            if (skipLayerGroups && suites::Art->IsArtLayerGroup(child, &isLayerGroup) == 0 && isLayerGroup) return 0;
            if (IsDashGroup(child))
                RenderDashResult(engine, child);
            else
                RenderArt(engine, child, 0);
            return 0;
        }
        case kHostArtPath:
        case kHostArtCompoundPath:
            return RenderPathArt(engine, child, type);
        case kHostArtPlugin:
            return RenderPluginArt(engine, child);
        default:
            return 0;
    }
}

}  // namespace

void AdvancePathTag(HalftoneEngine& engine) {
    engine.m_pathTag = (engine.m_pathTag & 0xFF) == 0xFF ? engine.m_tagBase : engine.m_pathTag + 1;
}

HostErr RenderArt(HalftoneEngine& engine, HostArt container, int32_t skipLayerGroups) {
    if (IsHiddenArt(container)) return 0;
    HostArt child = nullptr;
    if (HostErr err = suites::Art->GetArtLastChild(container, &child)) return err;
    while (child) {
        if (HostErr err = RenderChild(engine, child, skipLayerGroups)) return err;
        if (HostErr err = suites::Art->GetArtPriorSibling(child, &child)) return err;
    }
    return 0;
}

HostErr RenderLayer(HalftoneEngine& engine, HostLayer layer) {
    LayerArray sublayers;
    HostLayer sublayer = nullptr;
    const HostErr firstErr = suites::Layer->GetFirstSublayer(layer, &sublayer);
    while (firstErr == 0 && sublayer) {
        sublayers.Append(sublayer);
        if (suites::Layer->GetNextLayer(sublayer, &sublayer) != 0) break;
    }
    for (int32_t i = sublayers.count - 1; i >= 0; --i) {
        if (!IsVisibleLayer(sublayers[i])) continue;
        if (RenderLayer(engine, sublayers[i]) != 0) break;
    }
    engine.m_layerSettings = LayerLineSettings{};
    ReadLayerLineSettings(layer, engine.m_layerSettings);
    if (engine.m_layerSettings.levelNodeCount > 0) BuildLevelMap(engine);
    HostArt group = nullptr;
    if (HostErr err = suites::Art->GetFirstArtOfLayer(layer, &group)) return err;
    return RenderArt(engine, group, sublayers.count > 0 ? 1 : 0);
}

namespace {

// The rows a render clears: every row when the clip rectangle covers the
// grid; otherwise the rows of the clip rectangle widened to whole lanes of 8,
// which hold every pixel the render draws, the stencil clean-up reads and the
// solver works on afterwards. The rest keeps what the last render left.
void RowsToClear(const HalftoneEngine& engine, int32_t& first, int32_t& last) {
    const IntRect& clip = engine.m_clipRect;
    if (clip.left <= 0 && clip.top <= 0 && clip.right >= engine.m_width && clip.bottom >= engine.m_height) {
        first = 0;
        last = engine.m_rows;
        return;
    }
    const IntRect lanes = AlignToLanes(clip, engine.m_stride, engine.m_rows);
    first = std::clamp(lanes.top, 0, engine.m_rows);
    last = std::clamp(lanes.bottom, first, engine.m_rows);
}

// Every visible top-level layer, last first, each with its own tag base.
HostErr WalkLayers(HalftoneEngine& engine) {
    int32_t count = 0;
    if (HostErr err = suites::Layer->CountLayers(&count)) return err;
    for (int32_t i = count - 1; i >= 0; --i) {
        HostLayer layer = nullptr;
        if (HostErr err = suites::Layer->GetNthLayer(i, &layer)) return err;
        if (!IsVisibleLayer(layer) || IsSpecialLayer(layer)) continue;
        engine.m_tagBase = engine.m_pathTag = i << 8;
        if (HostErr err = RenderLayer(engine, layer)) return err;
    }
    return 0;
}

}  // namespace

HostErr RecordLayers(HalftoneEngine& engine, PrimitiveList& list) {
    list.Clear();
    engine.m_primitives = &list;
    struct StopRecording {
        HalftoneEngine& engine;
        ~StopRecording() { engine.m_primitives = nullptr; }
    } stop{engine};
    StepClock clock;
    const HostErr err = WalkLayers(engine);
    clock.Lap(engine.m_stepTimes.walk);
    // What the walk sampled is drawn also when it failed part way.
    list.FinishRecording();
    return err;
}

HostErr HalftoneEngine::RenderLayers(int32_t renderTarget) {
    StepClock clock;
    BindRenderPlanes(renderTarget);
    m_vibrationMask.Load();
    if (!m_primitiveList) m_primitiveList = std::make_unique<PrimitiveList>();
    const HostErr err = RecordLayers(*this, *m_primitiveList);
    clock.Lap(m_stepTimes.record);
    // Phase two: the fields are preset and what was recorded is drawn, also
    // when the walk failed part way. The walk reads no field.
    int32_t first = 0, last = 0;
    if (m_pixelCount > 0) RowsToClear(*this, first, last);
    // The stencil clean-up starts on the bands the replay has finished.
    StencilCleanUp cleanUp(*this, m_value, m_clipRect);
    m_primitiveList->Replay(RenderFieldsOf(*this), first, last, 0, &cleanUp);
    if (err) return err;
    cleanUp.Finish();
    clock.Lap(m_stepTimes.replay);
    return 0;
}
