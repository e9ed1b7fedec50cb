// The stand-in host's flyout menus (AI Panel Flyout Menu Suite): a menu owns
// the submenus hung on it, item states are found through the submenus, and
// disposals that free nothing or free a menu still shown are counted.
#include <gtest/gtest.h>

#include "host/flyout_menus.h"
#include "host/host.h"
#include "host/ustring.h"
#include "sdk/result_codes.h"
#include "sdk/suites.h"

namespace {

class FlyoutMenuSuite : public testing::Test {
protected:
    // Acquires the flyout menu suite from a bare host, with no module or panel involved.
    FlyoutMenuSuite() {
        const void* table = nullptr;
        EXPECT_EQ(h.Suites().Acquire(kHostPanelFlyoutMenuSuite, kHostPanelFlyoutMenuSuiteVersion, &table), 0);
        menus = static_cast<const HostPanelFlyoutMenuSuite*>(table);
    }
    HostFlyoutMenu New() {
        HostFlyoutMenu menu = nullptr;
        EXPECT_EQ(menus->NewMenu(&menu), 0);
        return menu;
    }
    // Every appended item gets the same text "x"; only ids and links matter here.
    void Append(HostFlyoutMenu menu, int32_t id) { EXPECT_EQ(menus->AppendItem(menu, id, host::NewUString(u"x")), 0); }

    host::Host h;
    const HostPanelFlyoutMenuSuite* menus = nullptr;
};

TEST_F(FlyoutMenuSuite, ItemStatesReachTheSubmenus) {
    const HostFlyoutMenu root = New(), sub = New();
    Append(root, 1);
    Append(sub, 2);
    ASSERT_EQ(menus->SetSubmenu(root, 1, sub), 0);
    // Item 2 lives only in the submenu, yet setting it through the root reaches it.
    EXPECT_EQ(menus->SetItemEnabled(root, 2, 0), 0);
    EXPECT_FALSE(host::FindFlyoutItem(sub, 2)->enabled);
    EXPECT_EQ(menus->SetItemChecked(root, 2, 1), 0);
    EXPECT_TRUE(host::FindFlyoutItem(root, 2)->checked);
    // Unknown item ids are ignored with success, but a null menu is refused with
    // kHostErrBadHandle.
    EXPECT_EQ(menus->SetItemEnabled(root, 99, 0), 0) << "an id the menu lacks is no error";
    EXPECT_EQ(menus->SetItemEnabled(nullptr, 2, 0), kHostErrBadHandle);
}

TEST_F(FlyoutMenuSuite, AMenuHangsOnOneItemAndNeverOnItself) {
    const HostFlyoutMenu root = New(), sub = New();
    Append(root, 1);
    Append(root, 3);
    Append(sub, 2);
    // SetSubmenu refuses a missing item, a menu already hung on another item, a link that would
    // form a cycle, and a menu hung on itself.
    EXPECT_EQ(menus->SetSubmenu(root, 7, sub), kHostErrBadParam) << "no item 7";
    ASSERT_EQ(menus->SetSubmenu(root, 1, sub), 0);
    EXPECT_EQ(menus->SetSubmenu(root, 3, sub), kHostErrBadParam) << "hung already";
    EXPECT_EQ(menus->SetSubmenu(sub, 2, root), kHostErrBadParam) << "a cycle";
    EXPECT_EQ(menus->SetSubmenu(root, 1, root), kHostErrBadParam);
}

TEST_F(FlyoutMenuSuite, DisposingARootTakesItsSubmenus) {
    const HostFlyoutMenu root = New(), sub = New();
    Append(root, 1);
    ASSERT_EQ(menus->SetSubmenu(root, 1, sub), 0);
    // Disposing the root also frees its submenu, so the host holds no menus afterwards.
    EXPECT_EQ(menus->DisposeMenu(root), 0);
    EXPECT_EQ(h.flyoutMenus.Count(), 0u);
    // The submenu went with its root: disposing it again frees nothing.
    EXPECT_EQ(menus->DisposeMenu(sub), kHostErrBadHandle);
    // The second, empty disposal is counted as stale.
    EXPECT_EQ(h.staleFlyoutDisposals, 1);
}

TEST_F(FlyoutMenuSuite, DisposingASubmenuFirstUnhooksIt) {
    const HostFlyoutMenu root = New(), sub = New();
    Append(root, 1);
    ASSERT_EQ(menus->SetSubmenu(root, 1, sub), 0);
    // Disposing the submenu first clears the root item's link, so the later disposal of the root
    // frees nothing twice and no stale disposal is counted.
    EXPECT_EQ(menus->DisposeMenu(sub), 0);
    EXPECT_EQ(host::FindFlyoutItem(root, 1)->submenu, nullptr);
    EXPECT_EQ(menus->DisposeMenu(root), 0);
    EXPECT_EQ(h.staleFlyoutDisposals, 0);
}

// A panel record shows the root as its flyout; disposing it still succeeds but is counted in
// flyoutDisposalsInUse.
TEST_F(FlyoutMenuSuite, DisposingAMenuAPanelShowsIsCounted) {
    const HostFlyoutMenu root = New();
    auto panel = std::make_unique<host::PanelRecord>();
    panel->flyout = root;
    h.panels.Add<HostPanel>(std::move(panel));
    EXPECT_EQ(menus->DisposeMenu(root), 0);
    EXPECT_EQ(h.flyoutDisposalsInUse, 1);
}

}  // namespace
