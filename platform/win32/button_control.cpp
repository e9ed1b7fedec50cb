// The "Button" class: push buttons, check boxes, radio buttons and group boxes.
// A click (mouse down, then up) takes the focus, toggles an automatic check box
// and sends BN_CLICKED; group boxes take no clicks.
#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

// Per-button state held in the window record. check holds 0 to 2, that is unchecked, checked or
// indeterminate; pushed is set only between a mouse-down and the next mouse-up; image is whatever
// BM_SETIMAGE stored last.
struct ButtonState : ControlState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    HANDLE image = nullptr;
};

DWORD TypeOf(const Window& window) {
    // The button kind is the low style bits, so a BM_SETSTYLE that changes them changes how the
    // button answers every later message.
    return window.style & BS_TYPEMASK;
}

bool HasCheck(DWORD type) {
    switch (type) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_AUTORADIOBUTTON:
            return true;
        default:
            return false;
    }
}

LRESULT DialogCodeOf(DWORD type) {
    switch (type) {
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
    }
}

// Checks an automatic radio button and clears the other automatic radio
// buttons of its parent.
void CheckRadio(HWND button) {
    // Acts on every automatic radio button under the same parent, not only those of one group.
    // Each one is set through BM_SETCHECK.
    const Window* window = FindWindowRecord(button);
    const Window* parent = window ? FindWindowRecord(window->parent) : nullptr;
    if (!parent) return;
    for (HWND sibling : parent->children) {
        const Window* other = FindWindowRecord(sibling);
        if (other && NamesEqual(other->className, u"Button") && TypeOf(*other) == BS_AUTORADIOBUTTON) {
            SendMessageW(sibling, BM_SETCHECK, sibling == button ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void Release(HWND button, ButtonState& state) {
    // Only a release that follows a press counts. A mouse-up with no mouse-down, for example on a
    // group box, changes nothing and sends no notification.
    if (!state.pushed) return;
    state.pushed = false;
    const Window* window = FindWindowRecord(button);
    switch (TypeOf(*window)) {
        case BS_AUTOCHECKBOX:
            state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
            break;
        case BS_AUTO3STATE:
            // Cycles unchecked, checked, indeterminate: 0 to 1, 1 to 2, 2 back to 0.
            state.check = (state.check + 1) % 3;
            break;
        case BS_AUTORADIOBUTTON:
            CheckRadio(button);
            break;
        default:
            break;
    }
    // Sent after the check changes, so a parent that reads BM_GETCHECK in its handler sees the new
    // state.
    NotifyParentCommand(button, BN_CLICKED);
}

}  // namespace

LRESULT ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(button);
    if (!window) return 0;
    if (message == WM_NCCREATE) {
        // The state is made at WM_NCCREATE, so later messages find it; messages before that go to
        // DefWindowProcW.
        window->control = std::make_unique<ButtonState>();
        return TRUE;
    }
    ButtonState* state = StateOf<ButtonState>(button);
    if (!state) return DefWindowProcW(button, message, wParam, lParam);
    const DWORD type = TypeOf(*window);
    switch (message) {
        case WM_GETDLGCODE:
            return DialogCodeOf(type);
        case BM_GETCHECK:
            return HasCheck(type) ? state->check : BST_UNCHECKED;
        case BM_SETCHECK:
            // Button kinds without a check ignore this. The modulo keeps the value in 0..2, so 4
            // becomes 1.
            if (HasCheck(type)) state->check = static_cast<UINT>(wParam) % 3;
            return 0;
        case BM_GETSTATE:
            return (HasCheck(type) ? state->check : 0) | (state->pushed ? BST_PUSHED : 0) |
                   (GetFocus() == button ? BST_FOCUS : 0);
        case BM_SETSTYLE:
            // Replaces only the low 16 style bits and keeps the window style bits above them.
            window->style = (window->style & ~static_cast<DWORD>(0xFFFF)) | (static_cast<DWORD>(wParam) & 0xFFFF);
            return 0;
        case BM_CLICK:
            // Replays a full press and release, so a programmatic click takes the focus and
            // notifies just as the mouse does.
            SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessageW(button, WM_LBUTTONUP, 0, 0);
            return 0;
        case BM_SETIMAGE: {
            HANDLE old = state->image;
            state->image = reinterpret_cast<HANDLE>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE:
            return reinterpret_cast<LRESULT>(state->image);
        case WM_LBUTTONDOWN:
            if (type == BS_GROUPBOX) return 0;
            SetFocus(button);
            // The state is looked up again after SetFocus rather than reusing state, so pushed is
            // set only if the record still holds button state.
            if (StateOf<ButtonState>(button)) StateOf<ButtonState>(button)->pushed = true;
            return 0;
        case WM_LBUTTONUP:
            Release(button, *state);
            return 0;
        default:
            return DefWindowProcW(button, message, wParam, lParam);
    }
}

}  // namespace win32
