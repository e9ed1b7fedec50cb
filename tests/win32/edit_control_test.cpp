// The "Edit" control: typing over the selection, the modification flag, and the
// notifications its parent receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/standin_fixture.h"

namespace {

using win32_test::ReceivedMessages;
using win32_test::ReceivedOf;

// SetUp makes a top-level parent with one edit of id 4, then clears the recorded messages so each
// test sees only its own notifications.
class EditControlTest : public win32_test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        parent = TopLevel();
        edit = Child(parent, 4, u"Edit");
        ReceivedMessages().clear();
    }
    // Keeps the notification codes in arrival order, filtered by lParam to this edit, so a second
    // edit's messages are left out.
    std::vector<WORD> CodesFromEdit() const {
        std::vector<WORD> codes;
        for (const auto& received : ReceivedOf(WM_COMMAND)) {
            if (reinterpret_cast<HWND>(received.lParam) == edit) codes.push_back(HIWORD(received.wParam));
        }
        return codes;
    }
    HWND parent = nullptr;
    HWND edit = nullptr;
};

// Typing replaces the whole text, moves the focus to the edit and sets the modified flag.
// SetWindowTextW clears the flag again.
TEST_F(EditControlTest, TypingReplacesTheWholeTextAndSetsTheModifiedFlag) {
    SetWindowTextW(edit, u"0.3528 mm");
    EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
    ASSERT_TRUE(standin::TypeText(edit, u"3"));
    EXPECT_EQ(standin::WindowText(edit), u"3");
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
    SetWindowTextW(edit, u"3 mm");
    EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0)) << "setting the text clears it";
}

TEST_F(EditControlTest, CharactersEditAtTheSelection) {
    SetWindowTextW(edit, u"abcd");
    // Traced: the selection 1..3 covers "bc", so 'X' gives "aXd" with the caret at 2. Backspace
    // removes the 'X' before the caret, leaving "ad".
    SendMessageW(edit, EM_SETSEL, 1, 3);
    SendMessageW(edit, WM_CHAR, u'X', 1);
    EXPECT_EQ(standin::WindowText(edit), u"aXd");
    SendMessageW(edit, WM_CHAR, u'\b', 1);
    EXPECT_EQ(standin::WindowText(edit), u"ad");
    SendMessageW(edit, WM_CHAR, u'\r', 1);
    EXPECT_EQ(standin::WindowText(edit), u"ad") << "control characters type nothing";
    // An empty selection at 0 makes Delete remove the 'a' after the caret.
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(standin::WindowText(edit), u"d");
    // Traced: with a limit of 2 and everything selected, 'x' replaces "d", 'y' is appended, and
    // 'z' is refused. The caret ends at 2.
    SendMessageW(edit, EM_LIMITTEXT, 2, 0);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const char16_t c : std::u16string(u"xyz")) SendMessageW(edit, WM_CHAR, c, 1);
    EXPECT_EQ(standin::WindowText(edit), u"xy") << "the limit holds";
    // Seeding with 9 shows that EM_GETSEL writes both values.
    DWORD start = 9, end = 9;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
}

TEST_F(EditControlTest, ParentHearsFocusAndChanges) {
    const HWND other = Child(parent, 5, u"Edit");
    standin::TypeText(edit, u"ab");
    standin::FocusControl(other);
    // Typing "ab" focuses the edit, then each character adds an EN_UPDATE/EN_CHANGE pair. Moving
    // the focus to `other` ends the list with EN_KILLFOCUS.
    EXPECT_EQ(CodesFromEdit(), (std::vector<WORD>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE,
                                                  EN_KILLFOCUS}));
}

TEST_F(EditControlTest, ReadOnlyAndNumberStylesFilterTyping) {
    // Styles added after creation take effect. ES_NUMBER drops the 'a', then ES_READONLY blocks
    // the '9' entirely.
    SetWindowLongPtrW(edit, GWL_STYLE, GetWindowLongPtrW(edit, GWL_STYLE) | ES_NUMBER);
    standin::TypeText(edit, u"1a2");
    EXPECT_EQ(standin::WindowText(edit), u"12");
    SetWindowLongPtrW(edit, GWL_STYLE, GetWindowLongPtrW(edit, GWL_STYLE) | ES_READONLY);
    standin::TypeText(edit, u"9");
    EXPECT_EQ(standin::WindowText(edit), u"12");
}

}  // namespace
