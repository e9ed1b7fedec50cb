/*
 * Adds the Engrave Panel's menu item: it loads the localized item text, wraps it as a host string,
 * and registers the item in the "Tool Palettes" group, keeping the host's handle in the object's
 * panelMenuItem.
 */
#include <cassert>

#include "resources/resource_ids.h"
#include "sdk/suites/menu_suite.h"
#include "shell/host_string.h"
#include "shell/localized_string.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/engrave_panel.h"

namespace {

constexpr int kItemTextSize = 64;

}  // namespace

HostErr AddEngravePanelMenuItem(VelmarPlugin* object) {
    assert(object);
    char16_t text[kItemTextSize] = {};
    LoadLocalizedStringW(gModuleHandle, kStrEngrave, text, kItemTextSize);
    const HostString itemText = HostString::FromWide(text);
    // The data holds itemText's handle, so itemText must outlive the AddMenuItem call below.
    const HostMenuData data{"Tool Palettes", itemText.Handle()};
    return suites::Menu->AddMenuItem(gPluginRef, "Engrave Panel", &data, 0, &object->panelMenuItem);
}
