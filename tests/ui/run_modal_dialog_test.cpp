// Modal dialogs run by the toolkit and answered through the stand-in's user
// actions: end codes, the OK procedure, notify procedures, the live preview,
// typed text that OK must not lose, placement, and the host's palettes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dialog_funcs.h"
#include "ui/item_funcs.h"
#include "ui/list_funcs.h"
#include "ui/toolkit_fixture.h"
#include "ui/unit_values.h"

namespace {

using standin::UserAction;

// What the dialog procedures of a run saw.
struct Seen {
    int inits = 0;
    std::vector<std::pair<int, int32_t>> okCalls;  // (control id, code)
    std::vector<std::pair<int, int32_t>> notifications;
    double value = -1;      // edit 4 in points, as the OK procedure read it
    bool dialogAlive = false;
};
Seen gSeen;

void OkProc(HWND control, int32_t code) {
    gSeen.okCalls.emplace_back(GetDlgCtrlID(control), code);
    const HWND dialog = GetParent(control);
    gSeen.dialogAlive = IsWindow(dialog);
    gSeen.value = ItemGetRealValue(GetDlgItem(dialog, 4));
}

void NotifyProc(HWND control, int32_t code) {
    gSeen.notifications.emplace_back(GetDlgCtrlID(control), code);
}

// Edit 4 in millimetres showing 1 point; OK applies.
void ValueInit(HWND dialog) {
    ++gSeen.inits;
    const HWND edit = GetDlgItem(dialog, 4);
    ItemInitReal(edit, kUnitMillimetres, 0.01f, 400.0f);
    ItemSetRealValue(edit, *static_cast<double*>(DialogGetUserData(dialog)));
    ItemSetNotifyProc(GetDlgItem(dialog, IDOK), &OkProc);
}

// The preview dialog: OK applies, 5 has no notify procedure, the combo, the
// list, 1001 and 1004 have their own.
void PreviewInit(HWND dialog) {
    ValueInit(dialog);
    ItemInitReal(GetDlgItem(dialog, 5), kUnitPoints, 0.0f, 100.0f);
    ItemSetRealValue(GetDlgItem(dialog, 5), 1.0);
    for (const int id : {6, 8, kPreviewButtonId, kAlternateOkId}) ItemSetNotifyProc(GetDlgItem(dialog, id), &NotifyProc);
    ListFillFromMenu(GetDlgItem(dialog, 6), ui_test::kCapMenu);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 40;
    SendMessageW(GetDlgItem(dialog, 8), LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

class RunModalDialogTest : public ui_test::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        gSeen = Seen{};
    }
    int32_t Run(int id, DialogInitProc init, std::vector<UserAction> actions) {
        standin::QueueDialogActions(std::move(actions));
        return RunModalDialog(nullptr, "test", id, 0, init, &interval, 0);
    }
    double interval = 1.0;  // points
};

TEST_F(RunModalDialogTest, OkEndsTheDialogThenRunsTheOkProcedure) {
    EXPECT_EQ(Run(ui_test::kValueDialog, &ValueInit, {UserAction::Click(IDOK)}), IDOK);
    ASSERT_EQ(gSeen.okCalls.size(), 1u);
    EXPECT_EQ(gSeen.okCalls[0], std::make_pair(IDOK, 0));
    EXPECT_TRUE(gSeen.dialogAlive) << "the OK procedure still reads the controls";
    EXPECT_DOUBLE_EQ(gSeen.value, 1.0);
    EXPECT_EQ(app.modalDialogsEnded, 1);
}

TEST_F(RunModalDialogTest, CancelAnswersTwoAndCallsNothing) {
    EXPECT_EQ(Run(ui_test::kPreviewDialog, &PreviewInit, {UserAction::Type(5, u"7"), UserAction::Click(IDCANCEL)}),
              IDCANCEL);
    EXPECT_EQ(gSeen.inits, 1);
    EXPECT_TRUE(gSeen.okCalls.empty());
    EXPECT_TRUE(gSeen.notifications.empty());
    EXPECT_EQ(Run(ui_test::kValueDialog, &ValueInit, {UserAction::Escape()}), IDCANCEL);
    EXPECT_TRUE(gSeen.okCalls.empty());
}

TEST_F(RunModalDialogTest, AMissingTemplateAnswersMinusOne) {
    EXPECT_EQ(Run(12345, &ValueInit, {UserAction::Click(IDOK)}), -1);
    EXPECT_EQ(gSeen.inits, 0);
    EXPECT_EQ(app.modalDialogsEnded, 1) << "the host still hears that the dialog is over";
    standin::ClearDialogActions();
}

TEST_F(RunModalDialogTest, TenPointsInAMillimetreControlOfARunningDialog) {
    interval = 10.0;
    double stored = 0;
    std::u16string shown;
    EXPECT_EQ(Run(ui_test::kValueDialog, &ValueInit,
                  {UserAction::Observe([&](HWND dialog) {
                       stored = ControlRecordOf(GetDlgItem(dialog, 4))->value;
                       shown = standin::WindowText(GetDlgItem(dialog, 4));
                   }),
                   UserAction::Click(IDOK)}),
              IDOK);
    EXPECT_EQ(stored, 3.5277777777777777);
    EXPECT_EQ(shown, u"3.5278 mm");
    EXPECT_EQ(gSeen.value, 10.0);
}

// The user types a value and confirms it: by clicking OK (the edit loses the
// focus first) or by pressing Enter (it keeps the focus). Both must apply it.
TEST_F(RunModalDialogTest, TypedTextReachesTheOkProcedureWhicheverWayOkIsChosen) {
    const UserAction confirms[] = {UserAction::Click(IDOK), UserAction::Enter()};
    for (const UserAction& confirm : confirms) {
        gSeen = Seen{};
        EXPECT_EQ(Run(ui_test::kValueDialog, &ValueInit, {UserAction::Type(4, u"3"), confirm}), IDOK);
        EXPECT_NEAR(gSeen.value, 8.503937, 1e-6) << standin::FormatUserAction(confirm);
        EXPECT_EQ(gSeen.okCalls.size(), 1u);
    }
}

TEST_F(RunModalDialogTest, EnterWithoutTypingKeepsTheExactValue) {
    interval = 1.0;  // shown as 0.3528 mm, which is not exactly 1 point
    EXPECT_EQ(Run(ui_test::kValueDialog, &ValueInit, {UserAction::Focus(4), UserAction::Enter()}), IDOK);
    EXPECT_EQ(gSeen.value, 1.0);
}

TEST_F(RunModalDialogTest, WithThePreviewBoxCheckedLeavingAChangedEditPreviews) {
    EXPECT_EQ(Run(ui_test::kPreviewDialog, &PreviewInit,
                  {UserAction::Click(kPreviewCheckBoxId), UserAction::Type(5, u"7"), UserAction::Focus(4),
                   UserAction::Click(IDCANCEL)}),
              IDCANCEL);
    // The check box itself previews once, then leaving 5 after a change previews
    // again; leaving 4, whose text still reads as its value, does not.
    ASSERT_EQ(gSeen.okCalls.size(), 2u);
    EXPECT_EQ(gSeen.okCalls[0], std::make_pair(kPreviewCheckBoxId, 0));
    EXPECT_EQ(gSeen.okCalls[1], std::make_pair(5, 0));
}

TEST_F(RunModalDialogTest, LeavingAnUnchangedEditOrOneWithItsOwnProcedureDoesNotPreview) {
    EXPECT_EQ(Run(ui_test::kPreviewDialog, &PreviewInit,
                  {UserAction::Click(kPreviewCheckBoxId), UserAction::Observe([](HWND) { gSeen.okCalls.clear(); }),
                   UserAction::Type(5, u"1"), UserAction::Focus(4), UserAction::Pick(6, 1),
                   UserAction::Click(IDCANCEL)}),
              IDCANCEL);
    EXPECT_TRUE(gSeen.okCalls.empty()) << "5 kept its value; the combo has a procedure of its own";
    ASSERT_EQ(gSeen.notifications.size(), 1u);
    EXPECT_EQ(gSeen.notifications[0], std::make_pair(6, static_cast<int32_t>(CBN_SELCHANGE)));
}

TEST_F(RunModalDialogTest, WithoutThePreviewBoxNothingPreviews) {
    EXPECT_EQ(Run(ui_test::kPreviewDialog, &PreviewInit,
                  {UserAction::Type(5, u"7"), UserAction::Focus(4), UserAction::Click(IDCANCEL)}),
              IDCANCEL);
    EXPECT_TRUE(gSeen.okCalls.empty());
}

TEST_F(RunModalDialogTest, OtherButtonsAndTheListReachTheirProcedures) {
    EXPECT_EQ(Run(ui_test::kPreviewDialog, &PreviewInit,
                  {UserAction::Click(kPreviewButtonId), UserAction::DoubleClick(8, -1), UserAction::Click(kAlternateOkId)}),
              kAlternateOkId);
    const std::vector<std::pair<int, int32_t>> expected{
        {kPreviewButtonId, 0}, {8, -2}, {kAlternateOkId, 0}};
    EXPECT_EQ(gSeen.notifications, expected) << "1001 keeps the dialog open; a list click is code -2";
}

TEST_F(RunModalDialogTest, TheHostPalettesAreDisabledWhileADialogRuns) {
    const HWND dock = StandInHostDockWindow();
    const HWND tab = StandInHostTabWindow();
    bool dockEnabled = true;
    bool tabEnabled = true;
    Run(ui_test::kValueDialog, &ValueInit,
        {UserAction::Observe([&](HWND) {
             dockEnabled = IsWindowEnabled(dock);
             tabEnabled = IsWindowEnabled(tab);
         }),
         UserAction::Click(IDOK)});
    EXPECT_FALSE(dockEnabled);
    EXPECT_FALSE(tabEnabled);
    EXPECT_TRUE(IsWindowEnabled(dock));
    EXPECT_TRUE(IsWindowEnabled(tab));
    EXPECT_TRUE(IsWindowEnabled(StandInHostMainWindow())) << "the owner is enabled again";
}

TEST_F(RunModalDialogTest, PicturesAreDeletedWithTheDialog) {
    const size_t before = StandInGdiObjectCount();
    size_t during = 0;
    Run(ui_test::kPreviewDialog,
        [](HWND dialog) { ItemSetPicture(GetDlgItem(dialog, 9), ui_test::kBitmap); },
        {UserAction::Observe([&](HWND) { during = StandInGdiObjectCount(); }), UserAction::Click(IDCANCEL)});
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(StandInGdiObjectCount(), before);
}

TEST_F(RunModalDialogTest, TheDocumentRulerGivesTheDialogsUnit) {
    const int16_t cases[][2] = {{0, kUnitNumber}, {1, kUnitInches}, {2, kUnitCentimetres}, {3, kUnitPoints},
                                {4, kUnitMillimetres}, {7, kUnitMillimetres}};
    for (const auto& c : cases) {
        app.CurrentDocument()->rulerUnits = c[0];
        EXPECT_EQ(DialogGetDocumentUnits(nullptr), c[1]) << c[0];
    }
    app.SetDocument(nullptr);
    EXPECT_EQ(DialogGetDocumentUnits(nullptr), kUnitPoints) << "without a document: points";
}

// Placement over the parent's client area (the host's main window, which owns
// the toolkit's dialogs): centred across less the caption button width, a third
// of the free height above, kept on the screen.
TEST_F(RunModalDialogTest, DialogsArePlacedOverTheirParent) {
    struct Case {
        int id;
        RECT parent;
        int screenHeight;
        LONG x, y;
    };
    // The dialogs are 187 x 60 units: 281 x 98 pixels. SM_CXSIZE is 36; without
    // a system menu the shift is 36 - 12.
    const Case cases[] = {
        {ui_test::kValueDialog, {0, 0, 1000, 800}, 1080, 323, 234},
        {ui_test::kPlainDialog, {0, 0, 1000, 800}, 1080, 335, 234},
        {ui_test::kValueDialog, {100, 100, 1100, 150}, 1080, 423, 100},   // taller than the parent
        {ui_test::kValueDialog, {100, 1050, 1100, 1060}, 1080, 423, 982},  // would reach below the screen
        {ui_test::kValueDialog, {100, 10, 1100, 20}, 60, 423, 0},         // never above the screen's top
        {ui_test::kValueDialog, {1800, 0, 2800, 800}, 1080, 1639, 234},   // kept on the screen across
    };
    for (const Case& c : cases) {
        StandInSetSystemMetric(SM_CYSCREEN, c.screenHeight);
        const HWND main = StandInHostMainWindow();
        MoveWindow(main, c.parent.left, c.parent.top, c.parent.right - c.parent.left, c.parent.bottom - c.parent.top,
                   FALSE);
        standin::ClearDialogRuns();
        Run(c.id, &ValueInit, {UserAction::Click(IDCANCEL)});
        ASSERT_EQ(standin::DialogRuns().size(), 1u);
        const RECT placed = standin::DialogRuns()[0].placement;
        EXPECT_EQ(placed.left, c.x) << c.parent.left << "," << c.parent.top;
        EXPECT_EQ(placed.top, c.y) << c.parent.left << "," << c.parent.top;
        EXPECT_EQ(placed.right - placed.left, 281);
        EXPECT_EQ(placed.bottom - placed.top, 98);
    }
}

}  // namespace
