/*
 * Dispatches a flyout item id to its command. OnPanelFlyoutCommand is the entry the host reaches:
 * it sets up the plug-in's application context, runs RunFlyoutCommand, and drops both its result
 * and any exception. RunFlyoutCommand either returns a command's own result or, for release,
 * expand and parameter items, applies an action to the selected art of one plug-in group and
 * answers 0. Ids the flyout does not show are still dispatched through the hidden enumeration.
 */
#include "ui/flyout_commands.h"

#include <cassert>

#include "shell/app_context_guard.h"
#include "shell/module_objects.h"
#include "shell/plugin_group.h"
#include "shell/velmar_plugin.h"
#include "ui/assign_original.h"
#include "ui/cap_shape_commands.h"
#include "ui/crop_commands.h"
#include "ui/dash_commands.h"
#include "ui/distribute_lines.h"
#include "ui/extend_lines.h"
#include "ui/line_edit_commands.h"
#include "ui/line_interval_command.h"
#include "ui/no_original_notice.h"
#include "ui/panel_flyout.h"
#include "ui/plugin_art_commands.h"
#include "ui/refresh_all_lines.h"
#include "ui/show_engrave.h"
#include "ui/spiro_blend_commands.h"
#include "ui/stipple_commands.h"
#include "ui/streamline_commands.h"

namespace {

// Commands the dispatcher knows although the flyout does not offer them.
enum HiddenCommandId : int32_t {
    // These ids share the switch with the kFlyout item ids, so a value equal to one of those would
    // be a duplicate case label and fail to compile.
    kSpiroBlendNew = 107,
    kSpiroBlendExpand = 109,
    kSetCorner = 110,
    kSetSmooth = 111,
    kStippleNew = 134,
    kStippleRelease = 135,
    kStippleExpand = 136,
    kReleaseUnknownPluginArt = 137,
};

}  // namespace

// Every path ends in a return, and default answers 0 just like a command that finished, so an
// unknown id cannot be told apart from success.
HostErr RunFlyoutCommand(VelmarPlugin* object, int32_t itemId) {
    assert(object);
    switch (itemId) {
        case kFlyoutAssignAsOriginal:
            return AssignAsOriginal();
        case kFlyoutSetLineInterval:
            return SetLineInterval();
        case kFlyoutShowEngrave:
            return ShowEngrave(object);
        case kFlyoutCropNew:
            return NewCropArt();
        case kFlyoutCropRelease:
            // Crop art is released by ReleaseCropArt; every other group here is released by
            // ReleasePluginArt.
            ForEachSelectedPluginArt(object, gCropGroup, &ReleaseCropArt);
            return 0;
        case kFlyoutCropExpand:
            ForEachSelectedPluginArt(object, gCropGroup, &ExpandPluginArt);
            return 0;
        case kFlyoutCropWithImageNew:
            // The notice runs first, and the image crop is attempted whatever it shows; the group
            // object makes the art, not the plug-in object.
            SayWhenThereIsNoOriginalImage();
            return gImageCropGroup.MakeImageCropArt();
        case kFlyoutCropWithImageParameters:
            EditPluginArtParameters(object, gImageCropGroup);
            return 0;
        case kFlyoutCropWithImageRelease:
            ForEachSelectedPluginArt(object, gImageCropGroup, &ReleasePluginArt);
            return 0;
        case kFlyoutCropWithImageExpand:
            ForEachSelectedPluginArt(object, gImageCropGroup, &ExpandPluginArt);
            return 0;
        case kFlyoutDashRefresh:
            return RefreshSelectedDashArt(object);
        case kFlyoutDashExpand:
            ForEachSelectedPluginArt(object, gDashGroup, &ExpandPluginArt);
            return 0;
        case kFlyoutDashUngroup:
            return UngroupSelectedDashArt(object);
        case kFlyoutStreamlineNew:
            return NewStreamlineArt();
        case kFlyoutStreamlineScale:
            return ScaleSelectedStreamlines(object);
        case kFlyoutStreamlineSetPathFixed:
            // The flag is 1 to set paths fixed and 0 to clear it.
            return SetSelectedPathsFixed(1);
        case kFlyoutStreamlineUnsetPathFixed:
            return SetSelectedPathsFixed(0);
        case kFlyoutStreamlineParameters:
            EditPluginArtParameters(object, gStreamLineGroup);
            return 0;
        case kFlyoutStreamlineRelease:
            ForEachSelectedPluginArt(object, gStreamLineGroup, &ReleasePluginArt);
            return 0;
        case kFlyoutStreamlineExpand:
            ForEachSelectedPluginArt(object, gStreamLineGroup, &ExpandPluginArt);
            return 0;
        case kFlyoutRefreshAllLines:
            return RefreshAllLines();
        case kFlyoutDistributeLinesEvenly:
            return DistributeLinesEvenly();
        case kFlyoutExtendOrShortenLines:
            return ExtendOrShortenLines();
        case kFlyoutTenTimesThicker:
            // Stroke widths are scaled by a factor: 10.0 for thicker and 0.1 for thinner.
            return ScaleStrokeWidths(10.0);
        case kFlyoutTenTimesThinner:
            return ScaleStrokeWidths(0.1);
        case kFlyoutSetLinesCapShape:
            return SetLinesCapShape();
        case kFlyoutClearLinesCapShape:
            return ClearLinesCapShape();
        case kFlyoutReverseLine:
            return ReverseSelectedLines();
        case kSpiroBlendNew:
            return NewSpiroBlend();
        case kSpiroBlendExpand:
            ForEachSelectedPluginArt(object, gSpiroBlendGroup, &ExpandPluginArt);
            return 0;
        case kSetCorner:
            // 1 chooses corner and 0 smooth; the call's outcome is not reported, so the item
            // answers 0.
            SetCornerOrSmooth(1);
            return 0;
        case kSetSmooth:
            SetCornerOrSmooth(0);
            return 0;
        case kStippleNew:
            return NewStippleArt();
        case kStippleRelease:
            ForEachSelectedPluginArt(object, gStippleGroup, &ReleasePluginArt);
            return 0;
        case kStippleExpand:
            ForEachSelectedPluginArt(object, gStippleGroup, &ExpandPluginArt);
            return 0;
        case kReleaseUnknownPluginArt:
            ReleaseUnknownPluginArt();
            return 0;
        default:
            return 0;
    }
}

void OnPanelFlyoutCommand(VelmarPlugin* object, int32_t itemId) {
    if (!object) return;
    // A null object returns before any context is set up. The guard is built outside the try, so
    // it outlives the catch, and the context is restored only when the function returns, even
    // after an exception.
    AppContextGuard context(object->PluginRef());
    try {
        // The command's result is dropped here; a caller that needs it calls RunFlyoutCommand
        // directly.
        RunFlyoutCommand(object, itemId);
    } catch (...) {
        // An exhausted allocation or a failed string conversion ends the
        // command; the host that called the flyout cannot take an exception.
    }
}
