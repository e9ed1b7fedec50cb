/*
 * Keeps the plug-in panels. NewPanel makes a hidden host window of class OWL.Panel and records it
 * with the plug-in, title, size, flyout menu and user data in the host's panel table. Every other
 * call first looks up the handle that NewPanel hands back. Sizes are host units mapped one to one
 * onto window pixels, and each size change reaches the window through FitWindow. Show drives the
 * window's visibility and the visibility callback, and DisposePanel removes the record and
 * destroys the window.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/module_images.h"
#include "host/plugin_module.h"
#include "host/suites/installers.h"
#include "host/ustring.h"
#include "sdk/result_codes.h"
#include "win32/standin.h"

namespace host {

namespace {

PanelRecord* FindPanel(HostPanel panel) { return Host::Current().panels.Find(panel); }

// The class of the windows the host makes for panels.
constexpr char16_t kPanelWindowClass[] = u"OWL.Panel";
// The largest side of a panel, in host units.
constexpr double kMaxPanelSide = 1 << 15;

// NaN and infinities fail. With kMaxPanelSide = 32768, a side of 32768 passes and 32768.5 fails.
bool ValidSide(double side) { return std::isfinite(side) && side >= 0 && side <= kMaxPanelSide; }
bool ValidSize(HostPanelIntSize size) { return ValidSide(size.width) && ValidSide(size.height); }

// The panel's window follows its size (one pixel per host unit) and its state.
void FitWindow(const PanelRecord& record) {
    const auto window = static_cast<HWND>(record.window);
    RECT rect{};
    // The window keeps its top-left corner and only its size changes. If GetWindowRect fails, the
    // window is left alone while the record still holds the new size.
    if (!GetWindowRect(window, &rect)) return;
    // Casting truncates, so a width of 100.9 becomes 100 pixels.
    MoveWindow(window, rect.left, rect.top, static_cast<int>(record.width), static_cast<int>(record.height), TRUE);
}

HostErr NewPanel(HostPluginRef plugin, const char* panelId, HostUString title, int32_t /*options*/, double width,
                 double height, int32_t /*flags*/, HostFlyoutMenu flyout, void* userData, HostPanel* panel) {
    // Every argument is checked before the window is made, so a refused call leaves no window
    // behind.
    if (!PluginModule::FromRef(plugin) || !panelId || !panel) return kHostErrBadParam;
    if (!IsUStringHandle(title)) return kHostErrBadHandle;
    if (!ValidSide(width) || !ValidSide(height)) return kHostErrBadParam;
    Host& host = Host::Current();
    const HWND window = StandInCreateHostWindow(kPanelWindowClass, nullptr, static_cast<int>(width),
                                                static_cast<int>(height));
    // A window that cannot be made is reported as kHostErrNoMemory.
    if (!window) return kHostErrNoMemory;
    ShowWindow(window, SW_HIDE);  // a new panel is hidden until it is shown
    auto record = std::make_unique<PanelRecord>();
    record->window = window;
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

// The panel's window goes with it, and with the window every window the plug-in
// made inside it.
HostErr DisposePanel(HostPanel panel) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    // The window is read before Remove, so the record is not used after its entry is gone.
    const auto window = static_cast<HWND>(record->window);
    Host::Current().panels.Remove(panel);
    DestroyWindow(window);
    return kHostOK;
}

HostErr GetPlatformWindow(HostPanel panel, HostWindow* window) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    // The handle is checked first, so a bad handle with a null output answers kHostErrBadHandle.
    if (!window) return kHostErrBadParam;
    *window = record->window;
    return kHostOK;
}

HostErr Show(HostPanel panel, int32_t show) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    // The change is worked out before the flag is overwritten. ShowWindow runs on every call, but
    // the visibility callback runs only on a real change: Show(p, 1) twice calls it once.
    const bool changed = record->shown != (show != 0);
    record->shown = show != 0;
    ShowWindow(static_cast<HWND>(record->window), show ? SW_SHOW : SW_HIDE);
    if (changed && MayCall(record->visibilityProc)) record->visibilityProc(panel, show != 0);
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
    // SetSize stores the size as given. Only the ValidSize range applies, not the minimum and
    // maximum stored by SetSizes.
    if (!ValidSize(size)) return kHostErrBadParam;
    record->width = size.width;
    record->height = size.height;
    FitWindow(*record);
    return kHostOK;
}

// The first id of a list, which must hold at least one id in a live host block.
bool FirstIconId(const HostPanelIconList* list, int32_t* id) {
    // Only the first id is read, so a list needs a count of at least 1 and a non-null ids pointer.
    if (!list || list->count < 1 || !list->ids) return false;
    // The ids pointer must be a key in the host's blocks map, which means a block the host handed
    // out.
    if (Host::Current().blocks.count(list->ids) == 0) return false;
    *id = *static_cast<const int32_t*>(list->ids);
    return true;
}

// Both lists must name images of the panel's module; the first is shown.
HostErr SetIcons(HostPanel panel, const HostPanelIconList* icons, const HostPanelIconList* rolloverIcons) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    int32_t id = 0, rolloverId = 0;
    // Both lists must give an id before the module is consulted.
    if (!FirstIconId(icons, &id) || !FirstIconId(rolloverIcons, &rolloverId)) return kHostErrBadParam;
    PluginModule* module = PluginModule::FromRef(record->plugin);
    if (!module) return kHostErrBadHandle;
    std::string file;
    // Both ids must resolve in the plug-in's module, but only the first one's file is kept. The
    // rollover id is resolved just to prove it exists.
    if (!ResolveModuleImage(module->Instance(), id, &file, nullptr) ||
        !ResolveModuleImage(module->Instance(), rolloverId, nullptr, nullptr)) {
        return kHostErrNotFound;
    }
    // The record changes only after both lookups succeed, and iconChanges counts each successful
    // call.
    record->iconId = id;
    record->iconFile = file;
    ++record->iconChanges;
    return kHostOK;
}

HostErr GetUnitSize(HostPanel panel, HostPanelSize* size) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    if (!size) return kHostErrBadParam;
    *size = HostPanelSize{record->width, record->height};
    return kHostOK;
}

HostErr SetSizes(HostPanel panel, HostPanelIntSize minimum, HostPanelIntSize maximum, HostPanelIntSize preferred,
                 HostPanelIntSize preferredUnconstrained) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    if (!ValidSize(minimum) || !ValidSize(maximum) || !ValidSize(preferred) || !ValidSize(preferredUnconstrained))
        return kHostErrBadParam;
    // The minimum must not exceed the maximum on either axis. The preferred size is then clamped:
    // with minimum 100x50, maximum 400x300 and preferred 500x20, the panel becomes 400x50.
    if (minimum.width > maximum.width || minimum.height > maximum.height) return kHostErrBadParam;
    record->minimumSize = minimum;
    record->maximumSize = maximum;
    record->preferredSize = preferred;
    record->width = std::clamp(preferred.width, minimum.width, maximum.width);
    record->height = std::clamp(preferred.height, minimum.height, maximum.height);
    FitWindow(*record);
    return kHostOK;
}

HostErr SetFlyoutMenuPreVisibilityProc(HostPanel panel, HostPanelFlyoutShowProc proc) {
    PanelRecord* record = FindPanel(panel);
    if (!record) return kHostErrBadHandle;
    // The proc is stored unchecked and replaces any earlier one.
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
    // Both outputs are required, and nothing is written unless both are present.
    if (!width || !height) return kHostErrBadParam;
    *width = record->width;
    *height = record->height;
    return kHostOK;
}

}  // namespace

// Unlike the art suites, these slots point at the functions directly, with no Guarded wrapper.
void Install(HostPanelSuite& table) {
    table.NewPanel = &NewPanel;
    table.DisposePanel = &DisposePanel;
    table.GetPlatformWindow = &GetPlatformWindow;
    table.Show = &Show;
    table.IsShown = &IsShown;
    table.GetUserData = &GetUserData;
    table.SetUserData = &SetUserData;
    table.SetIcons = &SetIcons;
    table.GetUnitSize = &GetUnitSize;
    table.SetSizes = &SetSizes;
    table.SetSize = &SetSize;
    table.SetFlyoutMenuPreVisibilityProc = &SetFlyoutMenuPreVisibilityProc;
    table.SetFlyoutMenuProc = &SetFlyoutMenuProc;
    table.SetVisibilityChangedProc = &SetVisibilityChangedProc;
    table.GetSize = &GetSize;
}

}  // namespace host
