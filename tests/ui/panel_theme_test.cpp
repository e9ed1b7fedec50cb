// The panel's colours, brush and icon in the host's interface brightness.
#include <gtest/gtest.h>

#include <cmath>

#include "host/interface_theme.h"
#include "resources/resource_ids.h"
#include "ui/panel_fixture.h"
#include "ui/panel_theme.h"

namespace {

using panel_test::kInjected;
using panel_test::PanelTest;
using panel_test::SuiteOverride;

TEST_F(PanelTest, ALightInterfaceGivesLightColoursAndTheLightIcon) {
    ASSERT_EQ(Create(), 0);
    // UpdatePanelThemeColors answers 0 on success; every later check reads what this call stored
    // in the object and the panel.
    ASSERT_EQ(UpdatePanelThemeColors(object.get()), 0);
    // 0.94 and 0.1 gray, each channel truncated: 239 and 25.
    EXPECT_EQ(object->staticBackgroundColor, RGB(239, 239, 239));
    EXPECT_EQ(object->staticTextColor, RGB(25, 25, 25));
    // The brush is made from the background colour, so it must exist once the colours are taken.
    EXPECT_NE(object->panelBrush, nullptr);
    EXPECT_EQ(Panel()->iconId, kPanelIconLightId);
    // iconChanges counts each time the icon reaches the panel, so 1 shows that updating with an
    // unchanged brightness does not set it again.
    EXPECT_EQ(Panel()->iconChanges, 1) << "the icon was set at creation and not again";
}

TEST_F(PanelTest, ADarkInterfaceSwitchesTheIconOnce) {
    ASSERT_EQ(Create(), 0);
    ASSERT_EQ(UpdatePanelThemeColors(object.get()), 0);
    // The count is taken after the first brush exists, so equality later means each new brush
    // replaced an old one rather than adding to it.
    const size_t gdi = StandInGdiObjectCount();

    host::SetInterfaceBrightness(true);
    ASSERT_EQ(UpdatePanelThemeColors(object.get()), 0);
    EXPECT_EQ(Panel()->iconId, kPanelIconDarkId);
    EXPECT_EQ(Panel()->iconFile, "DashIcon_D.png");
    EXPECT_EQ(Panel()->iconChanges, 2);
    // Dark colours are truncated per channel the same way as the light ones.
    EXPECT_EQ(object->staticBackgroundColor, RGB(51, 51, 51));
    EXPECT_EQ(object->staticTextColor, RGB(216, 216, 216));
    EXPECT_EQ(StandInGdiObjectCount(), gdi) << "the old brush is deleted when the new one is made";

    // The same brightness again: the colours are taken again, the icon is not set.
    ASSERT_EQ(UpdatePanelThemeColors(object.get()), 0);
    // Only a change of brightness sets the icon, so the count stays at 2 while the colours are
    // still read again.
    EXPECT_EQ(Panel()->iconChanges, 2);

    host::SetInterfaceBrightness(false);
    ASSERT_EQ(UpdatePanelThemeColors(object.get()), 0);
    EXPECT_EQ(Panel()->iconId, kPanelIconLightId);
    EXPECT_EQ(Panel()->iconChanges, 3);
}

// The remembered icon belongs to a panel: after destroying one and creating another, creation sets
// the light icon once more.
TEST_F(PanelTest, ANewPanelGetsItsIconEvenWhenAnEarlierOneHadIt) {
    ASSERT_EQ(Create(), 0);
    ASSERT_EQ(DestroyEngravePanel(object.get()), 0);
    ASSERT_EQ(Create(), 0);
    EXPECT_EQ(Panel()->iconId, kPanelIconLightId);
    EXPECT_EQ(Panel()->iconChanges, 1);
}

// Stands for a host that refuses the icons, so the error path of UpdatePanelThemeColors can be
// checked.
HostErr FailIcons(HostPanel, const HostPanelIconList*, const HostPanelIconList*) { return kInjected; }

TEST_F(PanelTest, TheIconsResultIsAnswered) {
    ASSERT_EQ(Create(), 0);
    host::SetInterfaceBrightness(true);
    SuiteOverride<HostPanelSuite> panelSuite(suites::Panel);
    panelSuite.Slots().SetIcons = &FailIcons;
    // The refusal from SetIcons comes back unchanged as the result of the colour update.
    EXPECT_EQ(UpdatePanelThemeColors(object.get()), kInjected);
    // The dark id was already remembered, so this call does not reach the failing SetIcons and
    // answers 0.
    EXPECT_EQ(SetPanelThemeIcon(object.get()), 0) << "the id is remembered even when the host refused it";
}

// What the host answers for the theme colour.
HostThemeColor gThemeColor{};
// Answers whatever gThemeColor holds, so each case sets that global before calling ReadThemeColor.
HostErr ThemeColor(int32_t, int32_t, HostThemeColor* color) {
    *color = gThemeColor;
    return 0;
}
HostErr NoThemeColor(int32_t, int32_t, HostThemeColor*) { return kInjected; }

TEST_F(PanelTest, ThemeColoursBecomeColorrefs) {
    SuiteOverride<HostUserInterfaceThemeSuite> theme(suites::UserInterfaceTheme);
    theme.Slots().GetThemeColor = &ThemeColor;
    // The last three fields become red, green and blue: 1.0, 0.5 and 0.0 give FF, 7F and 00,
    // packed low byte first as 0x00BBGGRR.
    gThemeColor = HostThemeColor{1.0, 1.0, 0.5, 0.0};
    EXPECT_EQ(ReadThemeColor(0), 0x00007FFFu);  // 0.5 x 255 = 127.5 truncates to 127
    // Levels outside 0..1 and NaN are brought into range first.
    gThemeColor = HostThemeColor{1.0, std::nan(""), 2.0, -1.0};
    // NaN and -1.0 become 0 and 2.0 becomes 255, so only green is left: 0x0000FF00.
    EXPECT_EQ(ReadThemeColor(0), 0x0000FF00u);
    theme.Slots().GetThemeColor = &NoThemeColor;
    EXPECT_EQ(ReadThemeColor(1), 0u) << "the record's preset, black";
}

}  // namespace
