#include "ui/show_engrave.h"

#include <cassert>

#include "document/name_tags.h"
#include "shell/module_objects.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/kept_current_layer.h"
#include "ui/panel_flyout.h"

namespace {

HostErr HidePreview(const VelmarPlugin& object, HostArt preview) {
    HostLayer layer = nullptr;
    if (HostErr err = suites::Art->GetLayerOfArt(preview, &layer)) return err;
    if (layer) {
        if (HostErr err = suites::Layer->SetLayerVisible(layer, 0)) return err;
    }
    return suites::PanelFlyoutMenu->SetItemChecked(object.flyoutRoot, kFlyoutShowEngrave, 0);
}

HostErr ShowPreview() {
    // A new preview layer would stay current, and the panel would then show and
    // edit the settings of "[$]", which nothing draws.
    const KeptCurrentLayer keep;
    HostLayer layer = nullptr;
    HostArt group = nullptr;
    HostArt preview = nullptr;
    if (HostErr err = EnsurePreviewLayer(layer, group, preview)) return err;
    // The layer could not be made: there is nothing to show.
    if (!layer || !group) return 0;
    if (HostErr err = suites::Layer->SetLayerVisible(layer, 1)) return err;
    if (preview) {
        if (HostErr err = suites::Art->SetArtUserAttr(preview, kHostArtHidden, 0)) return err;
        return gHalftoneEngine.UpdatePreview(kUpdateRefit);
    }
    const HostArt original = FindOriginalImage();
    if (!original) return 0;
    if (HostErr err = suites::Layer->SetLayerEditable(layer, 1)) return err;
    return gHalftoneEngine.CreatePreviewImage(original, group);
}

}  // namespace

HostErr ShowEngrave(VelmarPlugin* object) {
    assert(object);
    HostArt preview = nullptr;
    int32_t shown = 0;
    FindPreviewImage(preview, shown);
    if (preview && shown) return HidePreview(*object, preview);
    return ShowPreview();
}
