#include "ui/spiro_blend_commands.h"

#include "effects/blend_steps.h"
#include "effects/change_steps_dialog.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/result_codes.h"

HostErr NewSpiroBlend() {
    ArtMatcher selection;
    selection.AddSpec(kHostArtPath, 0x801, kHostArtSelected);
    if (HostErr err = selection.CollectFromDocument()) return err;
    if (selection.Count() != 2) return kErrNoSelection;
    float steps = kDefaultBlendSteps;
    if (RunChangeStepsDialog(steps) != 1) return 0;
    return gSpiroBlendGroup.MakeSpiroBlendArt(selection.At(1), selection.At(0), steps);
}
