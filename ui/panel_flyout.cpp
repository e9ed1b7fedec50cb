/*
 * Builds the Engrave Panel's flyout menu through the host's flyout suite. The root gets five
 * leading items and a separator. Then four submenus each hang on a root item, followed by another
 * separator, eight line commands and a final separator. Each item's text is the string with the
 * item's own id. Each submenu handle goes into the object's flyoutSubmenus at its slot, where
 * UpdatePanelFlyout finds it. The first failing host call ends the building.
 */
#include "ui/panel_flyout.h"

#include <cassert>
#include <iterator>

#include "shell/host_string.h"
#include "shell/localized_string.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"

namespace {

// A submenu: where the object keeps it, the root item it hangs on, its items.
struct SubmenuLayout {
    // Index into VelmarPlugin::flyoutSubmenus.
    FlyoutSubmenu slot;
    int32_t parentItem;
    // Seven entries, the most any submenu has (Streamline); only the first itemCount are used.
    int32_t items[7];
    int32_t itemCount;
};

// Menu order, not id order: Show Engrave (138) comes third.
constexpr int32_t kLeadingItems[] = {kFlyoutAssignAsOriginal, kFlyoutSetLineInterval, kFlyoutShowEngrave,
                                     kFlyoutExportTiff, kFlyoutVectorize};

// Root order of the submenus, each with its slot, parent item and item count.
constexpr SubmenuLayout kSubmenus[] = {
    {kFlyoutSubmenuCropWithImage,
     kFlyoutCropWithImage,
     {kFlyoutCropWithImageNew, kFlyoutCropWithImageParameters, kFlyoutCropWithImageRelease,
      kFlyoutCropWithImageExpand},
     4},
    {kFlyoutSubmenuDash, kFlyoutDash, {kFlyoutDashRefresh, kFlyoutDashExpand, kFlyoutDashUngroup}, 3},
    {kFlyoutSubmenuCrop, kFlyoutCrop, {kFlyoutCropNew, kFlyoutCropRelease, kFlyoutCropExpand}, 3},
    {kFlyoutSubmenuStreamline,
     kFlyoutStreamline,
     {kFlyoutStreamlineNew, kFlyoutStreamlineParameters, kFlyoutStreamlineRelease, kFlyoutStreamlineExpand,
      kFlyoutStreamlineScale, kFlyoutStreamlineSetPathFixed, kFlyoutStreamlineUnsetPathFixed},
     7},
};
static_assert(std::size(kSubmenus) == kFlyoutSubmenusBuilt);

constexpr int32_t kTrailingItems[] = {kFlyoutRefreshAllLines,        kFlyoutDistributeLinesEvenly,
                                      kFlyoutExtendOrShortenLines,   kFlyoutTenTimesThicker,
                                      kFlyoutTenTimesThinner,        kFlyoutSetLinesCapShape,
                                      kFlyoutClearLinesCapShape,     kFlyoutReverseLine};

// Item texts are loaded into a 64-unit buffer, so at most 63 units.
constexpr int kItemTextSize = 64;

HostErr AppendItem(HostFlyoutMenu menu, int32_t id) {
    char16_t text[kItemTextSize] = {};
    // The item id is also the string id of its text.
    LoadLocalizedStringW(gModuleHandle, static_cast<uint32_t>(id), text, kItemTextSize);
    const HostString hostText = HostString::FromWide(text);
    return suites::PanelFlyoutMenu->AppendItem(menu, id, hostText.Handle());
}

// Stops at the first failing item; the items appended before it stay.
HostErr AppendItems(HostFlyoutMenu menu, const int32_t* ids, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (HostErr err = AppendItem(menu, ids[i])) return err;
    return 0;
}

// The submenu is made first and stored in its slot. Then its parent item is appended to the root
// and the submenu is attached to it, and only then are its items added.
HostErr BuildSubmenu(VelmarPlugin* object, const SubmenuLayout& layout) {
    HostFlyoutMenu& submenu = object->flyoutSubmenus[layout.slot];
    if (HostErr err = suites::PanelFlyoutMenu->NewMenu(&submenu)) return err;
    if (HostErr err = AppendItem(object->flyoutRoot, layout.parentItem)) return err;
    if (HostErr err = suites::PanelFlyoutMenu->SetSubmenu(object->flyoutRoot, layout.parentItem, submenu)) return err;
    return AppendItems(submenu, layout.items, layout.itemCount);
}

}  // namespace

HostErr BuildPanelFlyout(VelmarPlugin* object) {
    assert(object);
    // Cleared before NewMenu, so the object holds no earlier root while the new one is made.
    object->flyoutRoot = nullptr;
    if (HostErr err = suites::PanelFlyoutMenu->NewMenu(&object->flyoutRoot)) return err;
    const HostFlyoutMenu root = object->flyoutRoot;
    if (HostErr err = AppendItems(root, kLeadingItems, std::size(kLeadingItems))) return err;
    // The separator after the leading items has id 201; both later separators use 205.
    if (HostErr err = suites::PanelFlyoutMenu->AppendSeparator(root, kFlyoutFirstSeparator)) return err;
    for (const SubmenuLayout& layout : kSubmenus)
        if (HostErr err = BuildSubmenu(object, layout)) return err;
    if (HostErr err = suites::PanelFlyoutMenu->AppendSeparator(root, kFlyoutLaterSeparator)) return err;
    if (HostErr err = AppendItems(root, kTrailingItems, std::size(kTrailingItems))) return err;
    if (HostErr err = suites::PanelFlyoutMenu->AppendSeparator(root, kFlyoutLaterSeparator)) return err;
    // Each id from 101 to 147 is disabled through the root, one call per id; a failing call ends
    // the loop and its result is answered.
    for (int32_t id = kFirstFlyoutItem; id <= kLastFlyoutItem; ++id)
        if (HostErr err = suites::PanelFlyoutMenu->SetItemEnabled(root, id, 0)) return err;
    return 0;
}
