// Combo lists and their entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/item_funcs.h"
#include "ui/list_funcs.h"
#include "ui/toolkit_fixture.h"

namespace {

// Opens the toolkit dialog and uses its control 6, a combo box, as the list in every test.
class ListFuncsTest : public ui_test::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        dialog = OpenDialog();
        list = GetDlgItem(dialog, 6);
    }
    HWND dialog = nullptr;
    HWND list = nullptr;
};

TEST_F(ListFuncsTest, AListFillsFromTheFirstSubmenuOfAMenu) {
    // The two entries come from the first submenu of the cap menu, and the menu is released again
    // after it is read.
    ListFillFromMenu(list, ui_test::kCapMenu);
    EXPECT_EQ(standin::ComboEntries(list), (std::vector<std::u16string>{u"◗", u"►"}));
    EXPECT_EQ(StandInMenuCount(), 0u) << "the menu is released";
    // A menu without a submenu, an unknown menu id and a null list each add nothing, so the list
    // keeps its two entries.
    ListFillFromMenu(list, ui_test::kNoSubmenuMenu);
    ListFillFromMenu(list, 9999);
    ListFillFromMenu(nullptr, ui_test::kCapMenu);
    EXPECT_EQ(standin::ComboEntries(list).size(), 2u) << "nothing from a menu without a submenu or no menu";
    EXPECT_EQ(StandInMenuCount(), 0u);
}

TEST_F(ListFuncsTest, SelectionThroughEntries) {
    ListInsertTextW(list, 0, u"round");
    ListInsertTextW(list, 1, u"sharp");
    // With nothing selected, the selected entry has index -1 and counts as unselected.
    EXPECT_EQ(EntryGetIndex(ListGetSelectedEntry(list)), -1);
    EXPECT_EQ(ItemGetSelectedIndex(list), -1);
    EXPECT_FALSE(EntryIsSelected(ListGetSelectedEntry(list))) << "no selection is not a selected entry";
    EntrySelect(ListGetEntry(list, 1), true);
    EXPECT_EQ(ItemGetSelectedIndex(list), 1);
    EXPECT_TRUE(EntryIsSelected(ListGetEntry(list, 1)));
    EXPECT_FALSE(EntryIsSelected(ListGetEntry(list, 0)));
    // Passing false clears the whole selection, even though entry 0 was not the one selected.
    EntrySelect(ListGetEntry(list, 0), false);
    EXPECT_EQ(ItemGetSelectedIndex(list), -1) << "false clears the selection";
    EntrySelect(ListGetEntry(list, 0), true);
    ListDeselectAll(list);
    EXPECT_EQ(ItemGetSelectedIndex(list), -1);
    // Both calls give back the same pointer, a single shared reference whose contents the latest
    // call sets.
    EXPECT_EQ(ListGetEntry(list, 0), ListGetSelectedEntry(list)) << "one shared reference";
    ListClear(list);
    EXPECT_TRUE(standin::ComboEntries(list).empty());
}

TEST_F(ListFuncsTest, NullListsAndEntriesAnswerNone) {
    // Null lists and entries answer nullptr, -1, false or 0 instead of touching a control.
    EXPECT_EQ(ListGetEntry(nullptr, 0), nullptr);
    EXPECT_EQ(ListGetSelectedEntry(nullptr), nullptr);
    EXPECT_EQ(ListInsertTextA(nullptr, 0, "x"), nullptr);
    EXPECT_EQ(EntryGetIndex(nullptr), -1);
    EXPECT_EQ(EntryGetData(nullptr), -1);
    EXPECT_FALSE(EntryIsSelected(nullptr));
    EXPECT_EQ(EntryGetTextLength(nullptr), 0);
    // An entry whose list is null answers -1 for its index, reads back an empty text, and can be
    // selected without any effect.
    const EntryRef noList{nullptr, 3};
    EXPECT_EQ(EntryGetIndex(&noList), -1);
    char text[8] = "x";
    EntryGetTextA(&noList, text, 8);
    EXPECT_STREQ(text, "");
    EntrySelect(&noList, true);
    ListDeselectAll(nullptr);
    ListClear(nullptr);
}

// Data is read only for an index that lies within the list; index 1 in a one-entry list, and -1,
// both answer -1.
TEST_F(ListFuncsTest, DataOnlyForEntriesInTheList) {
    ListInsertTextW(list, 0, u"a");
    SendMessageW(list, CB_SETITEMDATA, 0, 42);
    EXPECT_EQ(EntryGetData(ListGetEntry(list, 0)), 42);
    EXPECT_EQ(EntryGetData(ListGetEntry(list, 1)), -1);
    EXPECT_EQ(EntryGetData(ListGetEntry(list, -1)), -1);
}

TEST_F(ListFuncsTest, TextsInTheSystemCodePage) {
    // The narrow text is converted from the system code page, and its length counts the seven
    // characters, not bytes.
    ListInsertTextA(list, 0, "线条 均匀分布");
    EXPECT_EQ(standin::ComboEntries(list)[0], u"线条 均匀分布");
    EXPECT_EQ(EntryGetTextLength(ListGetEntry(list, 0)), 7);
    char text[64];
    EntryGetTextA(ListGetEntry(list, 0), text, 64);
    EXPECT_STREQ(text, "线条 均匀分布");
    // Worked case: with 8 bytes, "线条 " takes 3 + 3 + 1 = 7 bytes plus the terminator; the next
    // character needs three more bytes, so it is left out whole.
    EntryGetTextA(ListGetEntry(list, 0), text, 8);
    EXPECT_STREQ(text, "线条 ") << "whole characters that fit, terminated";

    // Longer texts are cut to what an entry holds.
    const std::string longText(40, 'x');
    // An entry holds 31 units, so 40 narrow characters are cut to 31.
    ListInsertTextA(list, 1, longText.c_str());
    EXPECT_EQ(standin::ComboEntries(list)[1], std::u16string(31, u'x'));
    // Thirty units plus a two-unit surrogate pair would make 32, so the whole pair is dropped and
    // 30 units remain.
    ListInsertTextA(list, 2, (std::string(30, 'y') + "😀").c_str());
    EXPECT_EQ(standin::ComboEntries(list)[2], std::u16string(30, u'y')) << "a surrogate pair is not split";
    ListInsertTextW(list, 3, std::u16string(40, u'z').c_str());
    EntryGetTextA(ListGetEntry(list, 3), text, 64);
    EXPECT_EQ(std::strlen(text), 31u) << "read through 32 units";
    // The answered entry carries the requested index 7, although the list holds only four entries.
    EXPECT_EQ(EntryGetIndex(ListInsertTextA(list, 7, "far")), 7) << "answers the index asked for";
}

}  // namespace
