#include "effects/stream_line_plugin_group.h"

#include <cmath>
#include <string>

#include "document/art_name.h"
#include "document/art_walk.h"
#include "document/dyn_array.h"
#include "document/line_interval.h"
#include "document/name_tags.h"
#include "effects/streamline_compute.h"
#include "effects/streamline_dialog.h"
#include "effects/streamline_field.h"
#include "effects/streamline_params.h"
#include "geometry/path_cutter.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/result_codes.h"
#include "resources/resource_ids.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "ui/toolkit_tables.h"

namespace {

constexpr int32_t kStreamlineSeed = 0x12345678;
constexpr int32_t kDialogOk = 1;
constexpr int32_t kDialogCancel = 2;

int16_t TypeOf(HostArt art) {
    int16_t type = -1;
    suites::Art->GetArtType(art, &type);
    return type;
}

// What the update finds in the edit group.
struct EditGroupRoles {
    DynArray<HostArt> guides;
    DynArray<HostArt> shapes;
    HostArt image = nullptr;
    HostPathStyle style = {};
};

// Moves the dash art's members out above it, in their order.
void DissolveDashArt(HostArt dash) {
    HostArt edit = nullptr;
    if (suites::PluginGroup->GetPluginArtEditArt(dash, &edit) != 0 || !edit) return;
    HostArt anchor = dash;
    HostArt member = nullptr;
    while (suites::Art->GetArtLastChild(edit, &member) == 0 && member) {
        if (suites::Art->ReorderArt(member, kHostPlaceAbove, anchor) != 0) break;
        anchor = member;
    }
}

// Sorts the edit group's direct children into guides, shapes and the image,
// last child first. Plug-in art found there is dissolved (dash art gives up
// its members, which are met next) and disposed of.
void ReadEditGroup(HostArt edit, EditGroupRoles& roles) {
    roles.guides.Grow(8);
    roles.shapes.Grow(4);
    HostArt child = nullptr;
    suites::Art->GetArtLastChild(edit, &child);
    while (child) {
        HostArt previous = nullptr;
        suites::Art->GetArtPriorSibling(child, &previous);
        if (IsHiddenArt(child)) {
            child = previous;
            continue;
        }
        const int16_t type = TypeOf(child);
        if (type == kHostArtPath || type == kHostArtCompoundPath) {
            if (!roles.image && FindGrayRasterOf(child)) {
                roles.image = child;
            } else {
                if (roles.style.strokePaint == 0) {
                    int32_t flag = 0;
                    suites::PathStyle->GetPathStyle(child, &roles.style, &flag);
                }
                if (ClassifyCutterShape(child) != kNotCutterShape)
                    roles.shapes.Append(child);
                else if (type == kHostArtPath)
                    roles.guides.Append(child);
            }
        } else if (type == kHostArtRaster) {
            if (!roles.image) roles.image = child;
        } else if (type == kHostArtPlugin) {
            if (gDashGroup.OwnsArt(child)) {
                DissolveDashArt(child);
                suites::Art->GetArtPriorSibling(child, &previous);
            }
            suites::Art->DisposeArt(child);
        }
        child = previous;
    }
}

// The image the lines vibrate with: a raster art, or the raster a path's
// style produces; anything else is dropped.
HostArt ResolveImage(HostArt image) {
    if (!image || TypeOf(image) == kHostArtRaster) return image;
    int32_t hasStyled = 0;
    if (suites::ArtStyle->HasStyledArt(image, &hasStyled) == 0 && hasStyled != 0) {
        HostArt styled = nullptr;
        if (suites::ArtStyle->GetStyledArt(image, &styled) == 0) image = styled;
    }
    return image && TypeOf(image) == kHostArtRaster ? image : nullptr;
}

// Keeps of every result path only what the shapes keep.
void CutByShapes(HostArt result, const DynArray<HostArt>& shapes, const HostPathStyle& style) {
    PathCutter cutter{};
    cutter.CollectShapes(shapes.items, shapes.count);
    HostArt child = nullptr;
    suites::Art->GetArtLastChild(result, &child);
    while (child) {
        HostArt previous = nullptr;
        suites::Art->GetArtPriorSibling(child, &previous);
        int32_t kind = kCutNothingKept;
        cutter.CutPath(child, style, kHostPlaceBelow, child, kind);
        if (kind != kCutWholeKept) suites::Art->DisposeArt(child);
        child = previous;
    }
}

double DocumentInterval() {
    double interval = kDefaultStrokeInterval;
    ReadStrokeInterval(interval);
    return interval;
}

// Runs the "streamline" dialog on the values; anything but OK (when OK is
// needed) or Cancel undoes what it did.
int32_t RunStreamlineDialog(StreamlineParams& values) {
    return gDialogFuncs->RunModalDialog(nullptr, "streamline", kStreamlineDialogId + gLanguageOffset, 0,
                                        &StreamlineDialogInit, &values, 0);
}

}  // namespace

HostErr StreamLinePluginGroup::Update(HostArt art) {
    StreamlineClock::time_point lap = StreamlineClock::now();
    StreamlineParams params{};
    int32_t stored = 0;
    if (HostErr err = ReadStreamlineParams(art, params, stored)) return err;
    const double documentInterval = DocumentInterval();
    if (stored == 0) params.interval = documentInterval;
    // A stored interval of 0, a negative one or NaN would leave no grid.
    params.interval = UsableStreamlineInterval(params.interval, documentInterval);
    suites::Random->SeedRandom(kStreamlineSeed);

    HostArt edit = nullptr, result = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;
    if (HostErr err = DisposeChildArt(result)) return err;

    EditGroupRoles roles;
    ReadEditGroup(edit, roles);
    const HostArt image = ResolveImage(roles.image);

    StreamlineDirectionField field;
    if (HostErr err = BuildDirectionField(field, roles.guides.items, roles.guides.count)) return err;
    LapStreamlinePhase(&StreamlinePhaseTimes::field, lap);
    if (HostErr err = ComputeStreamlines(field, roles.guides.items, roles.guides.count, image, result, params,
                                         roles.style))
        return err;
    lap = StreamlineClock::now();
    if (roles.shapes.count > 0) CutByShapes(result, roles.shapes, roles.style);
    suites::Art->MarkArtModified(art, 0);
    LapStreamlinePhase(&StreamlinePhaseTimes::output, lap);
    return 0;
}

HostErr StreamLinePluginGroup::Edit(HostArt art) {
    StreamlineParams values{};
    int32_t stored = 0;
    ReadStreamlineParams(art, values, stored);
    if (stored == 0) values.interval = DocumentInterval();
    gStreamlineArt = art;
    gStreamlineSelection = nullptr;
    if (RunStreamlineDialog(values) != kDialogOk) suites::Undo->UndoToStepStart();
    gStreamlineArt = nullptr;
    return 0;
}

void StreamLinePluginGroup::MakeStreamlineArt() {
    gNewStreamlineParams.interval = DocumentInterval();
    ArtMatcher selection;
    selection.AddSpec(kHostArtPath, 0x801, kHostArtSelected);
    if (selection.CollectFromDocument() != 0 || selection.Count() == 0) return;
    gStreamlineSelection = &selection;
    gStreamlineArt = nullptr;
    StreamlineParams values = gNewStreamlineParams;
    if (RunStreamlineDialog(values) == kDialogCancel) suites::Undo->UndoToStepStart();
    gStreamlineSelection = nullptr;
    gStreamlineArt = nullptr;
}

HostErr StreamLinePluginGroup::ScaleStreamlines(const HostArt* arts, int32_t count) {
    double percent = 100.0;
    const int32_t answer = gDialogFuncs->RunModalDialog(nullptr, "scale streamline",
                                                        kScaleStreamlineDialogId + gLanguageOffset, 0,
                                                        &ScaleStreamlineDialogInit, &percent, 0);
    if (answer != kDialogOk || percent == 100.0 || !std::isfinite(percent)) return 0;
    const double f = percent / 100;
    for (int32_t i = 0; i < count; ++i) {
        StreamlineParams params{};
        int32_t stored = 0;
        ReadStreamlineParams(arts[i], params, stored);
        // Art without data draws at the document's interval: that is what scales.
        if (stored == 0) params.interval = DocumentInterval();
        params.interval *= f;
        WriteStreamlineParams(arts[i], params);
        HostArt edit = nullptr;
        if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(arts[i], &edit)) return err;
        ArtMatcher paths;
        paths.AddSpec(kHostArtPath, 0x800, 0);
        paths.CollectUnder(edit);
        for (int32_t p = 0; p < paths.Count(); ++p) {
            HostPathStyle style{};
            int32_t flag = 0;
            if (suites::PathStyle->GetPathStyle(paths.At(p), &style, &flag) != 0) continue;
            style.strokeWidth *= f;
            suites::PathStyle->SetPathStyle(paths.At(p), &style);
        }
    }
    return 0;
}

void SetPathFixed(HostArt path, int32_t fixed) {
    const bool named = ArtNameIs(path, "--");
    if (!named && fixed == 1)
        WriteArtName(path, "--");
    else if (named && fixed == 0)
        ResetArtName(path);
}

HostArt FindGrayRasterOf(HostArt art) {
    HostArt styled = nullptr;
    if (suites::ArtStyle->GetStyledArt(art, &styled) != 0 || !styled) return nullptr;
    return IsGrayRaster(styled) ? styled : nullptr;
}
