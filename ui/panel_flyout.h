// The Engrave Panel's flyout menu: its items, the building of the menu at
// start-up, and the enabling of its items each time it is about to open.
//
// An item's id is the number of its text in the string table. Items 101 to 147
// are disabled when the menu is built; UpdatePanelFlyout sets them before the
// menu first opens.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

class VelmarPlugin;

// Item ids.
enum FlyoutItemId : int32_t {
    kFlyoutAssignAsOriginal = 101,
    kFlyoutSetLineInterval = 102,
    kFlyoutExportTiff = 103,
    kFlyoutVectorize = 105,
    kFlyoutCrop = 112,  // submenu parent
    kFlyoutCropNew = 113,
    kFlyoutCropRelease = 114,
    kFlyoutCropExpand = 115,
    kFlyoutCropWithImage = 116,  // submenu parent
    kFlyoutCropWithImageNew = 117,
    kFlyoutCropWithImageParameters = 118,
    kFlyoutCropWithImageRelease = 119,
    kFlyoutCropWithImageExpand = 120,
    kFlyoutDash = 121,  // submenu parent
    kFlyoutDashRefresh = 122,
    kFlyoutDashExpand = 123,
    kFlyoutDashUngroup = 124,
    kFlyoutStreamline = 125,  // submenu parent
    kFlyoutStreamlineNew = 126,
    kFlyoutStreamlineParameters = 127,
    kFlyoutStreamlineRelease = 128,
    kFlyoutStreamlineExpand = 129,
    kFlyoutStreamlineScale = 130,
    kFlyoutStreamlineSetPathFixed = 131,
    kFlyoutStreamlineUnsetPathFixed = 132,
    kFlyoutShowEngrave = 138,  // the only item with a check mark
    kFlyoutRefreshAllLines = 140,
    kFlyoutDistributeLinesEvenly = 141,
    kFlyoutExtendOrShortenLines = 142,
    kFlyoutTenTimesThicker = 143,
    kFlyoutTenTimesThinner = 144,
    kFlyoutSetLinesCapShape = 145,
    kFlyoutClearLinesCapShape = 146,
    kFlyoutReverseLine = 147,
};

// The range of item ids disabled at build and with no document.
inline constexpr int32_t kFirstFlyoutItem = 101;
inline constexpr int32_t kLastFlyoutItem = 147;
// Separator ids: one after the first items, two around the line commands.
inline constexpr int32_t kFlyoutFirstSeparator = 201;
inline constexpr int32_t kFlyoutLaterSeparator = 205;

// Where the plug-in object keeps each submenu (VelmarPlugin::flyoutSubmenus).
enum FlyoutSubmenu : int32_t {
    kFlyoutSubmenuCropWithImage = 0,
    kFlyoutSubmenuDash = 1,
    kFlyoutSubmenuCrop = 2,
    kFlyoutSubmenuStreamline = 3,
};
inline constexpr int32_t kFlyoutSubmenusBuilt = 4;

// Creates the root menu and its four submenus with their items, then disables
// items 101 to 147. The first non-zero host result ends the building and is
// answered; the menus made so far stay in the plug-in object.
HostErr BuildPanelFlyout(VelmarPlugin* object);

// Enables the items by the current document and its selection, and sets the
// check mark of "Show Engrave". Host results are ignored.
void UpdatePanelFlyout(VelmarPlugin* object);
