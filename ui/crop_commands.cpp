#include "ui/crop_commands.h"

#include "resources/resource_ids.h"
#include "shell/art_matcher.h"
#include "shell/localized_string.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

bool IsPathOrCompoundPath(HostArt art) {
    int16_t type = 0;
    if (suites::Art->GetArtType(art, &type) != 0) return false;
    return type == kHostArtPath || type == kHostArtCompoundPath;
}

}  // namespace

// The foremost selected art is the cutting shape. Live art cannot be one, and
// reads as selected while art of its edit group is: with a line inside a crop
// art selected, the crop art comes first. The user is told why nothing was
// cropped rather than left with a choice that did nothing.
HostErr NewCropArt() {
    ArtMatcher selection;
    selection.AddSpec(kHostArtPath, 0x80801, kHostArtSelected);
    selection.AddSpec(kHostArtCompoundPath, 0x80001, kHostArtSelected);
    selection.AddSpec(kHostArtPlugin, kHostArtSelected, kHostArtSelected);
    if (HostErr err = selection.CollectFromDocument()) return err;
    if (selection.Count() < 2 || !IsPathOrCompoundPath(selection.At(0))) {
        ShowLocalizedAlert(kStrCropNeedsShapeInFront);
        return 0;
    }
    return gCropGroup.MakeCropArt(selection);
}
