// The plug-in object's notifier handler: which notification runs what.
#include "effects/dash_layer_updates.h"
#include "effects/spiro_blend_selection.h"
#include "effects/stipple_plugin_group.h"
#include "engine/blend_link_updates.h"
#include "shell/app_context_guard.h"
#include "shell/art_objects_changed.h"
#include "shell/module_objects.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/panel_refresh.h"
#include "ui/panel_theme.h"

namespace {

// The original image and the preview raster lie in layers whose changes draw
// nothing themselves: moved or resized, or put back by an undo, the shown
// preview follows here.
HostErr OnDocumentChanged(VelmarPlugin* object) {
    UpdateBlendLinksOfAllLayers();
    ReloadOriginalImage();
    HostErr result = 0;
    if (gHalftoneEngine.ShownPreviewOutdated()) result = gHalftoneEngine.UpdatePreview(kUpdateChanges);
    RefreshEngravePanel(object);
    return result;
}

HostErr OnDocumentClosed(VelmarPlugin* object) {
    ResetDashMode(gDashGroup);
    gStippleGroup.ForgetMaskUses();
    ForgetOriginalImage();
    RefreshEngravePanel(object);
    return 0;
}

HostErr OnArtSelectionChanged() {
    HostTool selected = nullptr;
    suites::Tool->GetSelectedTool(&selected);
    if (gSpiroBlendTool.IsTool(selected)) OnSpiroBlendSelectionChanged(gSpiroBlendTool);
    return 0;
}

// A layer renamed, hidden or shown may change which layer is a divider, and
// which art keeps stipple dots away; the dash art that cuts at it and the
// stipple art follow before the preview is drawn.
HostErr OnLayerOptionsChanged() {
    const HostErr divided = UpdateDividedLayers(gDashGroup, LayerArray{}, 1);
    const HostErr masked = gStippleGroup.FollowMasks();
    const HostErr result = gHalftoneEngine.UpdatePreview(kUpdateChanges);
    gLayerOptionsFlag = 1;
    if (result) return result;
    return divided ? divided : masked;
}

}  // namespace

HostErr VelmarPlugin::OnNotify(HostMessage* message) {
    const AppContextGuard context(message->plugin);
    const auto notifier = static_cast<HostNotifier>(message->subject);
    if (!notifier) return 0;
    // The follow-up of a change of layer options comes right after it.
    if (notifier != artObjectsChangedNotifier) gLayerOptionsFlag = 0;

    if (notifier == documentChangedNotifier) return OnDocumentChanged(this);
    if (notifier == documentViewChangedNotifier) return gHalftoneEngine.UpdatePreview(kUpdateRefit);
    if (notifier == documentClosedNotifier) return OnDocumentClosed(this);
    if (notifier == brightnessChangedNotifier) {
        UpdatePanelThemeColors(this);
        return 0;
    }
    if (notifier == artSelectionChangedNotifier) return OnArtSelectionChanged();
    if (notifier == artObjectsChangedNotifier)
        return OnArtObjectsChanged(static_cast<const HostArtChanges*>(message->notifyData));
    if (notifier == layerOptionsNotifier) return OnLayerOptionsChanged();
    if (notifier == currentLayerNotifier || notifier == layerSetNotifier) {
        RefreshEngravePanel(this);
        return 0;
    }
    return 0;
}
