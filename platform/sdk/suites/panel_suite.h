// AI Panel Suite: floating panels.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostPanelSuite = "AI Panel Suite";
constexpr int32_t kHostPanelSuiteVersion = 4;

struct HostPanelIntSize {
    int32_t width, height;
};

// A size in the host's own units.
struct HostPanelSize {
    double width, height;
};

// A list of image ids for a panel's icon: `count` int32 ids in a host block
// (SP Blocks Suite) that the caller owns.
struct HostPanelIconList {
    int32_t count;
    HostBlock ids;
};

typedef void (*HostPanelFlyoutShowProc)(HostPanel panel);
typedef void (*HostPanelFlyoutItemProc)(HostPanel panel, int32_t itemId);
typedef void (*HostPanelVisibilityProc)(HostPanel panel, int32_t shown);

struct HostPanelSuite {
    // 0: creates a floating panel.
    HostErr (*NewPanel)(HostPluginRef plugin, const char* panelId, HostUString title, int32_t options,
                        double width, double height, int32_t flags, HostFlyoutMenu flyout, void* userData,
                        HostPanel* panel);
    // 1: disposes a panel.
    HostErr (*DisposePanel)(HostPanel panel);
    // 2: the panel's host window.
    HostErr (*GetPlatformWindow)(HostPanel panel, HostWindow* window);
    // 3: shows (1) or hides (0) the panel.
    HostErr (*Show)(HostPanel panel, int32_t show);
    // 4: whether the panel is shown.
    HostErr (*IsShown)(HostPanel panel, int32_t* shown);
    // 5: the user data given at creation.
    HostErr (*GetUserData)(HostPanel panel, void** userData);
    // 6: sets the user data.
    HostErr (*SetUserData)(HostPanel panel, void* userData);
    HostSlot reserved7_9[3];
    // 10: sets the panel's icon from the module's images (resolved through the
    // module's "IDTOFILE" table); the first list is shown, the second on rollover.
    HostErr (*SetIcons)(HostPanel panel, const HostPanelIconList* icons, const HostPanelIconList* rolloverIcons);
    HostSlot reserved11;
    // 12: the panel's size in host units.
    HostErr (*GetUnitSize)(HostPanel panel, HostPanelSize* size);
    HostSlot reserved13_17[5];
    // 18: the panel's smallest, largest and preferred sizes (constrained and
    // unconstrained), in host units; the panel takes the preferred size.
    HostErr (*SetSizes)(HostPanel panel, HostPanelIntSize minimum, HostPanelIntSize maximum,
                        HostPanelIntSize preferred, HostPanelIntSize preferredUnconstrained);
    HostSlot reserved19_31[13];
    // 32: sets the panel's size.
    HostErr (*SetSize)(HostPanel panel, HostPanelIntSize size);
    // 33: the callback run before the flyout menu opens.
    HostErr (*SetFlyoutMenuPreVisibilityProc)(HostPanel panel, HostPanelFlyoutShowProc proc);
    // 34: the callback run when a flyout item is chosen.
    HostErr (*SetFlyoutMenuProc)(HostPanel panel, HostPanelFlyoutItemProc proc);
    // 35: the callback run when the panel is shown or hidden.
    HostErr (*SetVisibilityChangedProc)(HostPanel panel, HostPanelVisibilityProc proc);
    HostSlot reserved36_38[3];
    // 39: the panel's current size.
    HostErr (*GetSize)(HostPanel panel, double* width, double* height);
};
HOST_SUITE_SLOT(HostPanelSuite, NewPanel, 0);
HOST_SUITE_SLOT(HostPanelSuite, DisposePanel, 1);
HOST_SUITE_SLOT(HostPanelSuite, GetPlatformWindow, 2);
HOST_SUITE_SLOT(HostPanelSuite, Show, 3);
HOST_SUITE_SLOT(HostPanelSuite, IsShown, 4);
HOST_SUITE_SLOT(HostPanelSuite, GetUserData, 5);
HOST_SUITE_SLOT(HostPanelSuite, SetUserData, 6);
HOST_SUITE_SLOT(HostPanelSuite, SetIcons, 10);
HOST_SUITE_SLOT(HostPanelSuite, GetUnitSize, 12);
HOST_SUITE_SLOT(HostPanelSuite, SetSizes, 18);
HOST_SUITE_SLOT(HostPanelSuite, SetSize, 32);
HOST_SUITE_SLOT(HostPanelSuite, SetFlyoutMenuPreVisibilityProc, 33);
HOST_SUITE_SLOT(HostPanelSuite, SetFlyoutMenuProc, 34);
HOST_SUITE_SLOT(HostPanelSuite, SetVisibilityChangedProc, 35);
HOST_SUITE_SLOT(HostPanelSuite, GetSize, 39);
HOST_SUITE_SIZE(HostPanelSuite, 40);
