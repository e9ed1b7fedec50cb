#include "effects/stream_line_plugin_group.h"

#include <cmath>
#include <string>

#include "document/art_walk.h"
#include "document/dyn_array.h"
#include "document/line_interval.h"
#include "document/name_tags.h"
#include "effects/edit_group_members.h"
#include "effects/streamline_compute.h"
#include "effects/streamline_dialog.h"
#include "effects/streamline_field.h"
#include "effects/streamline_memory.h"
#include "effects/streamline_params.h"
#include "effects/streamline_roles.h"
#include "geometry/path_cutter.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/result_codes.h"
#include "resources/resource_ids.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "ui/line_edit_commands.h"
#include "ui/toolkit_tables.h"

namespace {

constexpr int32_t kStreamlineSeed = 0x12345678;
constexpr int32_t kDialogOk = 1;
constexpr int32_t kDialogCancel = 2;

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

// Empties the result group and answers the code: the art has no lines.
HostErr NoLines(HostArt result, HostErr code) {
    if (HostErr err = DisposeChildArt(result)) return err;
    return code;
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
    // A stored interval of 0, a negative one or NaN would leave no grid: the
    // lines are drawn at the document's.
    StreamlineParams params{};
    if (HostErr err = ReadDrawnStreamlineParams(art, params)) return err;
    suites::Random->SeedRandom(kStreamlineSeed);

    HostArt edit = nullptr, result = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;

    EditGroupRoles roles;
    ReadEditGroup(edit, roles, true);
    const HostArt image = ResolveStreamlineImage(roles.image);

    // Without guides there are no lines; an interval too fine for the guides'
    // size is refused before any work, and the lines the art has stay, as they
    // do when the field or the work cannot be had.
    Rect bounds{};
    if (!StreamlineGuideBounds(roles.guides.items, roles.guides.count, bounds)) return NoLines(result, kErrVoid);
    if (!StreamlinesFit(bounds, params.interval)) return AlertStreamlinesTooLarge(bounds, params.interval);
    StreamlineDirectionField field;
    if (HostErr err = BuildDirectionField(field, roles.guides.items, roles.guides.count))
        return err == kErrVoid ? NoLines(result, err) : err;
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
    // The dialog shows what the art is drawn with.
    StreamlineParams values{};
    ReadDrawnStreamlineParams(art, values);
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
    if (RefusesNewArtAt(selection.At(0))) return;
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
        // What the art is drawn at scales: the document's interval for art
        // without data or with an interval it cannot use.
        StreamlineParams params{};
        ReadDrawnStreamlineParams(arts[i], params);
        params.interval *= f;
        WriteStreamlineParams(arts[i], params);
        HostArt edit = nullptr;
        if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(arts[i], &edit)) return err;
        ArtMatcher paths;
        paths.AddSpec(kHostArtPath, 0x800, 0);
        paths.CollectUnder(edit);
        if (!ScaleStrokeWidthsOf(paths, f)) return 0;
    }
    return 0;
}

HostArt FindGrayRasterOf(HostArt art) {
    HostArt styled = nullptr;
    if (suites::ArtStyle->GetStyledArt(art, &styled) != 0 || !styled) return nullptr;
    return IsGrayRaster(styled) ? styled : nullptr;
}
