/*
 * Each user gesture on a panel looks up the panel's record in the current host and runs the
 * plug-in's callback only when MayCall lets its code through. The callback runs inside a
 * PluginCall, so what it changes is delivered when the outermost call ends. A chosen flyout item
 * also opens a UserStep. The step is declared after the call, so it is destroyed first: it ends
 * before the call's delivery runs.
 */
#include "host/panel_actions.h"

#include "host/flyout_menus.h"
#include "host/host.h"
#include "host/notification_delivery.h"
#include "host/plugin_module.h"
#include "win32/windows.h"

namespace host {

namespace {

PanelRecord* FindPanel(HostPanel panel) { return Host::Current().panels.Find(panel); }

}  // namespace

bool OpenPanelFlyout(HostPanel panel) {
    PanelRecord* record = FindPanel(panel);
    if (!record || !Host::Current().flyoutMenus.Find(record->flyout)) return false;
    // A missing or refused about-to-show callback still counts as opened, so the answer stays
    // true.
    if (MayCall(record->flyoutShowProc)) {
        const PluginCall call(Host::Current());
        record->flyoutShowProc(panel);
    }
    return true;
}

const FlyoutItem* PanelFlyoutItem(HostPanel panel, int32_t itemId) {
    PanelRecord* record = FindPanel(panel);
    return record ? FindFlyoutItem(record->flyout, itemId) : nullptr;
}

bool ChoosePanelFlyoutItem(HostPanel panel, int32_t itemId) {
    const FlyoutItem* item = PanelFlyoutItem(panel, itemId);
    if (!item || !item->enabled || item->submenu) return false;
    // PanelFlyoutItem answered an item, so the panel was found and this lookup cannot be null.
    const HostPanelFlyoutItemProc proc = FindPanel(panel)->flyoutItemProc;
    if (MayCall(proc)) {
        const PluginCall call(Host::Current());
        const UserStep step(Host::Current());
        proc(panel, itemId);
    }
    return true;
}

bool ShowPanelByUser(HostPanel panel, bool shown) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return false;
    // An unchanged state is accepted without touching the window or calling back.
    if (record->shown == shown) return true;
    // The record and the window change before the callback, so the callback already sees the new
    // state.
    record->shown = shown;
    ShowWindow(static_cast<HWND>(record->window), shown ? SW_SHOW : SW_HIDE);
    if (MayCall(record->visibilityProc)) {
        const PluginCall call(Host::Current());
        record->visibilityProc(panel, shown ? 1 : 0);
    }
    return true;
}

}  // namespace host
