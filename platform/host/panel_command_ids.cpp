#include "host/panel_command_ids.h"

#include "host/host.h"
#include "host/notification_delivery.h"
#include "host/panel_actions.h"
#include "host/plugin_module.h"
#include "host/undo_steps.h"

namespace host {

bool SendPanelCommandId(HostPanel panel, int32_t itemId) {
    PanelRecord* record = Host::Current().panels.Find(panel);
    if (!record || !record->flyoutItemProc || PanelFlyoutItem(panel, itemId)) return false;
    if (!OpenPanelFlyout(panel)) return false;
    if (!MayCall(record->flyoutItemProc)) return false;
    const PluginCall call(Host::Current());
    const UserStep step(Host::Current());
    record->flyoutItemProc(panel, itemId);
    return true;
}

}  // namespace host
