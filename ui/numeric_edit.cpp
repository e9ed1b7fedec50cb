/*
 * Makes edits step their values by keyboard and wheel. ItemSetStep stores the step in the
 * control's record and subclasses the edit with NumericEditProc. NumericEditProc turns key and
 * wheel messages into steps and commits any typed text. It then steps and clamps the value, shows
 * it, and notifies only at the end of a burst.
 */
#include "ui/numeric_edit.h"

#include "ui/dialog_records.h"
#include "ui/item_funcs.h"
#include "ui/toolkit_dialog_proc.h"

namespace {

// The edit procedure numeric edits forward to, saved when the first edit is
// made numeric.
WNDPROC gSavedEditProc = nullptr;

// One wheel notch is 120, so a delta of 240 gives 2 steps, or 20 with Shift. A smaller delta gives
// 0 steps and is passed on.
constexpr int kWheelStep = 120;

// How many steps a message asks for; 0 for any other message.
int StepsOf(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        // The repeat count makes one auto-repeat message step several times.
        const int repeat = LOWORD(lParam);
        switch (wParam) {
            case VK_UP:
                return repeat;
            case VK_DOWN:
                return -repeat;
            case VK_PRIOR:
                return 10 * repeat;
            case VK_NEXT:
                return -10 * repeat;
            default:
                return 0;
        }
    }
    if (message == WM_MOUSEWHEEL) {
        const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / kWheelStep;
        return (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) ? 10 * steps : steps;
    }
    return 0;
}

}  // namespace

void ItemSetStep(HWND control, double step) {
    ControlRecord* record = AttachControlRecord(control);
    if (!record) return;
    record->step = step;
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
    if (current == &NumericEditProc) return;
    // Only the first replaced procedure is saved, and every numeric edit forwards to it.
    if (!gSavedEditProc) gSavedEditProc = current;
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NumericEditProc));
}

LRESULT NumericEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const int steps = StepsOf(message, wParam, lParam);
    ControlRecord* record = ControlRecordOf(edit);
    // Messages that ask for no step, and edits without a record, go to the saved procedure.
    if (steps == 0 || !record) return CallWindowProcW(gSavedEditProc, edit, message, wParam, lParam);

    // Typed text is committed first so the step starts from it. The record is then looked up
    // again, and if none is found the message ends here.
    ItemCommitText(edit);
    record = ControlRecordOf(edit);
    if (!record) return 0;
    // Value 5 and step 0.5 with one Page Up: 10 steps give 10, which is then clamped to the
    // record's range.
    double value = record->value + steps * record->step;
    if (value < record->minimum) value = record->minimum;
    if (value > record->maximum) value = record->maximum;
    record->value = static_cast<float>(value);
    ItemShowValue(edit, *record);
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);

    // Held keys and fast wheels come in bursts: notify once, with the last.
    MSG waiting{};
    const UINT kind = message == WM_KEYDOWN ? WM_KEYDOWN : WM_MOUSEWHEEL;
    // PM_NOREMOVE leaves the waiting message in the queue, so only the last message of a burst
    // notifies.
    if (PeekMessageW(&waiting, edit, kind, kind, PM_NOREMOVE)) return 0;

    if (record->notifyProc) {
        record->notifyProc(edit, 0);
    } else {
        // Without a notify procedure, the parent dialog's preview is run.
        RunPreview(GetParent(edit), edit);
    }
    return 0;
}
