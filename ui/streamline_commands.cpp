/*
 * Selection commands for stream line art: create through the stream line group, scale the selected
 * stream line arts together, and set or clear the fixed flag on selected paths.
 */
#include "ui/streamline_commands.h"

#include "document/dyn_array.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

HostErr NewStreamlineArt() {
    gStreamLineGroup.MakeStreamlineArt();
    return 0;
}

HostErr ScaleSelectedStreamlines(VelmarPlugin*) {
    ArtMatcher selection;
    selection.AddSpec(kHostArtPlugin, kHostArtSelected, kHostArtSelected);
    if (HostErr err = selection.CollectFromDocument()) return err;
    DynArray<HostArt> arts;
    // Selected plugin art that the stream line group does not own is skipped; the rest keeps its
    // selection order.
    for (int32_t i = 0; i < selection.Count(); ++i)
        if (gStreamLineGroup.OwnsArt(selection.At(i))) arts.Append(selection.At(i));
    // With no owned art selected, the command answers 0 without calling ScaleStreamlines.
    if (arts.count == 0) return 0;
    return gStreamLineGroup.ScaleStreamlines(arts.items, arts.count);
}

HostErr SetSelectedPathsFixed(int32_t fixed) {
    ArtMatcher selection;
    selection.AddSpec(kHostArtPath, 0x801, kHostArtSelected);
    if (HostErr err = selection.CollectFromDocument()) return err;
    // Every selected path is set in turn, and the command answers 0 once the collection has
    // succeeded.
    for (int32_t i = 0; i < selection.Count(); ++i) SetPathFixed(selection.At(i), fixed);
    return 0;
}
