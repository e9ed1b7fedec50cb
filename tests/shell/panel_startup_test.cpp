// Start-up's last step and shutdown's first as the host sees them: the Window
// menu item, the Engrave Panel with its flyout, a start-up that fails once the
// panel exists, and a shutdown that disposes every menu once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/flyout_menus.h"
#include "host/host.h"
#include "host/interface_theme.h"
#include "host/notification_delivery.h"
#include "host/panel_actions.h"
#include "sdk/result_codes.h"
#include "sdk/suites.h"
#include "support/module_host.h"
#include "win32/standin.h"

namespace {

using testing_support::ModuleHost;

// Walks every record and keeps the address of the last one visited, cast to the handle type. With
// one record that is its handle; with an empty table it stays null; with several the result
// depends on ForEach's order.
template <class Record, class Handle>
Handle OnlyHandle(const host::HandleTable<Record>& table) {
    Handle handle = nullptr;
    // The handle is the record's own address, which the tests then pass to Find to reach the same
    // record again; const_cast is needed because ForEach hands out const records.
    table.ForEach([&](const Record& r) { handle = reinterpret_cast<Handle>(const_cast<Record*>(&r)); });
    return handle;
}

class PanelStartup : public testing::Test {
protected:
    void SetUp() override {
        standin::Reset();
        // Called before counting, so the host main window it returns is already part of
        // windowsBefore.
        StandInHostMainWindow();
        windowsBefore = StandInWindowCount();
    }
    // Resetting again keeps windows left by one test from reaching the next.
    void TearDown() override { standin::Reset(); }

    // Both helpers look up the single panel or menu item the module registered with this host.
    HostPanel Panel(ModuleHost& app) { return OnlyHandle<host::PanelRecord, HostPanel>(app.Host().panels); }
    HostMenuItem MenuItem(ModuleHost& app) {
        return OnlyHandle<host::MenuItemRecord, HostMenuItem>(app.Host().menuItems);
    }

    size_t windowsBefore = 0;
};

TEST_F(PanelStartup, RegistersTheMenuItemAndAShownPanel) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    host::Host& h = app.Host();
    ASSERT_EQ(h.menuItems.Count(), 1u);
    // Finding the record by the handle that OnlyHandle returned gives back the one menu item
    // counted above.
    const host::MenuItemRecord& item = *h.menuItems.Find(MenuItem(app));
    EXPECT_EQ(item.name, "Engrave Panel");
    EXPECT_EQ(item.group, "Tool Palettes");
    EXPECT_EQ(item.text, u"Engrave");
    EXPECT_EQ(item.options, 0);

    ASSERT_EQ(h.panels.Count(), 1u);
    const host::PanelRecord& panel = *h.panels.Find(Panel(app));
    EXPECT_EQ(panel.id, "Engrave Panel");
    EXPECT_EQ(panel.title, u"Engrave");
    EXPECT_TRUE(panel.shown);
    EXPECT_EQ(panel.iconId, 16200);
    EXPECT_EQ(h.flyoutMenus.Count(), 5u);
    ASSERT_NE(host::FindFlyoutItem(panel.flyout, 147), nullptr);
    // The panel's platform window holds the module's dialog as its first child, and control 25 in
    // that dialog is the label checked here.
    const HWND dialog = GetWindow(static_cast<HWND>(panel.window), GW_CHILD);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(standin::WindowText(GetDlgItem(dialog, 25)), u"Divider:");
    // Checked after start-up has finished, so every temporary host string and block that start-up
    // made must already have been freed.
    EXPECT_EQ(h.strings.Count(), 0u) << "host strings leaked";
    EXPECT_TRUE(h.blocks.empty()) << "host blocks leaked";
    EXPECT_EQ(app.Shutdown(), 0);
}

// The host language zh_CN changes the panel title, the menu item, flyout item 138 and the dialog
// label together, so all of them come from the same language.
TEST_F(PanelStartup, AChineseHostGetsTheChineseTexts) {
    host::HostOptions options;
    options.language = "zh_CN";
    ModuleHost app(options);
    ASSERT_EQ(app.Startup(), 0);
    const host::PanelRecord& panel = *app.Host().panels.Find(Panel(app));
    EXPECT_EQ(panel.title, u"雕刻");
    EXPECT_EQ(app.Host().menuItems.Find(MenuItem(app))->text, u"雕刻");
    EXPECT_EQ(host::FindFlyoutItem(panel.flyout, 138)->text, u"显示 雕刻");
    const HWND dialog = GetWindow(static_cast<HWND>(panel.window), GW_CHILD);
    EXPECT_EQ(standin::WindowText(GetDlgItem(dialog, 25)), u"截断者:");
    EXPECT_EQ(app.Shutdown(), 0);
}

// A window message to the panel's dialog after "SP Access"/"Unload" reaches
// the module only once the host has reloaded it; while it cannot be reloaded,
// the message is not delivered. The host's own windows need no module.
TEST_F(PanelStartup, AWindowMessageAfterAnUnloadReloadsTheModuleFirst) {
    // Unload, then a host-only message, then a reload that cannot succeed, then one that can,
    // counting the messages that reach the module at each step.
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    const HWND dialog = GetWindow(static_cast<HWND>(app.Host().panels.Find(Panel(app))->window), GW_CHILD);
    const HWND divider = GetDlgItem(dialog, 24);
    ASSERT_NE(divider, nullptr);
    const auto leaveDivider = [&] {
        return SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(24, EN_KILLFOCUS), reinterpret_cast<LPARAM>(divider));
    };
    ASSERT_EQ(app.Send("SP Access", "Unload"), 0);
    // Baseline count; each later check is relative to it.
    const int messages = app.Module().MessageCount();
    // A message to the host's main window must not make the module count another message.
    SendMessageW(StandInHostMainWindow(), WM_NULL, 0, 0);
    EXPECT_EQ(app.Module().MessageCount(), messages);

    // The Art suite's table is kept here so it can be offered again later; releasing right away
    // keeps the held count balanced, and withdrawing it makes the next reload fail.
    const void* artSuite = nullptr;
    ASSERT_EQ(app.Host().Suites().Acquire("AI Art Suite", 21, &artSuite), kHostOK);
    app.Host().Suites().Release("AI Art Suite", 21);
    app.Host().WithdrawSuite("AI Art Suite", 21);
    // EN_KILLFOCUS from control 24 is what the dialog gets when focus leaves the divider edit; it
    // answers 0 because it never reaches a loaded module.
    EXPECT_EQ(leaveDivider(), 0);
    EXPECT_EQ(app.Module().MessageCount(), messages + 1) << "one reload, refused";
    EXPECT_TRUE(app.Module().Unloaded());
    // The failed reload gives back every suite it had acquired before it stopped.
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 0);

    // With the saved table offered again, the next dialog message reloads the module, which then
    // holds the same 57 suites as after a full start-up.
    app.Host().Suites().Offer("AI Art Suite", 21, artSuite);
    leaveDivider();
    EXPECT_EQ(app.Module().MessageCount(), messages + 2);
    EXPECT_FALSE(app.Module().Unloaded());
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 57);
    EXPECT_EQ(app.Shutdown(), 0);
}

TEST_F(PanelStartup, ShutdownDisposesThePanelThenEachMenuOnce) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    ASSERT_EQ(app.Shutdown(), 0);
    host::Host& h = app.Host();
    EXPECT_EQ(h.panels.Count(), 0u);
    EXPECT_EQ(h.flyoutMenus.Count(), 0u);
    // Each counter grows when a flyout menu is disposed too late or too early; zero for both means
    // every menu was disposed once, after the panel.
    EXPECT_EQ(h.staleFlyoutDisposals, 0) << "a menu disposed after it was gone";
    EXPECT_EQ(h.flyoutDisposalsInUse, 0) << "a menu disposed while the panel showed it";
    EXPECT_EQ(StandInWindowCount(), windowsBefore);
    EXPECT_EQ(StandInGdiObjectCount(), 0u);
}

// The started notification makes a cursor manager; after an unload and a reload the module must
// still dispose of it, the panel, its flyouts and its windows at shutdown.
TEST_F(PanelStartup, ShutdownAfterAReloadStillDisposesThePanel) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    host::Notify(app.Host(), "AI Application Started Notifier");
    ASSERT_EQ(app.Host().cursorManagers.Count(), 1u);
    ASSERT_EQ(app.Send("SP Access", "Unload"), 0);
    ASSERT_EQ(app.Send("SP Access", "Reload"), 0);
    ASSERT_EQ(app.Shutdown(), 0);
    // A panel left here would still carry callbacks into the object deleted at unload.
    EXPECT_EQ(app.Host().panels.Count(), 0u) << "a panel leading to the deleted object";
    EXPECT_EQ(app.Host().flyoutMenus.Count(), 0u);
    EXPECT_EQ(app.Host().cursorManagers.Count(), 0u) << "the cursor manager of the application's start";
    EXPECT_EQ(StandInWindowCount(), windowsBefore) << "a dialog whose \"TPNL\" is the deleted object";
}

// Each "AI Go" for the module's menu item flips the panel's shown state and the item's check mark
// together.
TEST_F(PanelStartup, TheWindowMenuItemTogglesThePanel) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    host::PanelRecord& panel = *app.Host().panels.Find(Panel(app));
    const host::MenuItemRecord& item = *app.Host().menuItems.Find(MenuItem(app));
    ASSERT_EQ(app.Send("AI Menu", "AI Go", MenuItem(app)), 0);
    EXPECT_FALSE(panel.shown);
    EXPECT_FALSE(item.checked);
    EXPECT_FALSE(IsWindowVisible(static_cast<HWND>(panel.window)));

    // Hidden and shrunk to 5 x 5: shown again at 300 x 300.
    panel.width = panel.height = 5;
    // The second toggle shows the panel again; the size checks below read the fields the host
    // keeps for it.
    ASSERT_EQ(app.Send("AI Menu", "AI Go", MenuItem(app)), 0);
    EXPECT_TRUE(panel.shown);
    EXPECT_TRUE(item.checked);
    EXPECT_EQ(panel.width, 300);
    EXPECT_EQ(panel.height, 300);

    // Hidden again, it keeps its size.
    ASSERT_EQ(app.Send("AI Menu", "AI Go", MenuItem(app)), 0);
    EXPECT_FALSE(panel.shown);
    EXPECT_EQ(panel.width, 300);
    // Another menu item does nothing.
    ASSERT_EQ(app.Send("AI Menu", "AI Go", &panel), 0);
    // Sending "AI Go" with the panel record's address instead of the menu item handle leaves the
    // panel hidden.
    EXPECT_FALSE(panel.shown);
    EXPECT_EQ(app.Shutdown(), 0);
}

// SetInterfaceBrightness answers how many notifications the module got: one for a real change,
// none when the value is unchanged or the module has shut down.
TEST_F(PanelStartup, ABrightnessSwitchIsTold) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    EXPECT_EQ(host::SetInterfaceBrightness(true), 1) << "the brightness notifier";
    EXPECT_EQ(host::SetInterfaceBrightness(true), 0) << "no change, no notification";
    EXPECT_EQ(host::SetInterfaceBrightness(false), 1);
    EXPECT_EQ(app.Shutdown(), 0);
    EXPECT_EQ(host::SetInterfaceBrightness(true), 0) << "a module shut down is told nothing";
}

// --- A start-up that fails once the panel exists ------------------------------

constexpr HostErr kInjected = HostFourCC('T', 'E', 'S', 'T');

// Each stub stands in for one Panel Suite function and returns kInjected, so the test can tell
// this failure from any other by the exact code start-up answers.
HostErr FailItemProc(HostPanel, HostPanelFlyoutItemProc) { return kInjected; }
HostErr FailIcons(HostPanel, const HostPanelIconList*, const HostPanelIconList*) { return kInjected; }
HostErr FailSizes(HostPanel, HostPanelIntSize, HostPanelIntSize, HostPanelIntSize, HostPanelIntSize) {
    return kInjected;
}

// Pairs a test name with a function that patches one slot of a copy of the Panel Suite.
struct LateFailure {
    const char* name;
    void (*apply)(HostPanelSuite& table);
};

class PanelStartupFailure : public PanelStartup, public testing::WithParamInterface<LateFailure> {};

// The host offers a Panel Suite of which one function fails.
TEST_P(PanelStartupFailure, LeavesNoPanelToCallTheDeletedObject) {
    // The host's Panel Suite is copied, one slot is patched, and the copy is offered in place of
    // the original before start-up.
    ModuleHost app;
    host::Host& h = app.Host();
    const void* original = nullptr;
    // Acquiring only to read the table pointer; the release right after keeps the suite's held
    // count balanced.
    ASSERT_EQ(h.Suites().Acquire(kHostPanelSuite, kHostPanelSuiteVersion, &original), 0);
    ASSERT_EQ(h.Suites().Release(kHostPanelSuite, kHostPanelSuiteVersion), 0);
    HostPanelSuite failing = *static_cast<const HostPanelSuite*>(original);
    GetParam().apply(failing);
    h.WithdrawSuite(kHostPanelSuite, kHostPanelSuiteVersion);
    // failing is a local that lives until the end of the test, past Shutdown, so the pointer the
    // host keeps to it stays valid.
    h.Suites().Offer(kHostPanelSuite, kHostPanelSuiteVersion, &failing);

    // Start-up must answer exactly the patched function's code, not a code of its own.
    EXPECT_EQ(app.Startup(), kInjected);
    EXPECT_EQ(app.Module().Globals(), nullptr) << "the plug-in object was deleted";
    EXPECT_EQ(h.panels.Count(), 0u) << "the panel still held callbacks into the deleted object";
    EXPECT_EQ(StandInWindowCount(), windowsBefore) << "the panel's window and dialog went with it";
    // What the user can still do reaches nothing.
    EXPECT_EQ(app.Send("AI Menu", "AI Go", MenuItem(app)), 0);
    EXPECT_EQ(app.Shutdown(), 0);
}

// Each patcher replaces one slot; all three slots are used once the panel already exists.
void ItemProcFails(HostPanelSuite& s) { s.SetFlyoutMenuProc = &FailItemProc; }
void IconsFail(HostPanelSuite& s) { s.SetIcons = &FailIcons; }
void SizesFail(HostPanelSuite& s) { s.SetSizes = &FailSizes; }

// Each instance is named after its slot, for example PanelStartupFailure with the name Sizes.
INSTANTIATE_TEST_SUITE_P(Slots, PanelStartupFailure,
                         testing::Values(LateFailure{"ItemProc", &ItemProcFails}, LateFailure{"Icons", &IconsFail},
                                         LateFailure{"Sizes", &SizesFail}),
                         [](const testing::TestParamInfo<LateFailure>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
