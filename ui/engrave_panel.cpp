// Creating the Engrave Panel at start-up.
#include "ui/engrave_panel.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

#include "resources/resource_ids.h"
#include "sdk/suites/panel_suite.h"
#include "shell/host_string.h"
#include "shell/localized_string.h"
#include "shell/plugin_globals.h"
#include "shell/result_codes.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/engrave_panel_parts.h"
#include "ui/monitor_scale.h"
#include "ui/panel_callbacks.h"
#include "ui/panel_dialog_proc.h"
#include "ui/panel_flyout.h"
#include "ui/panel_theme.h"
#include "ui/scaled_dialog_template.h"

namespace {

constexpr int kTitleSize = 64;
// Passed through to the host with the panel.
constexpr int32_t kPanelOptions = 1;
constexpr int32_t kPanelFlags = 0;

HostErr RegisterCallbacks(VelmarPlugin* object) {
    const HostPanel panel = object->panel;
    if (HostErr err = suites::Panel->Show(panel, 1)) return err;
    if (HostErr err = suites::Panel->SetFlyoutMenuPreVisibilityProc(panel, &OnPanelFlyoutAboutToShow)) return err;
    if (HostErr err = suites::Panel->SetFlyoutMenuProc(panel, &OnPanelFlyoutItem)) return err;
    suites::Panel->SetUserData(panel, object);
    return suites::Panel->SetVisibilityChangedProc(panel, &OnPanelVisibilityChanged);
}

// The child dialog from a copy of its template, in the panel's window.
HostErr CreatePanelDialog(VelmarPlugin* object) {
    void* dialogTemplate = LoadScaledDialogTemplate(gModuleHandle, kPanelDialogId + gLanguageOffset, 1.0);
    if (!dialogTemplate) return kErrResource;
    object->panelDialog = CreateDialogIndirectParamW(gModuleHandle, static_cast<LPCDLGTEMPLATEW>(dialogTemplate),
                                                     static_cast<HWND>(object->panelWindow), &PanelDialogProc,
                                                     reinterpret_cast<LPARAM>(object));
    std::free(dialogTemplate);
    return object->panelDialog ? 0 : kErrResource;
}

// A side of the dialog in pixels as host units, by the ratio of the panel's
// size in host units to its window's client size in pixels; one unit a pixel
// when the window has no client area.
int32_t PixelsToUnits(LONG pixels, double units, LONG clientPixels) {
    const double factor = clientPixels > 0 ? units / clientPixels : 1.0;
    return static_cast<int32_t>(std::trunc(pixels * factor + 0.5));
}

// The panel's smallest, largest and preferred sizes become the dialog's.
HostErr FitPanelToDialog(VelmarPlugin* object) {
    RECT dialogRect{}, client{};
    GetWindowRect(object->panelDialog, &dialogRect);
    HostPanelSize units{0, 0};
    if (HostErr err = suites::Panel->GetUnitSize(object->panel, &units)) return err;
    GetClientRect(static_cast<HWND>(object->panelWindow), &client);
    const HostPanelIntSize size{
        PixelsToUnits(dialogRect.right - dialogRect.left, units.width, client.right - client.left),
        PixelsToUnits(dialogRect.bottom - dialogRect.top, units.height, client.bottom - client.top)};
    return suites::Panel->SetSizes(object->panel, size, size, size, size);
}

// Everything after the panel exists; the first failure is answered.
HostErr FinishEngravePanel(VelmarPlugin* object) {
    if (HostErr err = RegisterCallbacks(object)) return err;
    if (HostErr err = SetPanelThemeIcon(object)) return err;
    if (HostErr err = suites::Panel->GetPlatformWindow(object->panel, &object->panelWindow)) return err;
    if (HostErr err = CreatePanelDialog(object)) return err;
    return FitPanelToDialog(object);
}

}  // namespace

HostErr CreateEngravePanel(VelmarPlugin* object) {
    assert(object);
    object->interfaceScale = GetMonitorScale(object->panelDialog);
    if (!object->flyoutRoot) {
        if (HostErr err = BuildPanelFlyout(object)) return err;
        if (!object->flyoutRoot) return 0;
    }
    char16_t title[kTitleSize] = {};
    LoadLocalizedStringW(gModuleHandle, kStrEngrave, title, kTitleSize);
    const HostString hostTitle = HostString::FromWide(title);
    if (HostErr err = suites::Panel->NewPanel(gPluginRef, "Engrave Panel", hostTitle.Handle(), kPanelOptions,
                                              object->panelWidth, object->panelHeight, kPanelFlags,
                                              object->flyoutRoot, object, &object->panel)) {
        return err;
    }
    ForgetPanelThemeIcon();  // a new panel shows no icon of ours yet
    HostErr result = 0;
    try {
        result = FinishEngravePanel(object);
    } catch (...) {
        AbandonEngravePanel(object);
        throw;
    }
    if (result) AbandonEngravePanel(object);
    return result;
}
