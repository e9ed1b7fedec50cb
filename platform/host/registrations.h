// What plug-ins registered with the host: notifiers, plug-in groups, menu items,
// annotators, panels with their flyout menus, and cursor managers. Handles handed to plug-ins are the
// addresses of these records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/host_types.h"
#include "sdk/suites/panel_suite.h"

namespace host {

struct NotifierRecord {
    HostPluginRef plugin = nullptr;
    std::string name;
    std::string type;
    int order = 0;  // registration order across the host
};

struct PluginGroupRecord {
    HostPluginRef plugin = nullptr;
    std::string name;  // internal name, stored with plug-in art in documents
    std::string description;
    int64_t version = 0;
    int32_t options = 0;
    int order = 0;
};

struct MenuItemRecord {
    HostPluginRef plugin = nullptr;
    std::string name;
    std::string group;
    std::u16string text;
    int32_t options = 0;
    bool checked = false;
    int order = 0;
};

struct AnnotatorRecord {
    HostPluginRef plugin = nullptr;
    std::string name;
    bool active = false;
    int order = 0;
};

struct PanelRecord {
    HostPluginRef plugin = nullptr;
    std::string id;
    std::u16string title;
    double width = 0, height = 0;
    bool shown = false;
    void* userData = nullptr;
    HostFlyoutMenu flyout = nullptr;
    // The panel's own window (a Win32 stand-in window), made with the panel and
    // destroyed with it; shown while the panel is.
    HostWindow window = nullptr;
    HostPanelFlyoutShowProc flyoutShowProc = nullptr;
    HostPanelFlyoutItemProc flyoutItemProc = nullptr;
    HostPanelVisibilityProc visibilityProc = nullptr;
    // The icon (Panel Suite function 10): its image id and the file the module's
    // "IDTOFILE" table names for it; how often an icon was set.
    int32_t iconId = -1;
    std::string iconFile;
    int iconChanges = 0;
    // The limits of function 18, once set.
    HostPanelIntSize minimumSize{0, 0}, maximumSize{0, 0}, preferredSize{0, 0};
    int order = 0;
};

// An entry of a flyout menu: an item or a separator.
struct FlyoutItem {
    int32_t id = 0;
    std::u16string text;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    HostFlyoutMenu submenu = nullptr;  // hung on the item by function 15
};

// A flyout menu (AI Panel Flyout Menu Suite). A menu owns the submenus hung on
// its items: disposing it disposes them too, and disposing a submenu first
// unhooks it from its menu.
struct FlyoutMenuRecord {
    HostPluginRef plugin = nullptr;
    std::vector<FlyoutItem> items;
    HostFlyoutMenu owner = nullptr;  // the menu it hangs on, null for a root
    int order = 0;
};

struct CursorManagerRecord {
    HostPluginRef plugin = nullptr;
    int32_t cursor = 0;
    // The image file the module's "IDTOFILE" table names for the cursor.
    std::string cursorFile;
};

}  // namespace host
