// The panel's callbacks find the plug-in object in the panel's user data.
#include <gtest/gtest.h>

#include "host/panel_actions.h"
#include "ui/panel_callbacks.h"
#include "ui/panel_fixture.h"

namespace {

using panel_test::PanelTest;

TEST_F(PanelTest, ShowingAndHidingThePanelMovesTheMenuItemsCheckMark) {
    // The menu item is added before the panel is created; both calls answer 0 when they succeed.
    ASSERT_EQ(AddEngravePanelMenuItem(object.get()), 0);
    ASSERT_EQ(Create(), 0);
    const host::MenuItemRecord* item = Host().menuItems.Find(object->panelMenuItem);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "Engrave Panel");
    EXPECT_EQ(item->group, "Tool Palettes");
    EXPECT_EQ(item->text, u"Engrave");
    // Hiding the panel through the host clears the item's check mark and hides the dialog; showing
    // it sets both again.
    ASSERT_TRUE(host::ShowPanelByUser(object->panel, false));
    EXPECT_FALSE(item->checked);
    EXPECT_FALSE(IsWindowVisible(object->panelDialog));
    ASSERT_TRUE(host::ShowPanelByUser(object->panel, true));
    EXPECT_TRUE(item->checked);
    EXPECT_TRUE(IsWindowVisible(object->panelDialog));
}

TEST_F(PanelTest, TheObjectIsThePanelsUserData) {
    ASSERT_EQ(Create(), 0);
    // The object is read from the panel's user data, and a null panel gives a null object.
    EXPECT_EQ(PanelObject(object->panel), object.get());
    EXPECT_EQ(PanelObject(nullptr), nullptr);
    // With the user data cleared, opening the flyout still reports success but never enters the
    // application context.
    Panel()->userData = nullptr;
    // Without an object the callbacks do nothing.
    EXPECT_TRUE(host::OpenPanelFlyout(object->panel));
    EXPECT_EQ(Host().contextDepth, 0);
    // The user data is put back so the panel leads to the object again.
    Panel()->userData = object.get();
}

TEST_F(PanelTest, OpeningTheFlyoutRunsInsideTheApplicationContext) {
    ASSERT_EQ(Create(), 0);
    // Opening the flyout enters the context exactly once and leaves it, so the entry count rises
    // by one and the depth returns to 0.
    const int entries = Host().contextEntries;
    ASSERT_TRUE(host::OpenPanelFlyout(object->panel));
    EXPECT_EQ(Host().contextEntries, entries + 1);
    EXPECT_EQ(Host().contextDepth, 0);
}

}  // namespace
