// Tearing the Engrave Panel down at shutdown, or after a failed creation.
#include <cassert>

#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/engrave_panel.h"
#include "ui/engrave_panel_parts.h"
#include "ui/panel_dialog_proc.h"
#include "ui/panel_flyout.h"
#include "ui/panel_theme.h"

namespace {

void ClearControlFields(VelmarPlugin* object) {
    object->panelDialog = nullptr;
    object->levelMapList = nullptr;
    object->modeCombo = object->headCapCombo = object->tailCapCombo = nullptr;
    object->headCapEdit = object->tailCapEdit = nullptr;
    object->dashLevelEdit = object->dashSizeEdit = nullptr;
    object->waveLengthEdit = object->waveAmplitudeEdit = nullptr;
    object->dividerEdit = object->fuseCheckBox = nullptr;
}

// The order in which the submenus are disposed.
constexpr FlyoutSubmenu kSubmenuDisposalOrder[] = {kFlyoutSubmenuCrop, kFlyoutSubmenuCropWithImage,
                                                   kFlyoutSubmenuDash, kFlyoutSubmenuStreamline};

HostErr DisposeMenu(HostFlyoutMenu& menu, HostErr result) {
    if (!menu) return result;
    result = suites::PanelFlyoutMenu->DisposeMenu(menu);
    menu = nullptr;
    return result;
}

}  // namespace

void ReleasePanelDialog(VelmarPlugin* object) {
    if (object->levelMapList) {
        RemovePropW(object->levelMapList, kPanelObjectProperty);
        if (gLevelMapListOwnProc)
            SetWindowLongPtrW(object->levelMapList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gLevelMapListOwnProc));
    }
    // The tooltip window belongs to the panel's window, not to the dialog, and
    // the dialog's own WM_DESTROY cannot take it once "TPNL" is gone: it goes here.
    if (object->panelTooltip) DestroyWindow(object->panelTooltip);
    object->panelTooltip = nullptr;
    if (object->panelDialog) {
        RemovePropW(object->panelDialog, kPanelObjectProperty);
        DestroyWindow(object->panelDialog);
    }
    ClearControlFields(object);
    if (object->panelBrush) DeleteObject(object->panelBrush);
    object->panelBrush = nullptr;
    // The regions belonged to the combo boxes and went with them.
    for (HRGN& region : object->comboRegions) region = nullptr;
}

HostErr DisposeEngravePanel(VelmarPlugin* object) {
    if (!object->panel) return 0;
    const HostErr result = suites::Panel->DisposePanel(object->panel);
    object->panel = nullptr;
    object->panelWindow = nullptr;  // the panel's window went with it
    ForgetPanelThemeIcon();
    return result;
}

void AbandonEngravePanel(VelmarPlugin* object) {
    ReleasePanelDialog(object);
    DisposeEngravePanel(object);
}

// The panel goes before the menus it shows, and each submenu before the root
// it hangs on, so that every menu is disposed once and none while in use.
HostErr DestroyEngravePanel(VelmarPlugin* object) {
    assert(object);
    ReleasePanelDialog(object);
    HostErr result = DisposeEngravePanel(object);
    for (const FlyoutSubmenu slot : kSubmenuDisposalOrder) result = DisposeMenu(object->flyoutSubmenus[slot], result);
    return DisposeMenu(object->flyoutRoot, result);
}
