// What plug-ins registered with the host: notifiers, plug-in groups, menu items,
// annotators, panels and cursor managers. Handles handed to plug-ins are the
// addresses of these records.
#pragma once

#include <cstdint>
#include <string>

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
    HostWindow window = nullptr;
    HostPanelFlyoutShowProc flyoutShowProc = nullptr;
    HostPanelFlyoutItemProc flyoutItemProc = nullptr;
    HostPanelVisibilityProc visibilityProc = nullptr;
    int order = 0;
};

struct CursorManagerRecord {
    HostPluginRef plugin = nullptr;
    int32_t cursor = 0;
};

}  // namespace host
