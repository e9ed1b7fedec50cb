/*
 * Makes, rebuilds and releases crop art. MakeCropArt names the first matched art as a shape,
 * creates plug-in art above it attached to this group with no data, and moves the matched arts
 * into its edit group. Update empties the result group, gathers the edit group's paths and
 * compound paths into a PathCutter, and walks the edit group, cutting or copying each visible
 * non-shape path into the result group. ReleaseCropArt lists the edit group's members before
 * releasing, so it can restore the names that New replaced with "M".
 */
#include "effects/crop_plugin_group.h"

#include "document/art_name.h"
#include "document/art_walk.h"
#include "document/dyn_array.h"
#include "document/kept_art_name.h"
#include "effects/edit_group_members.h"
#include "geometry/path_cutter.h"
#include "shell/art_matcher.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// The new art's set-up: attached, no data, its edit group.
HostErr MakeEmptyCropArt(HostArt shape, HostPluginGroup group, HostArt& edit) {
    HostArt art = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtPlugin, kHostPlaceAbove, shape, &art)) return err;
    if (HostErr err = suites::PluginGroup->AttachPluginGroup(art, group)) return err;
    if (HostErr err = suites::PluginGroup->SetPluginArtDataSize(art, 0)) return err;
    return suites::PluginGroup->GetPluginArtEditArt(art, &edit);
}

}  // namespace

HostErr CropPluginGroup::MakeCropArt(const ArtMatcher& matcher) {
    const HostArt shape = matcher.At(0);
    if (!shape) return kErrNoNumber;  // nothing selected: nothing was changed
    // An art already named "M" or "X" keeps its name and role. Otherwise RenameKeepingName stores
    // the old name, which ReleaseCropArt gives back.
    if (!ArtNameIs(shape, "M") && !ArtNameIs(shape, "X")) RenameKeepingName(shape, "M");
    HostArt edit = nullptr;
    if (HostErr err = MakeEmptyCropArt(shape, Group(), edit)) {
        // Rolls back everything this command changed so far, including the new art if it was
        // created.
        suites::Undo->UndoToStepStart();
        return err;
    }
    int32_t moved = 0;
    MoveSelectionIntoEditGroup(matcher, edit, moved, false);
    // When nothing was moved, the crop art would be empty, so the whole command is undone.
    if (moved == 0) {
        suites::Undo->UndoToStepStart();
        return kErrNoNumber;
    }
    return 0;
}

HostErr CropPluginGroup::Update(HostArt art) {
    HostArt edit = nullptr, result = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;
    // The result group is emptied first, so each update replaces the cut copies instead of adding
    // to them.
    if (HostErr err = DisposeChildArt(result)) return err;

    ArtMatcher candidates;
    candidates.AddSpec(kHostArtPath, 0x800, 0);
    candidates.AddSpec(kHostArtCompoundPath, 0, 0);
    // The candidates come only from the edit group; the cutter picks the cutting shapes from them.
    candidates.CollectUnder(edit);
    PathCutter cutter{};
    cutter.CollectShapes(candidates.Matches(), candidates.Count());

    HostErr first = 0;
    // Hidden art is passed over. Groups are entered so nested paths are reached. Shapes themselves
    // are never copied into the result.
    WalkArtTree(0, edit, [&](HostArt& a) -> ArtWalkFlags {
        if (IsHiddenArt(a)) return kArtWalkGoOn | kArtWalkEnterResult;
        int16_t type = 0;
        suites::Art->GetArtType(a, &type);
        if (type == kHostArtGroup) return kArtWalkGoOn | kArtWalkEnterGroup;
        if (type != kHostArtPath && type != kHostArtCompoundPath) return kArtWalkGoOn | kArtWalkEnterResult;
        if (ClassifyCutterShape(a) != kNotCutterShape) return kArtWalkGoOn | kArtWalkEnterResult;
        // With no shape collected, each path is copied whole instead of cut.
        const HostErr err = cutter.shapes.count > 0 ? cutter.CutArt(a, kHostPlaceInsideLast, result)
                                                     : suites::Art->DuplicateArt(a, kHostPlaceInsideLast, result, nullptr);
        // Only the first failure is kept; the walk goes on so the remaining paths are still
        // written.
        if (first == 0) first = err;
        return kArtWalkGoOn | kArtWalkEnterResult;
    });
    return first;
}

HostErr ReleaseCropArt(HostArt art) {
    HostArt edit = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    DynArray<HostArt> members;
    HostArt child = nullptr;
    // Members are listed before the release, because the release moves them out of the edit group.
    suites::Art->GetArtFirstChild(edit, &child);
    while (child) {
        members.Append(child);
        HostArt next = nullptr;
        // A failing sibling read ends the list; the members found so far are still handled.
        if (suites::Art->GetArtSibling(child, &next) != 0) break;
        child = next;
    }
    if (HostErr err = ReleasePluginArt(art)) return err;
    // Only an "M" member that has a kept name gets it back. An art the user named "M" has no kept
    // name and keeps "M".
    for (int32_t i = 0; i < members.count; ++i)
        if (ArtNameIs(members[i], "M") && HasKeptName(members[i]))
            if (HostErr err = GiveKeptNameBack(members[i])) return err;
    return 0;
}
