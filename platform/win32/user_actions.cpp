// The queued blocks of actions, the modal frames that play them, the reports
// and the log of modal dialogs, and PerformAction, which turns an action into
// gestures on the controls of a dialog.
#include "win32/user_actions.h"

#include <deque>
#include <memory>

#include "win32/action_queue.h"
#include "win32/gdi_objects.h"
#include "win32/menus.h"
#include "win32/standin.h"
#include "win32/message_queue.h"
#include "win32/system_state.h"
#include "win32/window_store.h"

namespace win32 {

// One modal dialog's loop: the block of actions it took, the cursor into that block, whether a
// block was queued at all, and the run record that EndModalFrame copies into the log.
struct ModalFrame {
    HWND dialog = nullptr;
    std::vector<standin::UserAction> actions;
    // Index of the next action to play. At the end, actions.size() - next is the count left over.
    size_t next = 0;
    // Lets NoteRanDry tell "the actions ran out" (a block was taken) from "no actions were queued"
    // (the queue was empty when the loop began).
    bool hadBlock = false;
    standin::DialogRun run;
};

namespace {

// Blocks are first-in first-out and taken one per dialog in the order the dialogs open. Frames are
// a stack with the innermost dialog last. Runs hold finished dialogs. Reports accumulate until
// TakeReports moves them out.
struct ActionLog {
    std::deque<std::vector<standin::UserAction>> blocks;
    std::vector<std::unique_ptr<ModalFrame>> frames;
    std::vector<standin::DialogRun> runs;
    std::vector<std::string> reports;
};

ActionLog& Log() {
    // Allocated on first use and never freed, so the log is never destroyed.
    static auto* log = new ActionLog;
    return *log;
}

std::string Narrow(std::u16string_view text) {
    return ToCodePage(text);
}

// For example "dialog " + template + " \"" + caption + "\"", with both names narrowed by
// ToCodePage.
std::string DialogName(const ModalFrame& frame) {
    return "dialog " + Narrow(frame.run.templateName) + " \"" + Narrow(frame.run.caption) + "\"";
}

}  // namespace

// The front block is taken when the loop starts, so a dialog opened by one of this block's actions
// takes the block after it. With an empty queue the frame has no actions and hadBlock stays false.
// The returned pointer is owned by log.frames and lives until EndModalFrame or Reset.
ModalFrame* BeginModalFrame(HWND dialog, std::u16string templateName) {
    ActionLog& log = Log();
    auto frame = std::make_unique<ModalFrame>();
    frame->dialog = dialog;
    frame->run.templateName = std::move(templateName);
    // An unknown handle leaves caption and placement at their defaults.
    if (const Window* window = FindWindowRecord(dialog)) {
        frame->run.caption = window->text;
        frame->run.placement = ScreenRectOf(*window);
    }
    if (!log.blocks.empty()) {
        frame->actions = std::move(log.blocks.front());
        frame->hadBlock = true;
        log.blocks.pop_front();
    }
    log.frames.push_back(std::move(frame));
    return log.frames.back().get();
}

// Plays one action and answers true, or answers false for a null frame or a spent block without
// acting.
bool RunNextAction(ModalFrame* frame) {
    if (!frame || frame->next >= frame->actions.size()) return false;
    // The cursor advances before the action runs, so an action that ends this dialog counts as
    // used and is not reported as left over.
    const standin::UserAction action = frame->actions[frame->next++];
    standin::PerformAction(frame->dialog, action);
    return true;
}

// Only records ranDry and leaves the report. The "answered with Cancel" wording describes how the
// dialog is ended; this function does not end it.
void NoteRanDry(ModalFrame* frame) {
    if (!frame) return;
    frame->run.ranDry = true;
    Report(DialogName(*frame) + (frame->hadBlock ? ": the actions ran out" : ": no actions were queued") +
           "; answered with Cancel");
}

// The frame must be non-null, since it is dereferenced at once. Example: a block of 5 with next at
// 3 gives actionsLeft 2, and the report quotes actions[3].
void EndModalFrame(ModalFrame* frame, INT_PTR result) {
    ActionLog& log = Log();
    frame->run.result = result;
    frame->run.actionsLeft = frame->actions.size() - frame->next;
    if (frame->run.actionsLeft) {
        Report(DialogName(*frame) + ": ended with " + std::to_string(frame->run.actionsLeft) +
               " action(s) left over, from \"" + standin::FormatUserAction(frame->actions[frame->next]) + "\"");
    }
    // The run is copied out before the erase, because erasing the unique_ptr destroys the frame
    // and leaves `frame` dangling.
    log.runs.push_back(frame->run);
    // The frame is found by identity rather than popped from the back, so it is removed even when
    // it is not the innermost.
    for (auto it = log.frames.begin(); it != log.frames.end(); ++it) {
        if (it->get() == frame) {
            log.frames.erase(it);
            break;
        }
    }
}

// The innermost dialog is the frame pushed last.
HWND InnermostModalDialog() {
    const auto& frames = Log().frames;
    return frames.empty() ? nullptr : frames.back()->dialog;
}

// Removes one posted message and answers false when none is waiting. Messages for the innermost
// modal dialog or any window inside it go through IsDialogMessageW, which gives them dialog
// keyboard handling. All other messages are translated and dispatched.
bool PumpOnePostedMessage() {
    MSG message{};
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    const HWND modal = InnermostModalDialog();
    if (modal && IsSelfOrDescendant(modal, message.hwnd)) {
        IsDialogMessageW(modal, &message);
    } else {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

// Loops until the queue is empty, which includes messages posted while earlier ones were
// dispatched.
void PumpPostedMessages() {
    while (PumpOnePostedMessage()) {
    }
}

// Reports keep their order.
void Report(std::string text) {
    Log().reports.push_back(std::move(text));
}

}  // namespace win32

namespace standin {

namespace {

// A missing id leaves a report naming the id and the formatted action, then yields null. Every
// caller treats null as failure.
HWND ControlOf(HWND dialog, int id, const UserAction& action) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) {
        win32::Report("no control " + std::to_string(id) + " for \"" + FormatUserAction(action) + "\"");
    }
    return control;
}

// The control an action names, or the focus (or the dialog) for control 0.
HWND TargetOf(HWND dialog, const UserAction& action) {
    // A nonzero id that is missing yields null; it never falls back to the focus.
    if (action.control) return ControlOf(dialog, action.control, action);
    const HWND focus = GetFocus();
    return focus ? focus : dialog;
}

}  // namespace

// Each factory sets kind and only the fields that kind reads. The rest keep the defaults in
// UserAction, such as index -1 and count 1.
UserAction UserAction::Type(int control, std::u16string text) {
    UserAction action;
    action.kind = ActionKind::kType;
    action.control = control;
    action.text = std::move(text);
    return action;
}

UserAction UserAction::Focus(int control) {
    UserAction action;
    action.kind = ActionKind::kFocus;
    action.control = control;
    return action;
}

UserAction UserAction::Tab(bool backwards) {
    UserAction action;
    action.kind = ActionKind::kTab;
    action.shift = backwards;
    return action;
}

UserAction UserAction::Click(int control) {
    UserAction action;
    action.kind = ActionKind::kClick;
    action.control = control;
    return action;
}

UserAction UserAction::Enter() {
    UserAction action;
    action.kind = ActionKind::kEnter;
    return action;
}

UserAction UserAction::Escape() {
    UserAction action;
    action.kind = ActionKind::kEscape;
    return action;
}

UserAction UserAction::Key(int control, int key, int count) {
    UserAction action;
    action.kind = ActionKind::kKey;
    action.control = control;
    action.key = key;
    action.count = count;
    return action;
}

UserAction UserAction::Wheel(int control, int delta, bool shift) {
    UserAction action;
    action.kind = ActionKind::kWheel;
    action.control = control;
    action.value = delta;
    action.shift = shift;
    return action;
}

UserAction UserAction::Pick(int control, int index) {
    UserAction action;
    action.kind = ActionKind::kPick;
    action.control = control;
    action.index = index;
    return action;
}

// Shares kPick with Pick. byText makes PerformAction match entries by text instead of index.
UserAction UserAction::PickText(int control, std::u16string text) {
    UserAction action;
    action.kind = ActionKind::kPick;
    action.control = control;
    action.text = std::move(text);
    action.byText = true;
    return action;
}

UserAction UserAction::DoubleClick(int control, int row, int column) {
    UserAction action;
    action.kind = ActionKind::kDoubleClick;
    action.control = control;
    action.index = row;
    action.column = column;
    return action;
}

UserAction UserAction::SelectRow(int control, int row) {
    UserAction action;
    action.kind = ActionKind::kSelectRow;
    action.control = control;
    action.index = row;
    return action;
}

UserAction UserAction::Hover(int control) {
    UserAction action;
    action.kind = ActionKind::kHover;
    action.control = control;
    return action;
}

UserAction UserAction::CapsLock(bool on) {
    UserAction action;
    action.kind = ActionKind::kCapsLock;
    // Stored as 1 or 0. PerformAction treats any nonzero value as on.
    action.value = on ? 1 : 0;
    return action;
}

UserAction UserAction::Metric(int metric, int value) {
    UserAction action;
    action.kind = ActionKind::kMetric;
    action.metric = metric;
    action.value = value;
    return action;
}

UserAction UserAction::Scale(int percent) {
    UserAction action;
    action.kind = ActionKind::kScale;
    action.value = percent;
    return action;
}

UserAction UserAction::Clock(uint64_t milliseconds) {
    UserAction action;
    action.kind = ActionKind::kClock;
    action.time = milliseconds;
    return action;
}

UserAction UserAction::Observe(std::function<void(HWND dialog)> callback) {
    UserAction action;
    action.kind = ActionKind::kObserve;
    action.observe = std::move(callback);
    return action;
}

UserAction UserAction::Read(int control) {
    UserAction action;
    action.kind = ActionKind::kRead;
    action.control = control;
    return action;
}

void QueueDialogActions(std::vector<UserAction> block) {
    win32::Log().blocks.push_back(std::move(block));
}

size_t QueuedDialogCount() {
    return win32::Log().blocks.size();
}

void ClearDialogActions() {
    win32::Log().blocks.clear();
}

HWND CurrentModalDialog() {
    return win32::InnermostModalDialog();
}

namespace {

// Plain function pointers. Null means the hook is skipped.
AfterUserActionHook gAfterUserAction = nullptr;
BeforeUserActionHook gBeforeUserAction = nullptr;
// Nesting depth of PerformAction calls in progress. A nested call happens when an action opens a
// modal dialog that plays its own block.
int gActionDepth = 0;

// Runs the hooks when the outermost action begins and ends, whichever way it
// ends: actions played in a modal dialog that an action opened are part of
// that action.
struct HookedUserAction {
    HookedUserAction() {
        // Only the transition from depth 0 to 1 calls the before-hook.
        if (gActionDepth++ == 0 && gBeforeUserAction) gBeforeUserAction();
    }
    ~HookedUserAction() {
        // Only the transition back to 0 calls the after-hook. Because this runs in a destructor,
        // it also fires on early returns.
        if (--gActionDepth == 0 && gAfterUserAction) gAfterUserAction();
    }
};

}  // namespace

void SetAfterUserActionHook(AfterUserActionHook hook) { gAfterUserAction = hook; }

void SetBeforeUserActionHook(BeforeUserActionHook hook) { gBeforeUserAction = hook; }

bool PerformAction(HWND dialog, const UserAction& action) {
    // Declared first, so the before-hook runs ahead of any gesture and the after-hook runs on
    // every path out, including a failed control lookup.
    const HookedUserAction hooked;
    switch (action.kind) {
        case ActionKind::kType: {
            const HWND edit = ControlOf(dialog, action.control, action);
            return edit && TypeText(edit, action.text);
        }
        case ActionKind::kFocus: {
            const HWND control = ControlOf(dialog, action.control, action);
            return control && FocusControl(control);
        }
        case ActionKind::kTab:
            return PressTab(dialog, action.shift);
        case ActionKind::kClick: {
            const HWND control = ControlOf(dialog, action.control, action);
            return control && Click(control);
        }
        case ActionKind::kEnter:
            return PressEnter(dialog);
        case ActionKind::kEscape:
            return PressEscape(dialog);
        case ActionKind::kKey: {
            const HWND target = TargetOf(dialog, action);
            return target && PressKey(target, action.key, action.count);
        }
        case ActionKind::kWheel: {
            const HWND target = TargetOf(dialog, action);
            return target && TurnWheel(target, action.value, action.shift);
        }
        case ActionKind::kPick: {
            const HWND combo = ControlOf(dialog, action.control, action);
            if (!combo) return false;
            return action.byText ? PickEntryText(combo, action.text) : PickEntry(combo, action.index);
        }
        case ActionKind::kDoubleClick: {
            const HWND list = ControlOf(dialog, action.control, action);
            return list && DoubleClickCell(list, action.index, action.column);
        }
        case ActionKind::kSelectRow: {
            const HWND list = ControlOf(dialog, action.control, action);
            return list && SelectRow(list, action.index);
        }
        case ActionKind::kHover: {
            // Unlike TargetOf, control 0 means the dialog itself, not the focus.
            const HWND target = action.control ? ControlOf(dialog, action.control, action) : dialog;
            if (!target) return false;
            Hover(target);
            return true;
        }
        case ActionKind::kCapsLock:
            SetCapsLock(action.value != 0);
            return true;
        case ActionKind::kMetric:
            StandInSetSystemMetric(action.metric, action.value);
            return true;
        case ActionKind::kScale:
            // Passes a null monitor handle to StandInSetMonitorScale.
            StandInSetMonitorScale(nullptr, action.value);
            return true;
        case ActionKind::kClock:
            StandInSetTickCount(action.time);
            return true;
        case ActionKind::kObserve:
            // An empty callback is skipped but still counts as success.
            if (action.observe) action.observe(dialog);
            return true;
        case ActionKind::kRead: {
            const HWND control = ControlOf(dialog, action.control, action);
            if (!control) return false;
            bool checked = false;
            // The suffix appears only when CheckMark says the control carries a check mark.
            // Example report: control 5 of "Options" reads "Bold" (checked).
            const std::string mark = CheckMark(control, &checked) ? (checked ? " (checked)" : " (not checked)") : "";
            win32::Report("control " + std::to_string(action.control) + " of \"" +
                          win32::ToCodePage(WindowText(dialog)) + "\" reads \"" +
                          win32::ToCodePage(WindowText(control)) + "\"" + mark);
            return true;
        }
    }
    // Reached only for a kind value outside the enumerators.
    return false;
}

std::vector<DialogRun> DialogRuns() {
    // Returns a copy, so later dialogs do not change a list already taken.
    return win32::Log().runs;
}

void ClearDialogRuns() {
    win32::Log().runs.clear();
}

std::vector<std::string> TakeReports() {
    // A moved-from vector is valid but its contents are unspecified. The clear makes sure the log
    // really starts empty again.
    std::vector<std::string> reports = std::move(win32::Log().reports);
    win32::Log().reports.clear();
    return reports;
}

// Invalidates every ModalFrame pointer still held, because the frames are cleared along with the
// blocks, runs and reports.
void Reset() {
    using namespace win32;
    // Top-level windows first: their children and owned windows go with them.
    while (!Windows().TopLevel().empty()) {
        const HWND top = Windows().TopLevel().front();
        // If DestroyWindow fails, the record is removed directly so the loop still shrinks
        // TopLevel and terminates.
        if (!DestroyWindow(top)) Windows().Remove(top);
    }
    // Removes any windows that destroying the top-level windows did not reach.
    for (HWND left : Windows().AllHandles()) Windows().Remove(left);
    // Cleared after the removals so they cannot point at destroyed handles.
    Windows().focus = nullptr;
    Windows().active = nullptr;
    ClearPostedMessages();
    ResetGdiObjects();
    ResetMenus();
    ResetSystemState();
    ActionLog& log = Log();
    log.blocks.clear();
    log.frames.clear();
    log.runs.clear();
    log.reports.clear();
}

}  // namespace standin
