// Creating and tearing down the Engrave Panel: the panel as the host sees it,
// the child dialog in the panel's window, the fit of the panel to the dialog,
// failures once the panel exists (which must leave no panel behind), and a
// tear-down that disposes every host object once, in an order that leaves
// nothing in use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ai_error.h"
#include "shell/result_codes.h"
#include "ui/panel_callbacks.h"
#include "ui/panel_flyout.h"
#include "resources/resource_ids.h"
#include "ui/panel_fixture.h"
#include "ui/panel_theme.h"
#include "ui/panel_tooltips.h"

namespace {

using panel_test::kInjected;
using panel_test::PanelTest;
using panel_test::SuiteOverride;

// Returns the window's outer size from GetWindowRect; if the call fails, the zeroed rect gives 0 x
// 0.
SIZE WindowSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The host's panel record carries the plug-in object as user data, its flyout root and the
// module's three callbacks, so later host calls reach this object.
TEST_F(PanelTest, CreatesAShownPanelHoldingTheEnglishDialog) {
    ASSERT_EQ(Create(), 0);
    const host::PanelRecord* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->id, "Engrave Panel");
    EXPECT_EQ(panel->title, u"Engrave");
    EXPECT_TRUE(panel->shown);
    EXPECT_EQ(panel->userData, object.get());
    EXPECT_EQ(panel->flyout, object->flyoutRoot);
    EXPECT_EQ(panel->flyoutShowProc, &OnPanelFlyoutAboutToShow);
    EXPECT_EQ(panel->flyoutItemProc, &OnPanelFlyoutItem);
    EXPECT_EQ(panel->visibilityProc, &OnPanelVisibilityChanged);
    EXPECT_EQ(panel->iconId, kPanelIconLightId);
    EXPECT_EQ(panel->iconFile, "DashIcon_N.png");

    // The dialog lives in the panel's window, visible, with the English texts.
    EXPECT_EQ(object->panelWindow, panel->window);
    // The dialog is a visible child of the panel's window, and its controls show the English
    // texts.
    ASSERT_NE(object->panelDialog, nullptr);
    EXPECT_EQ(GetParent(object->panelDialog), static_cast<HWND>(panel->window));
    EXPECT_TRUE(IsWindowVisible(object->panelDialog));
    EXPECT_EQ(standin::WindowText(Control(5)), u"Mode:");
    EXPECT_EQ(standin::WindowText(Control(19)), u"λ (mm):");
    EXPECT_EQ(standin::WindowText(Control(23)), u"B/W blend");
    // The dialog carries the plug-in object under kPanelObjectProperty, and the object keeps the
    // handles of controls 4 and 10.
    EXPECT_EQ(GetPropW(object->panelDialog, kPanelObjectProperty), object.get());
    EXPECT_EQ(object->levelMapList, Control(4));
    EXPECT_EQ(object->tailCapCombo, Control(10));
    EXPECT_DOUBLE_EQ(object->interfaceScale, 1.0);
}

// A language offset of 0 picks the Chinese twin of the dialog and the Chinese panel title.
TEST_F(PanelTest, AChineseInterfaceGetsTheChineseTwin) {
    gLanguageOffset = 0;
    ASSERT_EQ(Create(), 0);
    EXPECT_EQ(Panel()->title, u"雕刻");
    EXPECT_EQ(standin::WindowText(Control(5)), u"模式:");
    EXPECT_EQ(standin::WindowText(Control(19)), u"波长(mm)");
}

// The scale is read once at creation: a monitor at 150 percent gives 1.5.
TEST_F(PanelTest, TheInterfaceScaleIsTheMonitorsAtCreation) {
    StandInSetMonitorScale(nullptr, 150);
    ASSERT_EQ(Create(), 0);
    EXPECT_DOUBLE_EQ(object->interfaceScale, 1.5);
}

// Preferred size, minimum width and maximum height all equal the dialog's outer size, and the
// panel's window takes the dialog's width.
TEST_F(PanelTest, ThePanelTakesTheDialogsSize) {
    ASSERT_EQ(Create(), 0);
    const SIZE dialog = WindowSize(object->panelDialog);
    const host::PanelRecord* panel = Panel();
    EXPECT_EQ(panel->preferredSize.width, dialog.cx);
    EXPECT_EQ(panel->preferredSize.height, dialog.cy);
    EXPECT_EQ(panel->minimumSize.width, dialog.cx);
    EXPECT_EQ(panel->maximumSize.height, dialog.cy);
    EXPECT_EQ(WindowSize(static_cast<HWND>(panel->window)).cx, dialog.cx);
}

// Reports 600 x 900 host units for a 300 x 300 pixel client area, a ratio of 2 across and 3 down;
// a 200 x 100 pixel dialog would be asked for at 400 x 300 units.
HostErr TwiceTheUnits(HostPanel, HostPanelSize* size) {
    *size = HostPanelSize{600, 900};  // the window's client area is 300 x 300 pixels
    return 0;
}

// Only the GetUnitSize slot is replaced, so the preferred size shows the ratio applied to each
// axis.
TEST_F(PanelTest, PixelsBecomeHostUnitsByThePanelsRatio) {
    SuiteOverride<HostPanelSuite> panelSuite(suites::Panel);
    panelSuite.Slots().GetUnitSize = &TwiceTheUnits;
    ASSERT_EQ(Create(), 0);
    const SIZE dialog = WindowSize(object->panelDialog);
    EXPECT_EQ(Panel()->preferredSize.width, dialog.cx * 2);
    EXPECT_EQ(Panel()->preferredSize.height, dialog.cy * 3);
}

// --- Failures once the panel exists leave no panel behind -------------------

HostErr FailShow(HostPanel, int32_t) { return kInjected; }
// Each stub replaces one Panel Suite function that creation calls once the panel exists, and fails
// with kInjected.
HostErr FailShowProc(HostPanel, HostPanelFlyoutShowProc) { return kInjected; }
HostErr FailItemProc(HostPanel, HostPanelFlyoutItemProc) { return kInjected; }
HostErr FailVisibilityProc(HostPanel, HostPanelVisibilityProc) { return kInjected; }
HostErr FailIcons(HostPanel, const HostPanelIconList*, const HostPanelIconList*) { return kInjected; }
HostErr FailWindow(HostPanel, HostWindow*) { return kInjected; }
HostErr FailUnitSize(HostPanel, HostPanelSize*) { return kInjected; }
HostErr FailSizes(HostPanel, HostPanelIntSize, HostPanelIntSize, HostPanelIntSize, HostPanelIntSize) {
    return kInjected;
}

// Pairs a test name with a function that patches one slot of the overridden Panel Suite.
struct FailingSlot {
    const char* name;
    void (*apply)(HostPanelSuite& table);
};

class PanelFailure : public PanelTest, public testing::WithParamInterface<FailingSlot> {};

// Whichever call fails, creation answers its code and disposes the panel, the dialog and their
// windows and GDI objects, so window and GDI counts return to the fixture's baseline.
TEST_P(PanelFailure, DisposesThePanelAndItsWindows) {
    SuiteOverride<HostPanelSuite> panelSuite(suites::Panel);
    GetParam().apply(panelSuite.Slots());
    EXPECT_EQ(Create(), kInjected);
    EXPECT_EQ(object->panel, nullptr);
    EXPECT_EQ(Host().panels.Count(), 0u) << "a panel whose callbacks reach a deleted object";
    EXPECT_EQ(object->panelDialog, nullptr);
    EXPECT_EQ(StandInWindowCount(), windowsBefore);
    EXPECT_EQ(StandInGdiObjectCount(), gdiBefore);
}

// Eight patchers, one per slot, each used by one instance below.
void ShowFails(HostPanelSuite& s) { s.Show = &FailShow; }
void AboutToShowProcFails(HostPanelSuite& s) { s.SetFlyoutMenuPreVisibilityProc = &FailShowProc; }
void ItemProcFails(HostPanelSuite& s) { s.SetFlyoutMenuProc = &FailItemProc; }
void VisibilityProcFails(HostPanelSuite& s) { s.SetVisibilityChangedProc = &FailVisibilityProc; }
void IconsFail(HostPanelSuite& s) { s.SetIcons = &FailIcons; }
void WindowFails(HostPanelSuite& s) { s.GetPlatformWindow = &FailWindow; }
void UnitSizeFails(HostPanelSuite& s) { s.GetUnitSize = &FailUnitSize; }
void SizesFail(HostPanelSuite& s) { s.SetSizes = &FailSizes; }

// Each instance is named after the slot it makes fail, for example PanelFailure with the name
// Window.
INSTANTIATE_TEST_SUITE_P(Slots, PanelFailure,
                         testing::Values(FailingSlot{"Show", &ShowFails},
                                         FailingSlot{"AboutToShowProc", &AboutToShowProcFails},
                                         FailingSlot{"ItemProc", &ItemProcFails},
                                         FailingSlot{"VisibilityProc", &VisibilityProcFails},
                                         FailingSlot{"Icons", &IconsFail}, FailingSlot{"Window", &WindowFails},
                                         FailingSlot{"UnitSize", &UnitSizeFails}, FailingSlot{"Sizes", &SizesFail}),
                         [](const testing::TestParamInfo<FailingSlot>& param) {
                             return std::string(param.param.name);
                         });

// An offset of 5000 picks a dialog template the module lacks, so creation answers kErrResource and
// still leaves no panel or window behind.
TEST_F(PanelTest, AMissingDialogTemplateAnswersRsrcAndLeavesNoPanel) {
    gLanguageOffset = 5000;  // a language whose twin of the dialog the module lacks
    EXPECT_EQ(Create(), kErrResource);
    EXPECT_EQ(Host().panels.Count(), 0u);
    EXPECT_EQ(StandInWindowCount(), windowsBefore);
}

// Replaces block allocation so that making the icon's id block fails.
HostErr FailAllocation(size_t, const char*, HostBlock*) { return kInjected; }

// The failure comes back as an ai::Error thrown out of Create, and the panel made before it is
// still disposed.
TEST_F(PanelTest, AnExceptionAfterThePanelExistsStillDisposesIt) {
    SuiteOverride<HostBlocksSuite> blocks(suites::Blocks);
    blocks.Slots().AllocateBlock = &FailAllocation;  // the icon's id block cannot be made
    EXPECT_THROW(Create(), ai::Error);
    EXPECT_EQ(Host().panels.Count(), 0u);
    EXPECT_EQ(object->panel, nullptr);
}

HostErr FailNewPanel(HostPluginRef, const char*, HostUString, int32_t, double, double, int32_t, HostFlyoutMenu,
                     void*, HostPanel*) {
    return kInjected;
}

// When NewPanel itself fails, its code is answered, no panel handle is kept, and the flyout built
// before it stays.
TEST_F(PanelTest, ANewPanelFailureIsAnswered) {
    SuiteOverride<HostPanelSuite> panelSuite(suites::Panel);
    panelSuite.Slots().NewPanel = &FailNewPanel;
    EXPECT_EQ(Create(), kInjected);
    EXPECT_EQ(object->panel, nullptr);
    EXPECT_NE(object->flyoutRoot, nullptr) << "the flyout was built first";
}

// A flyout built before Create is reused: the root is the same and no menu is added.
TEST_F(PanelTest, AnExistingFlyoutIsNotBuiltAgain) {
    ASSERT_EQ(BuildPanelFlyout(object.get()), 0);
    const HostFlyoutMenu root = object->flyoutRoot;
    const size_t menus = Host().flyoutMenus.Count();
    ASSERT_EQ(Create(), 0);
    EXPECT_EQ(object->flyoutRoot, root);
    EXPECT_EQ(Host().flyoutMenus.Count(), menus);
}

// --- Tear-down ---------------------------------------------------------------

TEST_F(PanelTest, TearDownDisposesEverythingOnce) {
    // A brush and tooltips are added first, so tear-down must dispose them too.
    ASSERT_EQ(Create(), 0);
    ASSERT_EQ(UpdatePanelThemeColors(object.get()), 0);  // a brush of the panel's own
    AddPanelTooltips(object.get(), object->panelDialog);
    const HWND dialog = object->panelDialog;
    const HWND tooltip = object->panelTooltip;
    ASSERT_NE(tooltip, nullptr);

    // Tear-down destroys the dialog and the tooltip and clears every handle the object kept, and
    // the host ends with no panel, no flyout menu and no late or early disposal.
    EXPECT_EQ(DestroyEngravePanel(object.get()), 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(IsWindow(tooltip));
    EXPECT_EQ(object->panelTooltip, nullptr);
    EXPECT_EQ(object->panelBrush, nullptr);
    EXPECT_EQ(object->panel, nullptr);
    EXPECT_EQ(object->panelDialog, nullptr);
    EXPECT_EQ(object->levelMapList, nullptr);
    EXPECT_EQ(object->flyoutRoot, nullptr);
    for (HostFlyoutMenu submenu : object->flyoutSubmenus) EXPECT_EQ(submenu, nullptr);
    EXPECT_EQ(Host().panels.Count(), 0u);
    EXPECT_EQ(Host().flyoutMenus.Count(), 0u);
    EXPECT_EQ(Host().staleFlyoutDisposals, 0);
    EXPECT_EQ(Host().flyoutDisposalsInUse, 0);
    EXPECT_EQ(StandInWindowCount(), windowsBefore);
    EXPECT_EQ(StandInGdiObjectCount(), gdiBefore);

    // Again: nothing is left to dispose.
    EXPECT_EQ(DestroyEngravePanel(object.get()), 0);
    // A second tear-down finds only null handles and disposes nothing.
    EXPECT_EQ(Host().staleFlyoutDisposals, 0);
}

// What the tear-down disposed, in order.
std::vector<void*> gDisposed;
// The real tables are kept here so the logging functions can forward to the real disposal after
// the overrides replace them.
const HostPanelSuite* gPanelSuite = nullptr;
const HostPanelFlyoutMenuSuite* gFlyoutSuite = nullptr;

// Logs the panel, then disposes it through the real Panel Suite.
HostErr LogPanelDisposal(HostPanel panel) {
    gDisposed.push_back(panel);
    return gPanelSuite->DisposePanel(panel);
}

// Logs the menu, then disposes it through the real flyout suite.
HostErr LogMenuDisposal(HostFlyoutMenu menu) {
    gDisposed.push_back(menu);
    return gFlyoutSuite->DisposeMenu(menu);
}

// The expected order: the panel first, then the four submenus, then the root that holds them.
TEST_F(PanelTest, ThePanelGoesFirstAndEachSubmenuBeforeItsRoot) {
    ASSERT_EQ(Create(), 0);
    const VelmarPlugin& o = *object;
    const std::vector<void*> expected = {o.panel,
                                         o.flyoutSubmenus[kFlyoutSubmenuCrop],
                                         o.flyoutSubmenus[kFlyoutSubmenuCropWithImage],
                                         o.flyoutSubmenus[kFlyoutSubmenuDash],
                                         o.flyoutSubmenus[kFlyoutSubmenuStreamline],
                                         o.flyoutRoot};
    // The log is cleared and the real tables are read before the overrides are made, so the
    // logging functions do not call back into themselves.
    gDisposed.clear();
    gPanelSuite = suites::Panel;
    gFlyoutSuite = suites::PanelFlyoutMenu;
    {
        SuiteOverride<HostPanelSuite> panelSuite(suites::Panel);
        SuiteOverride<HostPanelFlyoutMenuSuite> flyoutSuite(suites::PanelFlyoutMenu);
        panelSuite.Slots().DisposePanel = &LogPanelDisposal;
        flyoutSuite.Slots().DisposeMenu = &LogMenuDisposal;
        EXPECT_EQ(DestroyEngravePanel(object.get()), 0);
    }
    // The log must match in length and order, so every disposal happened once and in this
    // sequence.
    EXPECT_EQ(gDisposed, expected);
}

HostErr FailMenuDisposal(HostFlyoutMenu) { return kInjected; }

// With every menu disposal failing, tear-down answers kInjected and still clears the root handle.
TEST_F(PanelTest, TearDownAnswersTheLastDisposalsResult) {
    ASSERT_EQ(Create(), 0);
    {
        SuiteOverride<HostPanelFlyoutMenuSuite> flyoutSuite(suites::PanelFlyoutMenu);
        flyoutSuite.Slots().DisposeMenu = &FailMenuDisposal;
        EXPECT_EQ(DestroyEngravePanel(object.get()), kInjected);
    }
    EXPECT_EQ(object->flyoutRoot, nullptr) << "cleared even when the host refused";
    // The menus the host kept are its own to free now.
    Host().flyoutMenus.Clear();
}

// Receives what reaches the level-map list through the panel's procedure.
int gListMessagesSeen = 0;
// Counts each message that reaches the list, then passes it to the procedure saved in
// gListOwnProc.
WNDPROC gListOwnProc = nullptr;
LRESULT CountingListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    ++gListMessagesSeen;
    return CallWindowProcW(gListOwnProc, list, message, wParam, lParam);
}

// The counting procedure is put on the list and gLevelMapListOwnProc is set to the list's own
// procedure, so tear-down can put that one back before the list is destroyed; no counted message
// shows it did.
TEST_F(PanelTest, TheLevelMapListGetsItsOwnProcedureBack) {
    ASSERT_EQ(Create(), 0);
    const HWND list = object->levelMapList;
    gListOwnProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list, GWLP_WNDPROC));
    gLevelMapListOwnProc = gListOwnProc;
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingListProc));
    // Sets the object property on the list as well, as the panel's own procedure expects.
    SetPropW(list, kPanelObjectProperty, object.get());
    gListMessagesSeen = 0;
    ASSERT_EQ(DestroyEngravePanel(object.get()), 0);
    EXPECT_EQ(gListMessagesSeen, 0) << "the list was destroyed with the panel's procedure still on it";
}

}  // namespace
