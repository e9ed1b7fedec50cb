// The list view: columns, callback rows, geometry and hit tests, selection, and
// the notifications of clicks, double clicks and keys, through subclass chains.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "win32/standin_fixture.h"

namespace {

using win32_test::ReceivedMessages;
using win32_test::ReceivedOf;

// The clicks and double clicks the list's parent heard: code and item.
std::vector<std::pair<UINT, int>> gActivations;

// Answers cell text requests as "row,column"; notes clicks.
LRESULT ListOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == NM_CLICK || header->code == NM_DBLCLK) {
            // Both click codes carry an NMITEMACTIVATE, whose iItem is -1 when the click hit no
            // row.
            gActivations.emplace_back(header->code, reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem);
        }
        if (header->code == LVN_GETDISPINFOW) {
            auto* request = reinterpret_cast<NMLVDISPINFOW*>(lParam);
            const std::string text = std::to_string(request->item.iItem) + "," + std::to_string(request->item.iSubItem);
            // Each character is followed by a terminator, and writing stops while one slot is
            // still left for it. With cchTextMax 3 and text "2,1", it writes "2", then ",", then
            // stops at i = 2, giving "2,". With cchTextMax of 1 or less, nothing is written.
            for (size_t i = 0; i < text.size() && static_cast<int>(i) + 1 < request->item.cchTextMax; ++i) {
                request->item.pszText[i] = static_cast<char16_t>(text[i]);
                request->item.pszText[i + 1] = 0;
            }
        }
    }
    // Every message, including the notifications handled above, falls through to RecorderProc, so
    // the fixture's record of received messages stays complete.
    return win32_test::RecorderProc(window, message, wParam, lParam);
}

// The left-button and key-down messages the subclass saw, in order.
std::vector<UINT> gListMessages;
// The list's procedure before subclassing; the subclass forwards to it so the list keeps working.
WNDPROC gListOwnProc = nullptr;

LRESULT ListSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_LBUTTONDOWN through WM_LBUTTONDBLCLK covers button down, button up and double click.
    if (message >= WM_LBUTTONDOWN && message <= WM_LBUTTONDBLCLK) gListMessages.push_back(message);
    if (message == WM_KEYDOWN) gListMessages.push_back(message);
    return CallWindowProcW(gListOwnProc, window, message, wParam, lParam);
}

class ListViewTest : public win32_test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        WNDCLASSW owner{};
        owner.lpfnWndProc = &ListOwnerProc;
        owner.lpszClassName = u"ListOwner";
        RegisterClassW(&owner);
        // A visible popup that holds the list and answers its notifications through ListOwnerProc.
        parent = CreateWindowExW(0, u"ListOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        // List id 4, placed at (10, 10) and 120 by 120, in report mode with single selection.
        list = CreateWindowExW(0, u"SysListView32", u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 10, 10,
                               120, 120, parent, reinterpret_cast<HMENU>(4), nullptr, nullptr);
        // Two columns 50 wide span x 0 to 100 in list coordinates. LVM_INSERTCOLUMNW answers the
        // new column's index.
        for (int i = 0; i < 2; ++i) {
            LVCOLUMNW column{};
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
            column.cx = 50;
            column.pszText = const_cast<char16_t*>(i ? u"Output" : u"Input");
            column.iSubItem = i;
            EXPECT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)), i);
        }
        for (int row = 0; row < 3; ++row) {
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_STATE;
            item.iItem = row;
            // With callback text the list keeps no strings and asks the parent through
            // LVN_GETDISPINFOW each time a cell is read.
            item.pszText = LPSTR_TEXTCALLBACKW;
            EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), row);
        }
        // Cleared so each test sees only the messages it caused, not those from setup.
        ReceivedMessages().clear();
    }
    HWND parent = nullptr;
    HWND list = nullptr;
};

TEST_F(ListViewTest, CallbackCellsAreAskedForEachTime) {
    // Row 1's cells come back as the parent formats them: "1,0" and "1,1".
    EXPECT_EQ(standin::ListRow(list, 1), (std::vector<std::u16string>{u"1,0", u"1,1"}));
    EXPECT_EQ(standin::ListRowCount(list), 3);
    char16_t small[3] = {};
    LVITEMW item{};
    item.iSubItem = 1;
    item.pszText = small;
    item.cchTextMax = 3;
    SendMessageW(list, LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::u16string(small), u"2,") << "the list's buffer bounds the answer";
}

TEST_F(ListViewTest, HitTestsFollowTheRowsBelowTheHeader) {
    const int rowHeight = 16;  // the default line height
    struct Case {
        POINT point;
        int item;
        int subItem;
        UINT flags;
    };
    // Rows are 16 high below a header of the same height, so row n starts at y = (n + 1) * 16.
    // Thus y = 3 * 16 + 2 = 50 lands in row 2, y = 65 falls below the three rows, and x = 101 lies
    // right of the second column, which ends at 100.
    const Case cases[] = {
        {{5, 5}, -1, -1, LVHT_NOWHERE},                              // the header
        {{5, rowHeight + 1}, 0, 0, LVHT_ONITEMLABEL},                // first row, first column
        {{60, 3 * rowHeight + 2}, 2, 1, LVHT_ONITEMLABEL},           // last row, second column
        {{5, 4 * rowHeight + 1}, -1, -1, LVHT_NOWHERE | LVHT_BELOW},  // below the rows
        {{101, rowHeight + 1}, -1, -1, LVHT_NOWHERE | LVHT_TORIGHT},  // right of the columns
    };
    for (const Case& c : cases) {
        LVHITTESTINFO hit{};
        hit.pt = c.point;
        EXPECT_EQ(SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.item)
            << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit.iSubItem, c.subItem);
        EXPECT_EQ(hit.flags, c.flags);
    }
    RECT cell{};
    // For LVM_GETSUBITEMRECT the caller passes the column index in top and the rectangle kind in
    // left. Row 2, column 1 gives left 50, top 48 and bottom 64.
    cell.top = 1;
    cell.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(list, LVM_GETSUBITEMRECT, 2, reinterpret_cast<LPARAM>(&cell)));
    EXPECT_EQ(cell.left, 50);
    EXPECT_EQ(cell.top, 3 * rowHeight);
    EXPECT_EQ(cell.bottom, 4 * rowHeight);
}

TEST_F(ListViewTest, ClickingSelectsOneRowAndEmptySpaceNone) {
    ASSERT_TRUE(standin::SelectRow(list, 1));
    EXPECT_EQ(standin::SelectedRows(list), (std::vector<int>{1}));
    EXPECT_EQ(GetFocus(), list);
    standin::SelectRow(list, 2);
    EXPECT_EQ(standin::SelectedRows(list), (std::vector<int>{2})) << "single selection";
    // A click at y = 100 lands below the last row, which ends at 64, and clears the selection.
    standin::ClickAt(list, POINT{5, 100});
    EXPECT_TRUE(standin::SelectedRows(list).empty());
    // Searching from -1 for the next selected item finds none.
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
}

TEST_F(ListViewTest, ADoubleClickReachesTheSubclassAndTheParent) {
    gListMessages.clear();
    gActivations.clear();
    // SetWindowLongPtrW returns the procedure it replaces. It is kept so the subclass can forward
    // to it and so it can be put back at the end.
    gListOwnProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListSubclass)));
    ASSERT_TRUE(standin::DoubleClickCell(list, -1));
    // A double click arrives as button down, button up, the double-click message and a second
    // button up.
    EXPECT_EQ(gListMessages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    EXPECT_EQ(gActivations, (std::vector<std::pair<UINT, int>>{{NM_CLICK, -1}, {NM_DBLCLK, -1}}))
        << "below the rows: no item";

    standin::SelectRow(list, 0);
    gListMessages.clear();
    ASSERT_TRUE(standin::PressKey(list, VK_DELETE));
    EXPECT_EQ(gListMessages, (std::vector<UINT>{WM_KEYDOWN}));
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gListOwnProc));
}

TEST_F(ListViewTest, RowsAndColumnsComeAndGo) {
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 0, 0));
    // Row 5 does not exist, so deleting it fails, and only the deletion of row 0 counts.
    EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 5, 0));
    EXPECT_EQ(standin::ListRowCount(list), 2);
    // Setting the extended style returns the previous one, which is 0 at first.
    EXPECT_EQ(SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // Without a column record in lParam the insert fails with -1 and the two columns stay.
    EXPECT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, 0, 0), -1) << "no column record";
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 50);
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(standin::ListRowCount(list), 0);
}

}  // namespace
