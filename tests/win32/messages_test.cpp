// Messages: sent through subclass chains, posted and peeked, and the focus
// messages.
#include <gtest/gtest.h>

#include <vector>

#include "win32/standin_fixture.h"

namespace {

using win32_test::ReceivedMessages;
using win32_test::ReceivedOf;

class MessagesTest : public win32_test::StandInTest {};

// The procedures the two subclasses replaced; each subclass forwards to the one it saved, which
// forms the chain.
WNDPROC gOuterSaved = nullptr;
WNDPROC gInnerSaved = nullptr;
std::vector<int> gChainOrder;

LRESULT InnerSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) gChainOrder.push_back(2);
    return CallWindowProcW(gInnerSaved, window, message, wParam, lParam);
}

LRESULT OuterSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_USER is traced; all other messages pass straight through.
    if (message == WM_USER) {
        gChainOrder.push_back(1);
        if (wParam == 99) return 7;  // handled here: the rest of the chain never sees it
    }
    return CallWindowProcW(gOuterSaved, window, message, wParam, lParam);
}

TEST_F(MessagesTest, SubclassChainRunsNewestFirstAndRestores) {
    const HWND window = TopLevel();
    gChainOrder.clear();
    // The inner subclass is installed first and replaces RecorderProc; the outer then replaces the
    // inner. A message therefore runs outer, inner, then RecorderProc.
    gInnerSaved = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC,
                                                              reinterpret_cast<LONG_PTR>(&InnerSubclass)));
    gOuterSaved = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC,
                                                              reinterpret_cast<LONG_PTR>(&OuterSubclass)));
    EXPECT_EQ(gInnerSaved, &win32_test::RecorderProc);
    SendMessageW(window, WM_USER, 0, 0);
    EXPECT_EQ(gChainOrder, (std::vector<int>{1, 2}));
    EXPECT_EQ(ReceivedOf(WM_USER).size(), 1u) << "the class procedure is reached at the end";
    // The outer subclass answers wParam 99 with 7, so the recorded WM_USER count stays at 1.
    EXPECT_EQ(SendMessageW(window, WM_USER, 99, 0), 7);
    EXPECT_EQ(ReceivedOf(WM_USER).size(), 1u);

    // Putting back the procedure the inner subclass saved removes both subclasses in one step.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gInnerSaved));
    gChainOrder.clear();
    SendMessageW(window, WM_USER, 0, 0);
    EXPECT_TRUE(gChainOrder.empty()) << "the own procedure is back";
}

TEST_F(MessagesTest, PostedMessagesWaitUntilPeekedOrDispatched) {
    const HWND first = TopLevel();
    const HWND second = TopLevel();
    // Queue order: first gets VK_UP, second gets VK_DOWN, then first gets a wheel message.
    ASSERT_TRUE(PostMessageW(first, WM_KEYDOWN, VK_UP, 1));
    ASSERT_TRUE(PostMessageW(second, WM_KEYDOWN, VK_DOWN, 1));
    ASSERT_TRUE(PostMessageW(first, WM_MOUSEWHEEL, 0, 0));
    EXPECT_TRUE(ReceivedOf(WM_KEYDOWN).empty()) << "posting delivers nothing";

    MSG message{};
    // With PM_NOREMOVE the peeked message stays queued. The window and range filters skip first's
    // key to find second's.
    EXPECT_TRUE(PeekMessageW(&message, second, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(VK_DOWN)) << "only the window asked for";
    EXPECT_FALSE(PeekMessageW(&message, second, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_NOREMOVE));
    // A null window with range 0, 0 takes the oldest message of any window.
    EXPECT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(VK_UP)) << "oldest first";
    DispatchMessageW(&message);
    EXPECT_EQ(ReceivedOf(WM_KEYDOWN).size(), 1u);
    // Filtering by first skips second's still-queued key and removes the wheel. The next peek
    // takes second's key, which leaves the queue empty.
    EXPECT_TRUE(PeekMessageW(&message, first, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_MOUSEWHEEL));
    EXPECT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(first);
    EXPECT_FALSE(PostMessageW(first, WM_USER, 0, 0)) << "not to a destroyed window";
}

TEST_F(MessagesTest, FocusMovesWithKillFocusBeforeSetFocus) {
    const HWND top = TopLevel();
    const HWND a = Child(top, 1);
    const HWND b = Child(top, 2);
    SetFocus(a);
    ReceivedMessages().clear();
    // SetFocus answers the window that held the focus before.
    EXPECT_EQ(SetFocus(b), a);
    // Exactly two messages arrive: WM_KILLFOCUS to the old holder with the new one in wParam, then
    // WM_SETFOCUS to the new holder.
    ASSERT_EQ(ReceivedMessages().size(), 2u);
    EXPECT_EQ(ReceivedMessages()[0].window, a);
    EXPECT_EQ(ReceivedMessages()[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(ReceivedMessages()[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(ReceivedMessages()[1].window, b);
    EXPECT_EQ(ReceivedMessages()[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(GetActiveWindow(), top) << "the focus activates its top-level window";
}

TEST_F(MessagesTest, DisablingOrHidingTheFocusHolderTakesTheFocus) {
    const HWND top = TopLevel();
    const HWND child = Child(top, 1);
    const HWND inner = Child(child, 2);
    const HWND other = Child(top, 3);
    SetFocus(inner);
    // Disabling a window outside the holder's chain of ancestors leaves the focus alone.
    EnableWindow(other, FALSE);
    EXPECT_EQ(GetFocus(), inner);
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "disabling an ancestor takes it too";
    EnableWindow(child, TRUE);
    SetFocus(inner);
    // Hiding an ancestor of the holder clears the focus in the same way.
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessagesTest, UnhandledWheelGoesToTheParent) {
    const HWND top = TopLevel();
    const HWND edit = Child(top, 1, u"Edit");
    // A wheel delta of 120 in the high word. The edit does not handle it, so the message is passed
    // up and recorded by the top-level window.
    SendMessageW(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    ASSERT_EQ(ReceivedOf(WM_MOUSEWHEEL).size(), 1u);
    EXPECT_EQ(ReceivedOf(WM_MOUSEWHEEL)[0].window, top);
}

}  // namespace
