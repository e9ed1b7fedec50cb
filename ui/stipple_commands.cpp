/*
 * Makes a new stipple art from the first selected path or compound path, using the document's
 * stroke interval. It answers 0 without making anything when nothing matches or that art is
 * refused.
 */
#include "ui/stipple_commands.h"

#include "document/line_interval.h"
#include "effects/edit_group_members.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "ui/no_original_notice.h"

HostErr NewStippleArt() {
    StippleParams params{};
    params.interval = kDefaultStrokeInterval;
    // The interval starts at the default, and ReadStrokeInterval's result is not checked, so
    // whatever it leaves in params.interval is used.
    ReadStrokeInterval(params.interval);
    ArtMatcher selection;
    selection.AddSpec(kHostArtPath, 0x80801, kHostArtSelected);
    selection.AddSpec(kHostArtCompoundPath, 0x80001, kHostArtSelected);
    if (HostErr err = selection.CollectFromDocument()) return err;
    if (selection.Count() < 1) return 0;
    if (RefusesNewArtAt(selection.At(0))) return 0;
    SayWhenThereIsNoOriginalImage();
    return gStippleGroup.MakeStippleArt(selection.At(0), params);
}
