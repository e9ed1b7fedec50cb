#include "host/host.h"
#include "host/plugin_module.h"
#include "host/suites/installers.h"
#include "host/ustring.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

PanelRecord* FindPanel(HostPanel panel) { return Host::Current().panels.Find(panel); }

HostErr NewPanel(HostPluginRef plugin, const char* panelId, HostUString title, int32_t /*options*/, double width,
                 double height, int32_t /*flags*/, HostFlyoutMenu flyout, void* userData, HostPanel* panel) {
    if (!PluginModule::FromRef(plugin) || !panelId || !panel) return kHostErrBadParam;
    if (!IsUStringHandle(title)) return kHostErrBadHandle;
    Host& host = Host::Current();
    auto record = std::make_unique<PanelRecord>();
    record->plugin = plugin;
    record->id = panelId;
    record->title = UStringText(title);
    record->width = width;
    record->height = height;
    record->flyout = flyout;
    record->userData = userData;
    record->order = host.NextOrder();
    *panel = host.panels.Add<HostPanel>(std::move(record));
    return kHostOK;
}

HostErr DisposePanel(HostPanel panel) { return Host::Current().panels.Remove(panel) ? kHostOK : kHostErrBadHandle; }

HostErr GetPlatformWindow(HostPanel panel, HostWindow* window) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    if (!window) return kHostErrBadParam;
    *window = record->window;
    return kHostOK;
}

HostErr Show(HostPanel panel, int32_t show) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    const bool changed = record->shown != (show != 0);
    record->shown = show != 0;
    if (changed && record->visibilityProc) record->visibilityProc(panel, show != 0);
    return kHostOK;
}

HostErr IsShown(HostPanel panel, int32_t* shown) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    if (!shown) return kHostErrBadParam;
    *shown = record->shown;
    return kHostOK;
}

HostErr GetUserData(HostPanel panel, void** userData) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    if (!userData) return kHostErrBadParam;
    *userData = record->userData;
    return kHostOK;
}

HostErr SetUserData(HostPanel panel, void* userData) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    record->userData = userData;
    return kHostOK;
}

HostErr SetSize(HostPanel panel, HostPanelIntSize size) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    record->width = size.width;
    record->height = size.height;
    return kHostOK;
}

HostErr SetFlyoutMenuPreVisibilityProc(HostPanel panel, HostPanelFlyoutShowProc proc) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    record->flyoutShowProc = proc;
    return kHostOK;
}

HostErr SetFlyoutMenuProc(HostPanel panel, HostPanelFlyoutItemProc proc) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    record->flyoutItemProc = proc;
    return kHostOK;
}

HostErr SetVisibilityChangedProc(HostPanel panel, HostPanelVisibilityProc proc) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    record->visibilityProc = proc;
    return kHostOK;
}

HostErr GetSize(HostPanel panel, double* width, double* height) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    if (!width || !height) return kHostErrBadParam;
    *width = record->width;
    *height = record->height;
    return kHostOK;
}

}  // namespace

void Install(HostPanelSuite& table) {
    table.NewPanel = &NewPanel;
    table.DisposePanel = &DisposePanel;
    table.GetPlatformWindow = &GetPlatformWindow;
    table.Show = &Show;
    table.IsShown = &IsShown;
    table.GetUserData = &GetUserData;
    table.SetUserData = &SetUserData;
    table.SetSize = &SetSize;
    table.SetFlyoutMenuPreVisibilityProc = &SetFlyoutMenuPreVisibilityProc;
    table.SetFlyoutMenuProc = &SetFlyoutMenuProc;
    table.SetVisibilityChangedProc = &SetVisibilityChangedProc;
    table.GetSize = &GetSize;
}

}  // namespace host
