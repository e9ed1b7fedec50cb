#include "ui/crop_commands.h"

#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

HostErr NewCropArt() {
    ArtMatcher selection;
    selection.AddSpec(kHostArtPath, 0x80801, kHostArtSelected);
    selection.AddSpec(kHostArtCompoundPath, 0x80001, kHostArtSelected);
    selection.AddSpec(kHostArtPlugin, kHostArtSelected, kHostArtSelected);
    if (HostErr err = selection.CollectFromDocument()) return err;
    if (selection.Count() < 2) return 0;
    int16_t type = 0;
    if (suites::Art->GetArtType(selection.At(0), &type) != 0) return 0;
    if (type != kHostArtPath && type != kHostArtCompoundPath) return 0;
    return gCropGroup.MakeCropArt(selection);
}
