// The "Button" control: clicks, check boxes, radio buttons and group boxes.
#include <gtest/gtest.h>

#include <vector>

#include "win32/standin_fixture.h"

namespace {

using win32_test::ReceivedMessages;
using win32_test::ReceivedOf;

// Each test gets a fresh top-level window from the base fixture as `parent`, and every button made
// by `Button` is a visible child of it, so the dialog-item calls below find buttons by their ids.
class ButtonControlTest : public win32_test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        parent = TopLevel();
    }
    // `WS_VISIBLE` is always added to the given style, so callers pass only the button style and
    // extras such as `WS_DISABLED`.
    HWND Button(int id, DWORD style) { return Child(parent, id, u"Button", WS_VISIBLE | style); }
    // Counts the recorded WM_COMMAND messages whose lParam is this button and whose high word is
    // BN_CLICKED. Other senders and other codes are skipped, so the count covers one button since
    // messages were last cleared.
    int Clicks(HWND button) const {
        int count = 0;
        for (const auto& received : ReceivedOf(WM_COMMAND)) {
            // The comparison yields 0 or 1, so each matching message adds exactly one.
            count += reinterpret_cast<HWND>(received.lParam) == button && HIWORD(received.wParam) == BN_CLICKED;
        }
        return count;
    }
    HWND parent = nullptr;
};

TEST_F(ButtonControlTest, AClickTakesTheFocusThenNotifies) {
    const HWND edit = Child(parent, 4, u"Edit");
    const HWND ok = Button(IDOK, BS_DEFPUSHBUTTON);
    SetFocus(edit);
    // Clearing here drops the notifications from creating the controls and from the focus change
    // above, so only what the click causes is counted.
    ReceivedMessages().clear();
    ASSERT_TRUE(standin::Click(ok));
    const auto commands = ReceivedOf(WM_COMMAND);
    // Two commands in this order: the edit's EN_KILLFOCUS comes before BN_CLICKED, so the button
    // takes the focus before the click is reported.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(HIWORD(commands[0].wParam), EN_KILLFOCUS);
    EXPECT_EQ(LOWORD(commands[1].wParam), IDOK);
    EXPECT_EQ(HIWORD(commands[1].wParam), BN_CLICKED);
    EXPECT_EQ(GetFocus(), ok);
    EXPECT_EQ(SendMessageW(ok, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "a push button has no check";
}

TEST_F(ButtonControlTest, CheckBoxesToggleOnlyWhenAutomatic) {
    struct Case {
        DWORD style;
        UINT afterOneClick;
        UINT afterTwoClicks;
    };
    // Plain BS_CHECKBOX never changes its own check, so it stays unchecked after both clicks. The
    // automatic box toggles on then off, and the automatic three-state box goes checked, then
    // indeterminate.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
    };
    // The pre-increment gives ids 11, 12 and 13, one per case, so `Clicks` counts each box on its
    // own.
    int id = 10;
    for (const Case& c : cases) {
        const HWND box = Button(++id, c.style);
        standin::Click(box);
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.afterOneClick)) << c.style;
        standin::Click(box);
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.afterTwoClicks)) << c.style;
        // Both clicks notify even when the check does not change, as with the plain check box.
        EXPECT_EQ(Clicks(box), 2);
    }
}

TEST_F(ButtonControlTest, CheckDlgButtonAndItsReading) {
    const HWND box = Button(23, BS_AUTOCHECKBOX);
    EXPECT_TRUE(CheckDlgButton(parent, 23, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(parent, 23), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Clicks(box), 0) << "setting the state is no click";
    // No control has id 99 under the parent, so the call fails.
    EXPECT_FALSE(CheckDlgButton(parent, 99, BST_CHECKED));
}

// Both automatic radio buttons share one parent, so checking the second clears the first.
TEST_F(ButtonControlTest, AutomaticRadioButtonsExcludeEachOther) {
    const HWND first = Button(31, BS_AUTORADIOBUTTON);
    const HWND second = Button(32, BS_AUTORADIOBUTTON);
    standin::Click(first);
    standin::Click(second);
    EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(second, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonControlTest, GroupBoxesAndDisabledButtonsTakeNoClicks) {
    const HWND group = Button(11, BS_GROUPBOX);
    const HWND disabled = Button(12, BS_PUSHBUTTON | WS_DISABLED);
    // Clearing here makes the counts below depend only on these clicks.
    ReceivedMessages().clear();
    standin::Click(group);
    EXPECT_EQ(Clicks(group), 0);
    EXPECT_NE(GetFocus(), group);
    EXPECT_FALSE(standin::Click(disabled));
    EXPECT_EQ(Clicks(disabled), 0);
    EXPECT_EQ(standin::TakeReports().size(), 1u);
    // A BM_CLICK sent straight to the group box does not produce BN_CLICKED either.
    SendMessageW(group, BM_CLICK, 0, 0);
    EXPECT_EQ(Clicks(group), 0);
}

}  // namespace
