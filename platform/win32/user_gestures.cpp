// The user's gestures on windows, made of the input messages Win32 would post
// (mouse buttons, keys, characters, wheel turns), dispatched at once through
// the thread's queue, and of the few acts that have no message of their own
// (picking a combo box entry, a tooltip showing its tip).
#include <algorithm>
#include <string>

#include "win32/action_queue.h"
#include "win32/controls.h"
#include "win32/standin.h"
#include "win32/user_actions.h"
#include "win32/window_store.h"

namespace standin {

namespace {

using win32::FindWindowRecord;
using win32::Report;

std::string Describe(HWND window) {
    const win32::Window* record = FindWindowRecord(window);
    if (!record) return "a window that does not exist";
    return win32::ToCodePage(record->className) + " " + std::to_string(record->id);
}

// The deepest visible child of the window under the point (in the window's
// client coordinates), as the mouse finds it; the point follows into it.
HWND WindowUnder(HWND window, POINT* point) {
    for (;;) {
        const win32::Window* record = FindWindowRecord(window);
        if (!record) return window;
        HWND found = nullptr;
        for (auto it = record->children.rbegin(); it != record->children.rend() && !found; ++it) {
            const win32::Window* child = FindWindowRecord(*it);
            if (!child || !(child->style & WS_VISIBLE)) continue;
            const RECT& rect = child->rect;
            if (point->x >= rect.left && point->x < rect.right && point->y >= rect.top && point->y < rect.bottom) {
                found = *it;
                point->x -= rect.left;
                point->y -= rect.top;
            }
        }
        if (!found) return window;
        window = found;
    }
}

// Whether the user can reach the window; reports why not.
bool Reachable(HWND window, const char* gesture) {
    if (win32::IsReachable(window)) return true;
    const win32::Window* record = FindWindowRecord(window);
    const char* why = !record ? "missing" : IsWindowVisible(window) ? "disabled" : "hidden";
    Report(std::string(gesture) + ": " + Describe(window) + " is " + why);
    return false;
}

bool IsClass(HWND window, std::u16string_view name) {
    const win32::Window* record = FindWindowRecord(window);
    return record && win32::NamesEqual(record->className, name);
}

POINT CentreOf(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return POINT{rect.right / 2, rect.bottom / 2};
}

LPARAM PointParam(POINT point) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(point.x)), static_cast<WORD>(static_cast<SHORT>(point.y)));
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessageW(window, message, wParam, lParam);
}

// Key-down lParam: repeat count 1, and the previous-state bit for a repeat.
LPARAM KeyParam(bool repeat, bool up) {
    LPARAM value = 1;
    if (repeat || up) value |= 1 << 30;
    if (up) value |= static_cast<LPARAM>(1U << 31);
    return value;
}

// The inner combo box of an extended one, or the combo box itself.
HWND ListOfCombo(HWND combo) {
    if (IsClass(combo, u"ComboBoxEx32")) {
        return reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    }
    return combo;
}

HWND FindTooltipWith(HWND window, POINT point, std::u16string* tip) {
    for (HWND top : win32::Windows().TopLevel()) {
        if (IsClass(top, u"tooltips_class32") && win32::TooltipShow(top, window, point, tip)) return top;
    }
    return nullptr;
}

// WM_MOUSEMOVE, then the tip of a tool at the point, when a tooltip has one.
bool MovePointer(HWND window, POINT point, std::u16string* tip) {
    if (!Reachable(window, "mouse")) return false;
    window = WindowUnder(window, &point);
    Post(window, WM_MOUSEMOVE, 0, PointParam(point));
    win32::PumpPostedMessages();
    if (IsWindow(window)) FindTooltipWith(window, point, tip);
    return true;
}

}  // namespace

bool TypeText(HWND edit, std::u16string_view text) {
    if (!Reachable(edit, "type")) return false;
    if (!IsClass(edit, u"Edit")) {
        Report("type: " + Describe(edit) + " is not an edit");
        return false;
    }
    // Click into the edit (it takes the focus), select its text, and type over it.
    if (GetFocus() != edit) ClickAt(edit, CentreOf(edit));
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const char16_t c : text) Post(edit, WM_CHAR, c, 1);
    win32::PumpPostedMessages();
    return true;
}

bool FocusControl(HWND control) {
    if (!Reachable(control, "focus")) return false;
    if (IsClass(control, u"Button")) {
        // A click on a button presses it; taking the focus alone is a Tab's work.
        SetFocus(control);
        return true;
    }
    return ClickAt(control, CentreOf(control));
}

bool PressTab(HWND dialog, bool backwards) {
    const HWND focus = GetFocus();
    const HWND target = focus && win32::IsSelfOrDescendant(dialog, focus) ? focus : dialog;
    if (!Reachable(target, "tab")) return false;
    StandInSetKeyState(VK_SHIFT, backwards, FALSE);
    const bool done = PressKey(target, VK_TAB);
    StandInSetKeyState(VK_SHIFT, FALSE, FALSE);
    return done;
}

bool ClickAt(HWND window, POINT point) {
    if (!Reachable(window, "click")) return false;
    window = WindowUnder(window, &point);
    Post(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point));
    Post(window, WM_LBUTTONUP, 0, PointParam(point));
    win32::PumpPostedMessages();
    return true;
}

bool Click(HWND control) {
    return ClickAt(control, CentreOf(control));
}

bool PressKey(HWND window, int key, int count) {
    if (!window) window = GetFocus();
    if (!window) {
        Report("key: no window has the focus");
        return false;
    }
    if (!Reachable(window, "key")) return false;
    for (int i = 0; i < std::max(count, 1); ++i) Post(window, WM_KEYDOWN, static_cast<WPARAM>(key), KeyParam(i > 0, false));
    Post(window, WM_KEYUP, static_cast<WPARAM>(key), KeyParam(false, true));
    win32::PumpPostedMessages();
    return true;
}

bool PressEnter(HWND dialog) {
    const HWND focus = GetFocus();
    return PressKey(focus && win32::IsSelfOrDescendant(dialog, focus) ? focus : dialog, VK_RETURN);
}

bool PressEscape(HWND dialog) {
    const HWND focus = GetFocus();
    return PressKey(focus && win32::IsSelfOrDescendant(dialog, focus) ? focus : dialog, VK_ESCAPE);
}

bool TurnWheel(HWND window, int delta, bool shift) {
    if (!window) window = GetFocus();
    if (!window || !Reachable(window, "wheel")) return false;
    StandInSetKeyState(VK_SHIFT, shift, FALSE);
    POINT point = CentreOf(window);
    ClientToScreen(window, &point);
    Post(window, WM_MOUSEWHEEL, MAKEWPARAM(shift ? MK_SHIFT : 0, static_cast<WORD>(static_cast<SHORT>(delta))),
         PointParam(point));
    win32::PumpPostedMessages();
    StandInSetKeyState(VK_SHIFT, FALSE, FALSE);
    return true;
}

bool PickEntry(HWND combo, int index) {
    if (!Reachable(combo, "pick")) return false;
    const HWND list = ListOfCombo(combo);
    if (!IsClass(list, u"ComboBox")) {
        Report("pick: " + Describe(combo) + " is not a combo box");
        return false;
    }
    // The mouse goes down on the combo box first: it takes the focus.
    ClickAt(list, CentreOf(list));
    if (!win32::ComboUserSelect(list, index)) {
        Report("pick: " + Describe(combo) + " has no entry " + std::to_string(index));
        return false;
    }
    win32::PumpPostedMessages();
    return true;
}

bool PickEntryText(HWND combo, std::u16string_view text) {
    const std::vector<std::u16string> entries = ComboEntries(combo);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) return PickEntry(combo, static_cast<int>(i));
    }
    Report("pick: " + Describe(combo) + " has no entry \"" + win32::ToCodePage(text) + "\"");
    return false;
}

bool DoubleClickAt(HWND window, POINT point) {
    if (!Reachable(window, "double-click")) return false;
    window = WindowUnder(window, &point);
    Post(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point));
    Post(window, WM_LBUTTONUP, 0, PointParam(point));
    Post(window, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(point));
    Post(window, WM_LBUTTONUP, 0, PointParam(point));
    win32::PumpPostedMessages();
    return true;
}

bool DoubleClickCell(HWND list, int row, int column) {
    RECT cell{};
    const int rows = ListRowCount(list);
    if (!win32::ListViewCellRect(list, row < 0 ? rows : row, column, &cell)) {
        Report("double-click: " + Describe(list) + " has no cell " + std::to_string(row) + ", " + std::to_string(column));
        return false;
    }
    return DoubleClickAt(list, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
}

bool SelectRow(HWND list, int row) {
    RECT cell{};
    if (row < 0 || row >= ListRowCount(list) || !win32::ListViewCellRect(list, row, 0, &cell)) {
        Report("select: " + Describe(list) + " has no row " + std::to_string(row));
        return false;
    }
    return ClickAt(list, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
}

bool MoveMouse(HWND window, POINT point) {
    return MovePointer(window, point, nullptr);
}

std::u16string Hover(HWND window) {
    std::u16string tip;
    MovePointer(window, CentreOf(window), &tip);
    return tip;
}

void SetCapsLock(bool on) {
    StandInSetKeyState(VK_CAPITAL, FALSE, on ? TRUE : FALSE);
}

}  // namespace standin
