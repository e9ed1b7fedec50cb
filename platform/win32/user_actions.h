// Acting as the user: what tests and command-line scripts do to the stand-in's
// windows. Each action runs to its end, with every message, host call and
// notification it causes, before the next one starts.
//
// Modal dialogs: queue a block of actions per dialog before the command that
// opens it; each DialogBoxParamW takes the next block when its loop starts
// (a nested dialog takes the block after its parent's) and plays it. A block
// that runs dry while its dialog is open ends the dialog with Cancel (2) and
// leaves a report, so nothing ever waits for a user who is not there.
//
// The gestures follow Win32: a click moves the focus first (so an edit that had
// it sends EN_KILLFOCUS), then the control reacts; typing replaces the edit's
// text without moving the focus; Enter in a dialog presses the default button
// without moving the focus, so typed text has not been committed on that path.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/windows.h"

namespace standin {

enum class ActionKind {
    kType,         // type text into an edit (control, text)
    kFocus,        // click into a control so that it takes the focus (control)
    kTab,          // Tab (Shift+Tab when shift)
    kClick,        // click a control (control)
    kEnter,        // Enter: the default button, focus unchanged
    kEscape,       // Escape: Cancel
    kKey,          // key presses on a control, or on the focus for control 0 (key, count)
    kWheel,        // wheel turn on a control, or on the focus for control 0 (value = delta, shift)
    kPick,         // pick a combo box entry by index, or by text when byText (control)
    kDoubleClick,  // double-click a list view cell (control, index = row, column); a row < 0 is below the rows
    kSelectRow,    // click a list view row (control, index = row)
    kHover,        // rest the pointer on a control, or on the dialog for control 0
    kCapsLock,     // Caps Lock on or off (value 1 or 0)
    kMetric,       // set a system metric (metric, value)
    kScale,        // set the primary monitor's scale in percent (value)
    kClock,        // set the tick count (time)
    kObserve,      // call back with the dialog, to read it (tests only; no text form)
    kRead,         // report the text a control shows (control), as the user reads it
};

struct UserAction {
    ActionKind kind = ActionKind::kEnter;
    int control = 0;
    std::u16string text;
    int index = -1;
    int column = 0;
    int key = 0;
    int count = 1;
    int value = 0;
    int metric = 0;
    uint64_t time = 0;
    bool shift = false;
    bool byText = false;
    std::function<void(HWND dialog)> observe;

    static UserAction Type(int control, std::u16string text);
    static UserAction Focus(int control);
    static UserAction Tab(bool backwards = false);
    static UserAction Click(int control);
    static UserAction Enter();
    static UserAction Escape();
    static UserAction Key(int control, int key, int count = 1);
    static UserAction Wheel(int control, int delta, bool shift = false);
    static UserAction Pick(int control, int index);
    static UserAction PickText(int control, std::u16string text);
    static UserAction DoubleClick(int control, int row, int column = 0);
    static UserAction SelectRow(int control, int row);
    static UserAction Hover(int control);
    static UserAction CapsLock(bool on);
    static UserAction Metric(int metric, int value);
    static UserAction Scale(int percent);
    static UserAction Clock(uint64_t milliseconds);
    static UserAction Observe(std::function<void(HWND dialog)> callback);
    static UserAction Read(int control);
};

// The queue of blocks for modal dialogs.
void QueueDialogActions(std::vector<UserAction> block);
size_t QueuedDialogCount();
void ClearDialogActions();
// The dialog whose modal loop runs innermost, or null.
HWND CurrentModalDialog();

// Performs one action now, with control ids looked up in `dialog`. False, with a
// report, when its control is missing or out of the user's reach.
bool PerformAction(HWND dialog, const UserAction& action);

// Called when an action of PerformAction has ended, unless it ran inside
// another action (played in a modal dialog that action opened); the host sets
// it to deliver its notifications. Null: none.
using AfterUserActionHook = void (*)();
void SetAfterUserActionHook(AfterUserActionHook hook);
// Called when such an action begins, before it acts; the host sets it to open
// the action's undo step. Null: none.
using BeforeUserActionHook = void (*)();
void SetBeforeUserActionHook(BeforeUserActionHook hook);

// Gestures on windows. Each answers false, with a report, when the window is
// missing, hidden or disabled (itself or an ancestor), or the gesture does not
// apply to it.
bool TypeText(HWND edit, std::u16string_view text);
bool FocusControl(HWND control);
bool PressTab(HWND dialog, bool backwards = false);
bool Click(HWND control);
bool ClickAt(HWND window, POINT point);
// Key-downs (count of them, as when the key repeats) then one key-up, to the
// window, or to the focus when the window is null.
bool PressKey(HWND window, int key, int count = 1);
bool PressEnter(HWND dialog);
bool PressEscape(HWND dialog);
bool TurnWheel(HWND window, int delta, bool shift = false);
bool PickEntry(HWND combo, int index);
bool PickEntryText(HWND combo, std::u16string_view text);
bool DoubleClickAt(HWND window, POINT point);
// A cell's centre; a row < 0 is the point a row below the last one.
bool DoubleClickCell(HWND list, int row, int column = 0);
bool SelectRow(HWND list, int row);
// WM_MOUSEMOVE to the window at the point; a tooltip with a tool there shows
// its tip.
bool MoveMouse(HWND window, POINT point);
// The pointer rests at the window's centre: the tip shown, empty when none.
std::u16string Hover(HWND window);
void SetCapsLock(bool on);

// Reading.
std::u16string WindowText(HWND window);
// Whether the window is a check box or radio button, which shows a check
// mark; `checked` then says whether the mark is set.
bool CheckMark(HWND window, bool* checked);
std::vector<std::u16string> ComboEntries(HWND combo);
int ComboSelection(HWND combo);
int ListRowCount(HWND list);
// The texts of a row's cells, asked for as the list shows them.
std::vector<std::u16string> ListRow(HWND list, int row);
std::vector<int> SelectedRows(HWND list);
// The tip a tooltip window shows, empty when none.
std::u16string TooltipText(HWND tooltip);
// Whether SetWindowTheme was called on the window, with what.
bool WindowTheme(HWND window, std::u16string* subAppName, std::u16string* subIdList);
// How often the window was repainted (UpdateWindow on an invalid window).
int PaintCount(HWND window);

// What happened: one record per modal dialog run, and the reports of actions
// that could not be done and of blocks that ran dry or were left over.
struct DialogRun {
    std::u16string templateName;
    std::u16string caption;
    RECT placement{};  // the dialog's window rectangle once WM_INITDIALOG returned
    INT_PTR result = 0;
    bool ranDry = false;
    size_t actionsLeft = 0;
};
std::vector<DialogRun> DialogRuns();
void ClearDialogRuns();
std::vector<std::string> TakeReports();

// Forgets everything: destroys every window, GDI object and menu, empties the
// queues, logs and posted messages and restores the system values.
void Reset();

// The script form of actions, one per item, items separated by commas or line
// breaks (a text argument is a word or a double-quoted string with \" and \\):
//   type ID TEXT | focus ID | tab [back] | click ID | ok | cancel | preview | enter | escape
//   key [ID] KEY [xN] | wheel [ID] DELTA [shift] | pick ID INDEX | pick ID "TEXT"
//   dblclick ID ROW [COLUMN] | dblclick ID below | select ID ROW | hover [ID]
//   capslock on|off | metric NAME VALUE | scale PERCENT | clock MILLISECONDS
//   read ID (reports: control ID of "CAPTION" reads "TEXT", and for a check
//   box or radio button "(checked)" or "(not checked)" after it)
// KEY is enter, escape, tab, up, down, left, right, pageup, pagedown, delete,
// space or a number; NAME is cxsize, cxscreen, cyscreen or a number. "ok",
// "cancel" and "preview" click the buttons 1, 2 and 1001. False with the
// reason on bad text, and no actions then.
bool ParseUserActions(std::string_view text, std::vector<UserAction>* actions, std::string* error);
// One action in that form ("(observe)" for a callback).
std::string FormatUserAction(const UserAction& action);

}  // namespace standin
