// The extended combo box and its inner combo box: entries, selection, item
// heights, and the notifications of a pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/standin_fixture.h"

namespace {

using win32_test::ReceivedMessages;
using win32_test::ReceivedOf;

// SetUp creates a 60 x 140 drop-down-list ComboBoxEx32 with id 6 under a top-level parent, then
// asks it for its inner combo box. If the outer control is missing, the ASSERT ends SetUp and the
// test body is skipped.
class ComboBoxTest : public win32_test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        parent = TopLevel();
        combo = CreateWindowExW(0, u"ComboBoxEx32", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 5, 5, 60, 140,
                                parent, reinterpret_cast<HMENU>(6), nullptr, nullptr);
        ASSERT_NE(combo, nullptr);
        inner = reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    }
    // `at` of -1 appends. With the default mask only the text is read, so `data` counts only when
    // CBEIF_LPARAM is in `mask`. The answer is the new index, or -1 on failure.
    LRESULT Insert(INT_PTR at, const char16_t* text, LPARAM data = 0, UINT mask = CBEIF_TEXT) {
        COMBOBOXEXITEMW item{};
        item.mask = mask;
        item.iItem = at;
        // The cast is needed only because the struct field is not const.
        item.pszText = const_cast<char16_t*>(text);
        item.lParam = data;
        return SendMessageW(combo, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    HWND parent = nullptr;
    HWND combo = nullptr;
    HWND inner = nullptr;
};

// The inner combo box is a child of the outer one and carries the same id 6. GetDlgItem on the
// parent still finds the outer control.
TEST_F(ComboBoxTest, TheInnerComboBoxCarriesTheOuterId) {
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(GetParent(inner), combo);
    EXPECT_EQ(GetDlgCtrlID(inner), 6);
    EXPECT_EQ(GetDlgItem(parent, 6), combo);
}

TEST_F(ComboBoxTest, EntriesGoInAtTheirIndex) {
    // Traced: "Normal" goes in at 0. "Covered" is appended at 1 with data 7. "Cover" at 1 pushes
    // "Covered" to 2. Index 9 lies past the count of 3, so that insert answers -1.
    EXPECT_EQ(Insert(0, u"Normal"), 0);
    EXPECT_EQ(Insert(-1, u"Covered", 7, CBEIF_TEXT | CBEIF_LPARAM), 1);
    EXPECT_EQ(Insert(1, u"Cover"), 1);
    EXPECT_EQ(Insert(9, u"far"), -1) << "past the end";
    EXPECT_EQ(standin::ComboEntries(combo), (std::vector<std::u16string>{u"Normal", u"Cover", u"Covered"}));
    // The item data moved with "Covered" to index 2. Index 3 is past the end and answers CB_ERR.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 2, 0), 7);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 3, 0), CB_ERR);

    // Four units hold three characters plus the terminator, so "Covered" comes back as "Cov".
    // CB_GETLBTEXTLEN below still reports the full 7.
    char16_t text[4] = {};
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT;
    item.iItem = 2;
    item.pszText = text;
    item.cchTextMax = 4;
    EXPECT_TRUE(SendMessageW(combo, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::u16string(text), u"Cov") << "cut to the buffer";
    // Only three entries exist, so index 5 fails.
    item.iItem = 5;
    EXPECT_FALSE(SendMessageW(combo, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 2, 0), 7);
}

TEST_F(ComboBoxTest, APickNotifiesTheParentWithTheOuterControl) {
    Insert(-1, u"◗");
    Insert(-1, u"►");
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    EXPECT_TRUE(ReceivedOf(WM_COMMAND).empty()) << "setting the selection notifies nobody";
    // Unlike CB_SETCURSEL, a picked entry notifies. The WM_COMMAND carries the outer id 6 and the
    // outer window as lParam, not the inner combo box.
    ASSERT_TRUE(standin::PickEntryText(combo, u"►"));
    EXPECT_EQ(standin::ComboSelection(combo), 1);
    const auto commands = ReceivedOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 6);
    EXPECT_EQ(HIWORD(commands[0].wParam), CBN_SELCHANGE);
    EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), combo);
    EXPECT_EQ(GetFocus(), inner) << "the mouse went down on it";
    EXPECT_EQ(standin::WindowText(combo), u"►");

    EXPECT_FALSE(standin::PickEntry(combo, 2));
    EXPECT_EQ(standin::ComboSelection(combo), 1);
    EXPECT_EQ(standin::TakeReports().size(), 1u);
}

TEST_F(ComboBoxTest, ResetEmptiesAndDeselects) {
    Insert(-1, u"a");
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    // After a reset, the count is 0 and nothing is selected. Selecting index 0 of an empty list
    // then answers CB_ERR.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboBoxTest, TheWindowIsAsTallAsItsSelectionField) {
    RECT rect{};
    GetWindowRect(combo, &rect);
    const LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    // The window height is the selection field's height (item -1) plus 6.
    EXPECT_EQ(rect.bottom - rect.top, field + 6) << "not the 140 pixels of the open list";
    // The window then grows to 20 + 6 = 26. Setting list item 0 to 18 changes neither the height
    // nor the width of 60.
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20), 0);
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, 18);
    GetWindowRect(combo, &rect);
    EXPECT_EQ(rect.bottom - rect.top, 26);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 18);
    EXPECT_EQ(rect.right - rect.left, 60);
}

TEST_F(ComboBoxTest, ArrowKeysMoveTheSelectionOfAClosedList) {
    Insert(-1, u"a");
    Insert(-1, u"b");
    standin::FocusControl(combo);
    ReceivedMessages().clear();
    // The selection stops at the last entry, index 1. The extra presses there add no WM_COMMAND,
    // so two changes give two notifications.
    standin::PressKey(nullptr, VK_DOWN);
    standin::PressKey(nullptr, VK_DOWN, 3);
    EXPECT_EQ(standin::ComboSelection(combo), 1);
    EXPECT_EQ(ReceivedOf(WM_COMMAND).size(), 2u) << "a notification per change";
}

}  // namespace
