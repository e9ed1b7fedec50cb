// The panel dialog as it starts and as RefreshEngravePanel fills it from the
// current layer.
#include <gtest/gtest.h>

#include <string>

#include "ui/panel_dialog_fixture.h"

namespace {

using panel_test::Packed;
using panel_test::PanelDialogTest;

// Checks what the dialog sets up on creation: the level-map list (control 4) with an exact
// extended style, a second column titled "Output", a window procedure other than the one held in
// gLevelMapListOwnProc, and the panel object stored as a property; a theme on controls 23, 11 and
// 17; a clipping region on each of the combos 6, 7 and 10; and the panel brush.
TEST_F(PanelDialogTest, TheDialogStartsWithItsColumnsThemesAndClippedCombos) {
    EXPECT_EQ(SendMessageW(Control(4), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0x21);
    char16_t title[16] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = 16;
    // Column index 1 is the second column; the call copies at most cchTextMax characters, so the
    // 16-element buffer bounds the title read back.
    ASSERT_TRUE(SendMessageW(Control(4), LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(std::u16string(title), u"Output");
    EXPECT_NE(GetWindowLongPtrW(Control(4), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(gLevelMapListOwnProc));
    EXPECT_EQ(GetPropW(Control(4), kPanelObjectProperty), object.get());
    for (const int id : {23, 11, 17}) {
        std::u16string app, list;
        // Only the application name of the theme is checked, and it must be empty.
        EXPECT_TRUE(standin::WindowTheme(Control(id), &app, &list)) << id;
        EXPECT_EQ(app, u"");
    }
    for (int i = 0; i < 3; ++i) EXPECT_NE(object->comboRegions[i], nullptr);
    for (const int id : {6, 7, 10}) {
        // Widened by 20 pixels at scale 1, the region cuts it back to its width.
        RECT window{}, region{};
        GetWindowRect(Control(id), &window);
        // The combo's window rectangle is 20 pixels wider than its region, and the region starts
        // at 0: a window 120 wide gives a region box from 0 to 100.
        ASSERT_NE(GetWindowRgnBox(Control(id), &region), 0) << id;
        EXPECT_EQ(window.right - window.left, region.right + 20) << id;
        EXPECT_EQ(region.left, 0);
    }
    EXPECT_NE(object->panelBrush, nullptr);
    // The dialog answers WM_CTLCOLORDLG with the panel brush, so its background is painted with
    // that brush.
    EXPECT_EQ(SendMessageW(object->panelDialog, WM_CTLCOLORDLG, 0, 0), reinterpret_cast<LRESULT>(object->panelBrush));
}

// Taking the document away and refreshing again leaves the whole dialog disabled.
TEST_F(PanelDialogTest, WithoutADocumentTheDialogIsDisabled) {
    Host().TakeDocument();
    RefreshEngravePanel(object.get());
    EXPECT_FALSE(IsWindowEnabled(object->panelDialog));
}

// Settings are written to layer 1 but shown only once it is current; each packed entry is split
// across two controls, e.g. the vibration pair (2.0, 0.25) shows "2" in edit 20 and "0.25" in edit
// 22.
TEST_F(PanelDialogTest, TheCurrentLayersSettingsAreShown) {
    host::Dictionary& dict = Dict(1);
    dict.Set(kDashSettingKey, Packed(int32_t{30}, 1.5f));
    dict.Set(kVibrationKey, Packed(2.0f, 0.25f));
    dict.Set(kStrokeShapeKey, static_cast<int32_t>(PackStrokeShape(1, 4, 0, 7)));
    dict.Set(kDrawingModeKey, int32_t{3});
    dict.Set(kFuseBlackWhiteKey, true);
    dict.Set(kDividerNameKey, std::string("Back"));
    MakeCurrent(1);
    RefreshEngravePanel(object.get());
    EXPECT_EQ(Text(14), u"30");
    EXPECT_EQ(Text(16), u"1.5");
    EXPECT_TRUE(Enabled(16));
    EXPECT_EQ(Text(22), u"0.25");
    EXPECT_EQ(Text(20), u"2");
    EXPECT_TRUE(Enabled(20));
    // PackStrokeShape(1, 4, 0, 7) shows 4 and 7 in edits 8 and 9 and selects entry 1 in combo 7
    // and entry 0 in combo 10.
    EXPECT_EQ(Text(8), u"4");
    EXPECT_EQ(Text(9), u"7");
    EXPECT_EQ(standin::ComboSelection(Control(7)), 1);
    EXPECT_EQ(standin::ComboSelection(Control(10)), 0);
    EXPECT_EQ(standin::ComboSelection(Control(6)), 3);
    EXPECT_EQ(SendMessageW(Control(23), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Text(24), u"Back");

    // Layer 0 holds none of these entries: the edits fall back to "0" or an empty text, edits 16
    // and 20 are disabled and the checkbox is cleared.
    MakeCurrent(0);
    RefreshEngravePanel(object.get());
    EXPECT_EQ(Text(14), u"0");
    EXPECT_EQ(Text(16), u"");
    EXPECT_FALSE(Enabled(16));
    EXPECT_EQ(Text(22), u"0");
    EXPECT_EQ(Text(20), u"");
    EXPECT_FALSE(Enabled(20));
    EXPECT_EQ(Text(24), u"");
    EXPECT_EQ(SendMessageW(Control(23), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(PanelDialogTest, TipsAnswerForTheControls) {
    // The tooltip exists once the mouse has moved over the dialog; only the first 10 characters of
    // the tip for edit 14 are compared.
    ASSERT_TRUE(standin::MoveMouse(object->panelDialog, POINT{2, 2}));
    ASSERT_NE(object->panelTooltip, nullptr);
    EXPECT_EQ(standin::Hover(Control(14)).substr(0, 10), u"Dash Level");
}

}  // namespace

namespace {

using panel_test::PanelDialogTest;

// The cell text handed to a list buffer of the given size.
std::u16string CellText(HWND dialog, HWND list, int row, int column, int size) {
    // The buffer is prefilled with 8 '#' characters so that every character the dialog does not
    // write stays visible, and the size handed on can be smaller than the buffer to show where the
    // text is cut.
    std::u16string buffer(8, u'#');
    NMLVDISPINFOW request{};
    request.hdr.hwndFrom = list;
    request.hdr.idFrom = 4;
    request.hdr.code = LVN_GETDISPINFOW;
    request.item.mask = LVIF_TEXT;
    request.item.iItem = row;
    request.item.iSubItem = column;
    request.item.pszText = buffer.data();
    request.item.cchTextMax = size;
    // The request goes to the dialog as a WM_NOTIFY from control 4, as the list would send it, so
    // the dialog's own handler fills the cell.
    SendMessageW(dialog, WM_NOTIFY, 4, reinterpret_cast<LPARAM>(&request));
    return buffer;
}

// One node {50, 12.5}: column 0 shows "50", column 1 "12.5 %", column 2 "0 %"; a size of 3 still
// fits "50" with its terminator, a size of 0 leaves the buffer untouched, and row 3 gets an empty
// text.
TEST_F(PanelDialogTest, CellTextsAreCutToTheListsBuffer) {
    Dict().Set(kLevelProfileKey, panel_test::Nodes({{50, 12.5f}}));
    RefreshEngravePanel(object.get());
    const HWND dialog = object->panelDialog;
    EXPECT_EQ(CellText(dialog, Control(4), 0, 1, 8), std::u16string(u"12.5 %\0#", 8));
    EXPECT_EQ(CellText(dialog, Control(4), 0, 0, 3), std::u16string(u"50\0#####", 8));
    EXPECT_EQ(CellText(dialog, Control(4), 0, 0, 0), u"########") << "no room: nothing is written";
    EXPECT_EQ(CellText(dialog, Control(4), 0, 2, 8), std::u16string(u"0 %\0####", 8));
    EXPECT_EQ(CellText(dialog, Control(4), 3, 0, 8), std::u16string(u"\0#######", 8)) << "a row without a node";
}

TEST_F(PanelDialogTest, TheRefreshShowsNoMoreRowsThanTheRecordHoldsNodes) {
    // Without layers the record is not read again: a damaged count is bounded
    // by the refresh itself.
    Host().SetDocument(std::make_unique<host::Document>());
    // 40 is above kMaxLevelNodes; the refresh cuts both the list's row count and the stored count
    // back to kMaxLevelNodes.
    object->panelSettings.levelNodeCount = 40;
    RefreshEngravePanel(object.get());
    EXPECT_EQ(standin::ListRowCount(Control(4)), kMaxLevelNodes);
    EXPECT_EQ(object->panelSettings.levelNodeCount, kMaxLevelNodes);
}

// A plug-in object whose panel was never created: the refresh returns without making a dialog.
TEST(PanelRefresh, WithoutAPanelDialogNothingHappens) {
    VelmarPlugin object(nullptr);
    RefreshEngravePanel(&object);
    EXPECT_EQ(object.panelDialog, nullptr);
}

}  // namespace
