// Windows of the stand-in: creation, relations, state, text, window longs,
// properties, geometry, regions, enumeration and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "win32/standin_fixture.h"

namespace {

using win32_test::Received;
using win32_test::ReceivedMessages;
using win32_test::ReceivedOf;

class WindowsTest : public win32_test::StandInTest {};

TEST_F(WindowsTest, CreationNeedsAKnownClassAndAParentForAChild) {
    // An unknown class name makes creation fail with null.
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr)
        << "a child window needs a parent";
    const HWND top = TopLevel();
    ASSERT_NE(top, nullptr);
    // Class names compare without regard to case; the class keeps its own spelling.
    const HWND edit = Child(top, 4, u"EDIT");
    ASSERT_NE(edit, nullptr);
    char16_t name[32] = {};
    // The length returned leaves out the terminator.
    EXPECT_EQ(GetClassNameW(edit, name, 32), 4);
    EXPECT_EQ(std::u16string(name), u"Edit");
    // A buffer of 3 holds 2 characters plus the terminator.
    EXPECT_EQ(GetClassNameW(edit, name, 3), 2) << "cut to the buffer";
}

TEST_F(WindowsTest, ARegisteredClassIsRegisteredOnce) {
    WNDCLASSW again{};
    again.lpfnWndProc = &DefWindowProcW;
    again.lpszClassName = u"recorder";
    // Recorder is already registered; the tests below create windows of it. The lower-case name is
    // therefore refused as a duplicate, with 0.
    EXPECT_EQ(RegisterClassW(&again), 0) << "already registered under another case";
    WNDCLASSW fresh = again;
    fresh.lpszClassName = u"Fresh";
    EXPECT_NE(RegisterClassW(&fresh), 0);
    EXPECT_TRUE(UnregisterClassW(u"Fresh", nullptr));
    // Built-in classes such as Edit cannot be unregistered.
    EXPECT_FALSE(UnregisterClassW(u"Edit", nullptr)) << "built-in classes stay";
}

TEST_F(WindowsTest, RelationsOfChildrenAndPopups) {
    const HWND top = TopLevel();
    const HWND child = Child(top, 7);
    const HWND grandchild = Child(child, 8);
    const HWND popup = CreateWindowExW(0, u"Recorder", u"", WS_POPUP, 0, 0, 10, 10, grandchild, nullptr, nullptr,
                                       nullptr);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetParent(top), nullptr);
    // The pop-up was created with the grandchild as its parent.
    EXPECT_EQ(GetParent(popup), top) << "a pop-up is owned by the top-level window of the window given";
    EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), top);
    EXPECT_TRUE(IsChild(top, grandchild));
    EXPECT_FALSE(IsChild(top, popup));
    EXPECT_EQ(GetDlgItem(top, 7), child);
    // Id 8 belongs to the grandchild, which is not a direct child of top, so GetDlgItem finds
    // nothing there even though GetDlgCtrlID reports 8.
    EXPECT_EQ(GetDlgItem(top, 8), nullptr) << "only direct children are dialog items";
    EXPECT_EQ(GetDlgCtrlID(grandchild), 8);
    // A top-level window has no control id and reads 0.
    EXPECT_EQ(GetDlgCtrlID(top), 0);
}

TEST_F(WindowsTest, VisibilityAndEnabledState) {
    const HWND top = TopLevel(WS_POPUP);
    const HWND child = Child(top, 1);
    EXPECT_FALSE(IsWindowVisible(child)) << "a child of a hidden window is not visible";
    // ShowWindow answers whether the window was visible before. The first call answers false
    // because the popup started hidden.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(top, SW_SHOW)) << "answers whether it was visible";

    // EnableWindow answers whether the window was disabled before. Here that is false first, then
    // true.
    EXPECT_FALSE(EnableWindow(child, FALSE)) << "answers whether it was disabled";
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(EnableWindow(child, TRUE));
    // One WM_ENABLE is sent for each change of state, two in all.
    ASSERT_EQ(ReceivedOf(WM_ENABLE).size(), 2u);
    EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE) & WS_DISABLED, 0);
}

TEST_F(WindowsTest, TextInBothForms) {
    const HWND top = TopLevel();
    // The A functions take and give UTF-8.
    EXPECT_TRUE(SetWindowTextA(top, "雕刻 Engrave"));
    char16_t wide[64];
    // The 10 UTF-16 units are the two characters, the space and the seven letters of "Engrave".
    EXPECT_EQ(GetWindowTextW(top, wide, 64), 10);
    EXPECT_EQ(std::u16string(wide), u"雕刻 Engrave");
    char narrow[64];
    // In UTF-8 the two characters take 3 bytes each, so 6 + 1 + 7 = 14 bytes.
    EXPECT_EQ(GetWindowTextA(top, narrow, 64), 14);
    EXPECT_STREQ(narrow, "雕刻 Engrave");
    // Cut to whole characters: a 3-byte character that does not fit is left out.
    EXPECT_EQ(GetWindowTextA(top, narrow, 5), 3);
    EXPECT_STREQ(narrow, "雕");
    SetWindowTextW(top, u"a\U0001F600");
    // "a" plus a surrogate pair is 3 units. A buffer of 3 leaves room for 2, which would take the
    // high half without the low, so only "a" is written.
    EXPECT_EQ(GetWindowTextW(top, wide, 3), 1) << "a surrogate pair is never split";
    EXPECT_EQ(GetWindowTextLengthW(top), 3);
}

TEST_F(WindowsTest, WindowLongsAndProperties) {
    const HWND top = TopLevel();
    EXPECT_EQ(SetWindowLongPtrW(top, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(top, GWLP_USERDATA), 1234);
    // Setting the procedure to 0 is refused with 0, and the old procedure stays.
    EXPECT_EQ(SetWindowLongPtrW(top, GWLP_WNDPROC, 0), 0) << "a window keeps a procedure";
    EXPECT_NE(GetWindowLongPtrW(top, GWLP_WNDPROC), 0);

    int object = 0;
    EXPECT_TRUE(SetPropW(top, u"TPNL", &object));
    EXPECT_EQ(GetPropW(top, u"tpnl"), &object) << "property names compare without regard to case";
    EXPECT_EQ(RemovePropW(top, u"TPNL"), &object);
    EXPECT_EQ(GetPropW(top, u"TPNL"), nullptr);
    // Removing a name a second time finds nothing and returns null.
    EXPECT_EQ(RemovePropW(top, u"TPNL"), nullptr);
    // An integer atom made with MAKEINTRESOURCEW also works as a property key.
    EXPECT_TRUE(SetPropW(top, MAKEINTRESOURCEW(42), &object));
    EXPECT_EQ(GetPropW(top, MAKEINTRESOURCEW(42)), &object);
}

TEST_F(WindowsTest, GeometryInParentAndScreenCoordinates) {
    const HWND top = TopLevel();  // at 100, 50
    const HWND child = Child(top, 1);  // at 10, 20 in the top window
    const HWND inner = Child(child, 2);  // at 10, 20 in the child
    RECT rect{};
    // The offsets add up: 100 + 10 + 10 = 120 across and 50 + 20 + 20 = 90 down.
    ASSERT_TRUE(GetWindowRect(inner, &rect));
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.top, 90);
    POINT point{0, 0};
    ClientToScreen(inner, &point);
    EXPECT_EQ(point.x, 120);
    point = POINT{0, 0};
    // Mapping into top adds only the two inner offsets: 10 + 10 = 20 and 20 + 20 = 40.
    MapWindowPoints(inner, top, &point, 1);
    EXPECT_EQ(point.x, 20);
    EXPECT_EQ(point.y, 40);

    EXPECT_TRUE(MoveWindow(child, 5, 6, 50, 60, TRUE));
    // The client area matches the whole 50 by 60 size, so these windows have no frame to take
    // away.
    ASSERT_TRUE(GetClientRect(child, &rect));
    EXPECT_EQ(rect.right, 50);
    EXPECT_EQ(rect.bottom, 60);
    // With SWP_NOSIZE only the position changes, so the screen left edge is 100 + 7 = 107.
    EXPECT_TRUE(SetWindowPos(child, nullptr, 7, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    ASSERT_TRUE(GetWindowRect(child, &rect));
    EXPECT_EQ(rect.left, 107);
    EXPECT_EQ(rect.right - rect.left, 50) << "the size stays";
}

TEST_F(WindowsTest, AWindowOwnsItsRegionAndDeletesIt) {
    const HWND top = TopLevel();
    const size_t before = StandInGdiObjectCount();
    const HRGN first = CreateRectRgn(0, 0, 30, 20);
    const HRGN second = CreateRectRgn(0, 0, 10, 10);
    EXPECT_TRUE(SetWindowRgn(top, first, FALSE));
    // Once a window holds the region, DeleteObject refuses it.
    EXPECT_FALSE(DeleteObject(first)) << "the window owns it";
    RECT box{};
    EXPECT_EQ(GetWindowRgnBox(top, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 30);
    EXPECT_TRUE(SetWindowRgn(top, second, FALSE));
    // Two regions were made. Replacing the first deletes it, so one more object remains than
    // before.
    EXPECT_EQ(StandInGdiObjectCount(), before + 1) << "the region replaced is deleted";
    DestroyWindow(top);
    // Destroying the window deletes the region it still holds.
    EXPECT_EQ(StandInGdiObjectCount(), before);
}

TEST_F(WindowsTest, DestructionGoesDownTheTreeAndHandlesStayUnknown) {
    const HWND top = TopLevel();
    const HWND child = Child(top, 1);
    const HWND grandchild = Child(child, 2);
    const HWND owned = CreateWindowExW(0, u"Recorder", u"", WS_POPUP, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
    // The focus sits on the grandchild, so destruction must take it away.
    SetFocus(grandchild);
    // Clearing the record leaves only the messages sent by the destruction.
    ReceivedMessages().clear();
    ASSERT_TRUE(DestroyWindow(top));
    for (HWND gone : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(GetFocus(), nullptr);

    std::vector<HWND> destroyed;
    for (const Received& received : ReceivedOf(WM_DESTROY)) destroyed.push_back(received.window);
    EXPECT_EQ(destroyed, (std::vector<HWND>{owned, top, child, grandchild}))
        << "owned windows first, then the window before its children";
    EXPECT_EQ(ReceivedOf(WM_KILLFOCUS).size(), 1u) << "the focus holder loses the focus first";

    const HWND next = TopLevel();
    // Each new window gets a handle never used before, so a stale handle can never reach a new
    // window.
    for (HWND gone : {top, child, grandchild, owned}) EXPECT_NE(next, gone) << "handles are never reused";
    EXPECT_FALSE(DestroyWindow(top));
    // A message sent to a destroyed window reaches no procedure, and the call returns 0.
    EXPECT_EQ(SendMessageW(top, WM_GETTEXTLENGTH, 0, 0), 0);
}

// Appends each window to the vector passed as lParam and keeps the enumeration going by returning
// TRUE.
BOOL Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Returning FALSE ends the enumeration at the first window.
BOOL StopAtFirst(HWND, LPARAM) {
    return FALSE;
}

TEST_F(WindowsTest, EnumerationOfTheThreadAndOfDescendants) {
    const HWND first = TopLevel();
    const HWND second = TopLevel();
    const HWND child = Child(first, 1);
    const HWND grandchild = Child(child, 2);
    std::vector<HWND> found;
    EXPECT_TRUE(EnumThreadWindows(GetWindowThreadProcessId(first, nullptr), &Collect,
                                  reinterpret_cast<LPARAM>(&found)));
    // Only the thread's top-level windows are listed, in the order they were made.
    EXPECT_EQ(found, (std::vector<HWND>{first, second}));
    found.clear();
    EnumChildWindows(first, &Collect, reinterpret_cast<LPARAM>(&found));
    EXPECT_EQ(found, (std::vector<HWND>{child, grandchild})) << "descendants at every depth";
    // The enumeration answers false when the callback stops it early.
    EXPECT_FALSE(EnumThreadWindows(GetCurrentThreadId(), &StopAtFirst, 0));
    EXPECT_FALSE(EnumThreadWindows(GetCurrentThreadId() + 1, &Collect, reinterpret_cast<LPARAM>(&found)))
        << "another thread has no windows";
}

TEST_F(WindowsTest, DesktopFollowsTheScreen) {
    StandInSetSystemMetric(SM_CXSCREEN, 1280);
    StandInSetSystemMetric(SM_CYSCREEN, 720);
    RECT rect{};
    // The desktop's client rectangle is read from the screen metrics on each call, so later
    // changes show at once.
    ASSERT_TRUE(GetClientRect(GetDesktopWindow(), &rect));
    EXPECT_EQ(rect.right, 1280);
    EXPECT_EQ(rect.bottom, 720);
    StandInSetSystemMetric(SM_CXSCREEN, 800);
    GetClientRect(GetDesktopWindow(), &rect);
    EXPECT_EQ(rect.right, 800);
    // The desktop window cannot be destroyed.
    EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
}

}  // namespace
