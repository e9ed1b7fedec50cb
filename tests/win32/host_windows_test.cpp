// The host application's windows: the main window and its palettes, and the
// windows the host makes for itself.
#include <gtest/gtest.h>

#include <string>

#include "win32/standin_fixture.h"

namespace {

class HostWindowsTest : public win32_test::StandInTest {};

// Reads the class name into a zeroed 64-unit buffer, so a failed call gives an empty string.
std::u16string ClassOf(HWND window) {
    char16_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

TEST_F(HostWindowsTest, TheMainWindowComesWithItsPalettes) {
    const HWND main = StandInHostMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(StandInHostMainWindow(), main) << "made once";
    const HWND dock = StandInHostDockWindow();
    const HWND tab = StandInHostTabWindow();
    EXPECT_EQ(ClassOf(dock), u"OWL.Dock");
    EXPECT_EQ(ClassOf(tab), u"OWL.Tab");
    // The dock is owned by the main window rather than being its child, while the tab is a child
    // inside the dock. Both run on the main window's thread.
    EXPECT_EQ(GetWindow(dock, GW_OWNER), main);
    EXPECT_EQ(GetParent(tab), dock);
    EXPECT_EQ(GetWindowThreadProcessId(dock, nullptr), GetWindowThreadProcessId(main, nullptr));
    EXPECT_TRUE(IsWindowVisible(tab));

    // Destroying the main window takes the owned dock with it. The next call builds a fresh main
    // window, and the tab getter then answers a live window again.
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(dock)) << "owned by the main window";
    const HWND again = StandInHostMainWindow();
    EXPECT_NE(again, main);
    EXPECT_TRUE(IsWindow(StandInHostTabWindow()));
}

TEST_F(HostWindowsTest, TheHostMakesWindowsOfAnyClass) {
    const HWND panel = StandInCreateHostWindow(u"OWL.Panel", nullptr, 320, 240);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ClassOf(panel), u"OWL.Panel");
    // A null parent makes the new window owned by the main window.
    EXPECT_EQ(GetWindow(panel, GW_OWNER), StandInHostMainWindow());
    RECT client{};
    GetClientRect(panel, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    const HWND inside = StandInCreateHostWindow(u"OWL.Panel", panel, 10, 10);
    EXPECT_EQ(GetParent(inside), panel);
    // A null class name makes no window.
    EXPECT_EQ(StandInCreateHostWindow(nullptr, nullptr, 1, 1), nullptr);
}

}  // namespace
