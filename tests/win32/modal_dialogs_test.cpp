// The modal loop of DialogBoxParamW played by queued user actions: the order in
// which a click and Enter deliver their messages, blocks that run dry or are
// left over, nested dialogs, the owner's state, and dialogs that cannot load.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "win32/dialog_writer.h"
#include "win32/standin_fixture.h"

namespace {

using standin::UserAction;
using win32_test::DialogWriter;

// The dialog resource id.
constexpr int kDialog = 100;
// Passed as the init parameter, this makes WM_INITDIALOG end the dialog with 5 before the loop
// starts.
constexpr int kInitEnds = 101;
// Control id of the button that opens a nested dialog.
constexpr int kNestButton = 9;

// Everything RecordingProc saw, in order, including events from nested dialogs.
std::vector<std::string> gEvents;
HMODULE gModule = nullptr;

std::string CommandEvent(WPARAM wParam) {
    // Formats "command <id> <code>". So "command 1 0" is OK clicked, and "command 4 512" is edit
    // 4's EN_KILLFOCUS.
    return "command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam));
}

INT_PTR RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            gEvents.push_back("init");
            if (lParam == kInitEnds) EndDialog(dialog, 5);
            return TRUE;
        case WM_COMMAND:
            // Change, update and set-focus notices are left out, so the log shows only the edits'
            // kill-focus notice, in the order the tests compare.
            if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_UPDATE || HIWORD(wParam) == EN_SETFOCUS) return 0;
            gEvents.push_back(CommandEvent(wParam));
            // OK and Cancel end the dialog with their own id, IDOK 1 or IDCANCEL 2, as the result.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
            if (LOWORD(wParam) == kNestButton) {
                // Opens the same dialog modally, owned by this one, and logs its result, so a
                // nested Cancel leaves "nested 2".
                const INT_PTR inner =
                    DialogBoxParamW(gModule, MAKEINTRESOURCEW(kDialog), dialog, &RecordingProc, 0);
                gEvents.push_back("nested " + std::to_string(inner));
            }
            return TRUE;
        case WM_DESTROY:
            gEvents.push_back("destroy");
            return TRUE;
        default:
            return FALSE;
    }
}

class ModalDialogsTest : public win32_test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        DialogWriter writer;
        // The caption appears in the reports, which the ran-dry test checks.
        writer.caption = u"Sample";
        // Controls: OK, Cancel, edits 4 and 5, and the nest button 9.
        writer.OkCancel().Edit(4).Edit(5).Button(kNestButton, u"Nest");
        win32_test::ResWriter res;
        res.Opening().Record(win32_test::Ordinal(5), win32_test::Ordinal(kDialog), 0, writer.Extended());
        module = std::make_unique<win32_test::ScopedModule>(
            win32_test::ModuleWithResources(res, "modal_dialogs.so").c_str());
        gModule = module->get();
        ASSERT_NE(gModule, nullptr);
        // A visible top-level window that owns each modal dialog, so its enabled state can be
        // watched.
        owner = TopLevel(WS_OVERLAPPED | WS_VISIBLE);
        gEvents.clear();
    }
    void TearDown() override {
        StandInTest::TearDown();
        module.reset();
        gModule = nullptr;
    }
    INT_PTR Run(LPARAM init = 0) {
        return DialogBoxParamW(gModule, MAKEINTRESOURCEW(kDialog), owner, &RecordingProc, init);
    }
    // The events after "init", up to the dialog's destruction.
    std::vector<std::string> EventsAfterInit() const {
        // The first "destroy" ends the list, so in a nested run it stops at the inner dialog's
        // destruction.
        std::vector<std::string> after;
        bool started = false;
        for (const std::string& event : gEvents) {
            if (event == "destroy") break;
            if (started) after.push_back(event);
            started = started || event == "init";
        }
        return after;
    }

    std::unique_ptr<win32_test::ScopedModule> module;
    HWND owner = nullptr;
};

TEST_F(ModalDialogsTest, AMissingTemplateAnswersMinusOneAndTakesNoBlock) {
    // One block is queued so the test can check that failing calls leave it unused.
    standin::QueueDialogActions({UserAction::Click(IDOK)});
    EXPECT_EQ(DialogBoxParamW(gModule, MAKEINTRESOURCEW(999), owner, &RecordingProc, 0), -1);
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDialog), owner, &RecordingProc, 0), -1);
    // Neither failed call took the block or called the dialog procedure.
    EXPECT_EQ(standin::QueuedDialogCount(), 1u);
    EXPECT_TRUE(gEvents.empty());
}

// A click moves the focus first, so the edit reports losing it before OK.
TEST_F(ModalDialogsTest, ClickingOkAfterTypingLetsTheEditReportFirst) {
    standin::QueueDialogActions({UserAction::Type(4, u"3"), UserAction::Click(IDOK)});
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(EventsAfterInit(), (std::vector<std::string>{"command 4 512", "command 1 0"}));
}

// Enter presses the default button without moving the focus: OK comes while the
// edit still has the focus, and the edit reports losing it only as the dialog
// closes. This is the order in which a dialog that reads values committed on
// focus loss misses the typed text.
TEST_F(ModalDialogsTest, EnterAfterTypingPressesOkBeforeTheEditLosesTheFocus) {
    standin::QueueDialogActions({UserAction::Type(4, u"3"), UserAction::Enter()});
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(EventsAfterInit(), (std::vector<std::string>{"command 1 0", "command 4 512"}));
}

TEST_F(ModalDialogsTest, EscapeAnswersCancel) {
    standin::QueueDialogActions({UserAction::Escape()});
    EXPECT_EQ(Run(), IDCANCEL);
    // Escape ending the dialog leaves no report.
    EXPECT_TRUE(standin::TakeReports().empty());
}

TEST_F(ModalDialogsTest, ABlockThatRunsDryEndsWithCancelAndIsReported) {
    // This block types but never ends the dialog. Once it is used up, the loop ends with Cancel
    // and one report naming the caption.
    standin::QueueDialogActions({UserAction::Type(4, u"never confirmed")});
    EXPECT_EQ(Run(), IDCANCEL);
    const std::vector<std::string> reports = standin::TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("ran out"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("\"Sample\""), std::string::npos) << reports[0];
    ASSERT_EQ(standin::DialogRuns().size(), 1u);
    EXPECT_TRUE(standin::DialogRuns()[0].ranDry);

    // With no block queued, the run also cancels and reports once more.
    EXPECT_EQ(Run(), IDCANCEL) << "no block at all";
    ASSERT_EQ(standin::TakeReports().size(), 1u);
}

TEST_F(ModalDialogsTest, ActionsLeftWhenTheDialogEndsAreReported) {
    // Click(IDOK) ends the dialog and leaves the typing unused; the run counts it and the report
    // describes it.
    standin::QueueDialogActions({UserAction::Click(IDOK), UserAction::Type(4, u"late")});
    EXPECT_EQ(Run(), IDOK);
    ASSERT_EQ(standin::DialogRuns().size(), 1u);
    EXPECT_EQ(standin::DialogRuns()[0].actionsLeft, 1u);
    const std::vector<std::string> reports = standin::TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("type 4 \"late\""), std::string::npos) << reports[0];
}

TEST_F(ModalDialogsTest, ANestedDialogTakesTheNextBlock) {
    standin::QueueDialogActions({UserAction::Click(kNestButton), UserAction::Click(IDOK)});
    // The second block is queued behind the first. The outer dialog takes the first block, and the
    // nested dialog opened by its click takes the second.
    standin::QueueDialogActions({UserAction::Type(5, u"inner"), UserAction::Click(IDCANCEL)});
    EXPECT_EQ(Run(), IDOK);
    // Runs are listed in the order they finished.
    const std::vector<standin::DialogRun> runs = standin::DialogRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].result, IDCANCEL) << "the inner dialog ends first";
    EXPECT_EQ(runs[1].result, IDOK);
    // This searches the whole log, because the inner dialog's "destroy" comes before "nested 2"
    // and cuts EventsAfterInit short.
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "nested 2"), gEvents.end());
    EXPECT_TRUE(standin::TakeReports().empty());
}

TEST_F(ModalDialogsTest, TheOwnerIsDisabledWhileTheDialogRuns) {
    bool ownerEnabled = true;
    HWND seen = nullptr;
    // The observer runs inside the loop, while the dialog is live and the owner is disabled.
    standin::QueueDialogActions({UserAction::Observe([&](HWND dialog) {
                                     ownerEnabled = IsWindowEnabled(owner);
                                     seen = dialog;
                                     EXPECT_EQ(standin::CurrentModalDialog(), dialog);
                                     EXPECT_TRUE(IsWindowVisible(dialog));
                                 }),
                                 UserAction::Click(IDOK)});
    // The window count before the run, used to check that the dialog leaves nothing behind.
    const size_t windows = StandInWindowCount();
    EXPECT_EQ(Run(), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(seen)) << "destroyed once the loop ended";
    EXPECT_EQ(StandInWindowCount(), windows);
    EXPECT_EQ(standin::CurrentModalDialog(), nullptr);
}

TEST_F(ModalDialogsTest, ADialogEndedDuringInitNeverRunsItsLoop) {
    // EndDialog during WM_INITDIALOG sets the result to 5, and the queued block is never taken.
    standin::QueueDialogActions({UserAction::Click(IDOK)});
    EXPECT_EQ(Run(kInitEnds), 5);
    EXPECT_EQ(standin::QueuedDialogCount(), 1u) << "the block waits for the next dialog";
}

TEST_F(ModalDialogsTest, ActionsOnMissingOrDisabledControlsAreReported) {
    // Control 77 does not exist, and edit 5 is disabled before the typing. Both actions are
    // reported and skipped, while OK still ends the dialog.
    standin::QueueDialogActions({UserAction::Click(77), UserAction::Observe([](HWND dialog) {
                                     EnableWindow(GetDlgItem(dialog, 5), FALSE);
                                 }),
                                 UserAction::Type(5, u"x"), UserAction::Click(IDOK)});
    EXPECT_EQ(Run(), IDOK);
    const std::vector<std::string> reports = standin::TakeReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("no control 77"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("disabled"), std::string::npos) << reports[1];
}

TEST_F(ModalDialogsTest, EnterOnADisabledDefaultButtonDoesNothing) {
    // With the default OK disabled, Enter ends nothing, so the block runs dry and the loop cancels
    // with one report.
    standin::QueueDialogActions({UserAction::Observe([](HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), FALSE); }),
                                 UserAction::Enter()});
    EXPECT_EQ(Run(), IDCANCEL) << "the block ran dry instead";
    EXPECT_EQ(standin::TakeReports().size(), 1u);
}

TEST_F(ModalDialogsTest, TabMovesTheFocusThroughTheTabStops) {
    std::vector<int> focused;
    auto note = UserAction::Observe([&](HWND) { focused.push_back(GetDlgCtrlID(GetFocus())); });
    // Tab moves from edit 4 to edit 5, and Tab(true) moves back to 4.
    standin::QueueDialogActions({UserAction::Focus(4), note, UserAction::Tab(), note, UserAction::Tab(true), note,
                                 UserAction::Click(IDCANCEL)});
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(focused, (std::vector<int>{4, 5, 4}));
}

}  // namespace
