// Tooltips: tools registered for windows, tip texts asked for on request, the
// maximum width and delay times, and hovering.
#include <gtest/gtest.h>

#include <string>

#include "win32/standin_fixture.h"

namespace {

// The owner answers a tip request with the id of the control the tool names.
std::u16string gAnswer;
// Counts TTN_GETDISPINFOW requests. SetUp sets it back to zero after the tooltip is made, so each
// test counts from zero.
int gRequests = 0;

// The answer is "tip " plus the single character u'0' + id, so only ids 0 to 9 give a digit. The
// text is kept in gAnswer, so the pointer handed back stays valid after the return, until the next
// request overwrites it.
LRESULT TipOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_GETDISPINFOW) {
        auto* request = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        ++gRequests;
        const int id = (request->uFlags & TTF_IDISHWND) ? GetDlgCtrlID(reinterpret_cast<HWND>(request->hdr.idFrom)) : 0;
        gAnswer = u"tip " + std::u16string(1, static_cast<char16_t>(u'0' + id));
        request->lpszText = gAnswer.data();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class TooltipTest : public win32_test::StandInTest {
protected:
    // Registering TipOwner gives the panel TipOwnerProc, so tip requests for tools registered on
    // the panel reach it. The tooltip is created with the panel as its parent, and the first test
    // shows that its owner ends up being the top-level window.
    void SetUp() override {
        StandInTest::SetUp();
        WNDCLASSW owner{};
        owner.lpfnWndProc = &TipOwnerProc;
        owner.lpszClassName = u"TipOwner";
        RegisterClassW(&owner);
        top = TopLevel();
        panel = CreateWindowExW(0, u"TipOwner", u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, top, nullptr, nullptr,
                                nullptr);
        tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP | TTS_NOFADE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, panel, nullptr, nullptr, nullptr);
        gRequests = 0;
    }
    // The default LPSTR_TEXTCALLBACKW makes the tooltip ask the panel for the text each time the
    // tip shows. With TTF_IDISHWND, uId holds the tool window itself, and this handle is what the
    // owner reads back as idFrom.
    void AddTool(HWND window, LPWSTR text = LPSTR_TEXTCALLBACKW) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = panel;
        tool.uId = reinterpret_cast<UINT_PTR>(window);
        tool.lpszText = text;
        EXPECT_TRUE(SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
    }
    HWND top = nullptr;
    HWND panel = nullptr;
    HWND tooltip = nullptr;
};

TEST_F(TooltipTest, ATooltipIsOwnedByTheTopLevelWindow) {
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(GetWindow(tooltip, GW_OWNER), top);
    DestroyWindow(panel);
    EXPECT_TRUE(IsWindow(tooltip)) << "its owner window is not the panel";
}

TEST_F(TooltipTest, HoveringAToolAsksItsWindowForTheText) {
    const HWND edit = Child(panel, 8, u"Edit");
    const HWND other = Child(panel, 9, u"Edit");
    AddTool(edit);
    EXPECT_EQ(standin::Hover(edit), u"tip 8");
    // TooltipText reads the text now showing without asking the owner again, so only the two
    // hovers count as requests.
    EXPECT_EQ(standin::TooltipText(tooltip), u"tip 8");
    EXPECT_EQ(standin::Hover(edit), u"tip 8");
    EXPECT_EQ(gRequests, 2) << "asked each time the tip shows";
    // Hovering a window that has no tool shows nothing, and no request is sent.
    EXPECT_EQ(standin::Hover(other), u"") << "no tool there";
}

TEST_F(TooltipTest, AnInnerComboBoxNamesItsOuterControl) {
    const HWND combo = CreateWindowExW(0, WC_COMBOBOXEXW, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 30,
                                       100, panel, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    const HWND inner = reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    AddTool(inner);
    // The tool was added for the inner combo, yet the answer carries 7, the id given to the outer
    // ComboBoxEx.
    EXPECT_EQ(standin::Hover(inner), u"tip 7");
}

TEST_F(TooltipTest, ToolsWidthAndDelays) {
    const HWND edit = Child(panel, 4, u"Edit");
    AddTool(edit);
    AddTool(edit);
    // Adding a tool with the same window and uId a second time replaces the first, so the count
    // stays at 1.
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1) << "the same tool again replaces it";
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    ASSERT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(tool.uFlags, static_cast<UINT>(TTF_IDISHWND | TTF_SUBCLASS));
    EXPECT_EQ(tool.lpszText, LPSTR_TEXTCALLBACKW);
    // Index 1 is past the single tool, so the enumeration answers false.
    EXPECT_FALSE(SendMessageW(tooltip, TTM_ENUMTOOLSW, 1, reinterpret_cast<LPARAM>(&tool)));

    // The answer is the previous width, -1 before any width was set.
    EXPECT_EQ(SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, 500), -1);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), 500);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(10000, 0));
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 10000);
    // A negative time puts back the default auto-pop delay, which reads 5000 ms here.
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, -1);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000) << "the default again";
}

TEST_F(TooltipTest, AFixedTextNeedsNoRequest) {
    const HWND edit = Child(panel, 4, u"Edit");
    std::u16string text = u"fixed";
    AddTool(edit, text.data());
    // The buffer changes after the tool was added, so "fixed" can only come from a copy the
    // tooltip made.
    text = u"gone!";
    EXPECT_EQ(standin::Hover(edit), u"fixed") << "the tooltip keeps its own copy";
    EXPECT_EQ(gRequests, 0);
}

}  // namespace
