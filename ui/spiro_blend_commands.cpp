#include "ui/spiro_blend_commands.h"

#include <array>

#include "effects/blend_steps.h"
#include "effects/change_steps_dialog.h"
#include "effects/spiro_knot_map.h"
#include "resources/resource_ids.h"
#include "shell/localized_string.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/result_codes.h"

namespace {

// A cross-curve of a blend carries the knot map a new blend's rails join.
bool IsCrossCurve(HostArt path) {
    std::array<int16_t, kSpiroMapCapacity> map{};
    int32_t count = 0;
    return ReadSpiroMap(path, map.data(), count) == 0 && count > 0;
}

}  // namespace

HostErr NewSpiroBlend() {
    ArtMatcher selection;
    selection.AddSpec(kHostArtPath, 0x801, kHostArtSelected);
    if (HostErr err = selection.CollectFromDocument()) return err;
    if (selection.Count() != 2) return kErrNoSelection;
    // Paths without knots would make a blend without rails: the user hears
    // why before being asked for steps that would come to nothing.
    if (!IsCrossCurve(selection.At(0)) || !IsCrossCurve(selection.At(1))) {
        ShowLocalizedAlert(kStrBlendNeedsCrossCurves);
        return kErrBadArt;
    }
    float steps = kDefaultBlendSteps;
    if (RunChangeStepsDialog(steps) != 1) return 0;
    return gSpiroBlendGroup.MakeSpiroBlendArt(selection.At(1), selection.At(0), steps);
}
