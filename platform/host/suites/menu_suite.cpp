/*
 * Registers plug-in menu items and keeps their checked state. AddMenuItem copies the name, group,
 * item text and options into a record stamped with the host's next order value and stores it in
 * the host's menu item table. The table's handle goes back to the plug-in, and CheckItem looks it
 * up again.
 */
#include "host/host.h"
#include "host/plugin_module.h"
#include "host/suites/installers.h"
#include "host/ustring.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr AddMenuItem(HostPluginRef plugin, const char* name, const HostMenuData* data, int32_t options,
                    HostMenuItem* item) {
    if (!PluginModule::FromRef(plugin) || !name || !data || !data->groupName || !item) return kHostErrBadParam;
    // This check comes after the parameter check, so a null data pointer answers kHostErrBadParam
    // before the text handle is read.
    if (!IsUStringHandle(data->itemText)) return kHostErrBadHandle;
    Host& host = Host::Current();
    auto record = std::make_unique<MenuItemRecord>();
    record->plugin = plugin;
    record->name = name;
    record->group = data->groupName;
    record->text = UStringText(data->itemText);
    record->options = options;
    record->order = host.NextOrder();
    *item = host.menuItems.Add<HostMenuItem>(std::move(record));
    return kHostOK;
}

HostErr CheckItem(HostMenuItem item, int32_t checked) {
    MenuItemRecord* record = Host::Current().menuItems.Find(item);
    if (!record) return kHostErrBadHandle;
    // Any nonzero value checks the item.
    record->checked = checked != 0;
    return kHostOK;
}

}  // namespace

void Install(HostMenuSuite& table) {
    table.AddMenuItem = &AddMenuItem;
    table.CheckItem = &CheckItem;
}

}  // namespace host
