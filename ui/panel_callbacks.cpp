#include "ui/panel_callbacks.h"

#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/flyout_commands.h"
#include "ui/panel_flyout.h"

namespace {

// Runs a callback's work; the host that called it cannot take an exception,
// so one ends the work here.
template <class Fn>
void Contained(Fn&& fn) {
    try {
        fn();
    } catch (...) {
    }
}

}  // namespace

VelmarPlugin* PanelObject(HostPanel panel) {
    void* userData = nullptr;
    // Between unload and reload the suites are not held.
    if (!suites::Panel || suites::Panel->GetUserData(panel, &userData) != 0) return nullptr;
    return static_cast<VelmarPlugin*>(userData);
}

void OnPanelFlyoutItem(HostPanel panel, int32_t itemId) {
    Contained([&] {
        if (VelmarPlugin* object = PanelObject(panel)) OnPanelFlyoutCommand(object, itemId);
    });
}

void OnPanelFlyoutAboutToShow(HostPanel panel) {
    Contained([&] {
        if (VelmarPlugin* object = PanelObject(panel)) UpdatePanelFlyout(object);
    });
}

void OnPanelVisibilityChanged(HostPanel panel, int32_t shown) {
    Contained([&] {
        if (VelmarPlugin* object = PanelObject(panel)) object->CheckPanelMenuItem(shown != 0);
    });
}
