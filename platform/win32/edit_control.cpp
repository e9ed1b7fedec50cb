// The "Edit" class, single-line: text with a selection, typed characters that
// replace it, the modification flag (set by typing, cleared when the text is
// set), and the notifications to the parent (EN_SETFOCUS, EN_UPDATE,
// EN_CHANGE, EN_KILLFOCUS). Losing the focus is what makes it send
// EN_KILLFOCUS, the only moment a dialog learns that typing is over.
#include <algorithm>

#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

// The limit a new control starts with, and the one restored when EM_LIMITTEXT is sent a zero
// limit.
constexpr size_t kDefaultLimit = 30000;

// Per-control state attached to the window record at WM_NCCREATE. SetSelection and
// ReplaceSelection keep start at or below end. ReplaceSelection still clamps both ends to the text
// size before using them.
struct EditState : ControlState {
    size_t selectionStart = 0;
    size_t selectionEnd = 0;
    size_t limit = kDefaultLimit;
    bool modified = false;
};

// Clamps the requested range into the text and orders it. In a 10-character text, (5, 2) becomes
// start 2, end 5. An end that is negative or past the text, as in (3, -1), selects from 3 to the
// end.
void SetSelection(EditState& state, const std::u16string& text, LONG_PTR start, LONG_PTR end) {
    const auto size = static_cast<LONG_PTR>(text.size());
    if (start < 0) {  // no selection: the caret stays where the selection ended
        state.selectionStart = state.selectionEnd;
        return;
    }
    if (end < 0 || end > size) end = size;
    start = std::min(start, size);
    state.selectionStart = static_cast<size_t>(std::min(start, end));
    state.selectionEnd = static_cast<size_t>(std::max(start, end));
}

// EN_UPDATE always goes before EN_CHANGE, and both are sent only after the text has already
// changed.
void NotifyChange(HWND edit) {
    NotifyParentCommand(edit, EN_UPDATE);
    NotifyParentCommand(edit, EN_CHANGE);
}

// Replaces the selection with the text, within the limit; false when nothing changed.
bool ReplaceSelection(HWND edit, std::u16string_view insert) {
    Window* window = FindWindowRecord(edit);
    EditState* state = StateOf<EditState>(edit);
    if (!window || !state) return false;
    std::u16string& text = window->text;
    const size_t start = std::min(state->selectionStart, text.size());
    const size_t end = std::min(std::max(state->selectionEnd, start), text.size());
    // The room left for new text is the limit minus the text that survives the replacement. With
    // limit 10, 8 characters and 2 of them selected, 6 survive and 4 fit. The inner std::min keeps
    // the subtraction from wrapping when the text already exceeds the limit.
    const size_t room = state->limit - std::min(state->limit, text.size() - (end - start));
    insert = insert.substr(0, std::min(insert.size(), room));
    // Inserting nothing over an empty selection leaves the text and the modification flag
    // untouched and sends no notification. Backspace at position 0 and typing into a full control
    // both end here.
    if (insert.empty() && start == end) return false;
    text.replace(start, end - start, insert);
    // The caret ends just after the inserted text, with nothing selected.
    state->selectionStart = state->selectionEnd = start + insert.size();
    state->modified = true;
    return true;
}

void TypeCharacter(HWND edit, char16_t c) {
    const Window* window = FindWindowRecord(edit);
    EditState* state = StateOf<EditState>(edit);
    if (!window || !state || (window->style & ES_READONLY)) return;
    bool changed = false;
    if (c == u'\b') {
        // With no selection, backspace first widens the selection one character to the left so
        // that the shared replacement deletes it. With a selection, it deletes just the selection.
        if (state->selectionStart == state->selectionEnd && state->selectionStart > 0) --state->selectionStart;
        changed = ReplaceSelection(edit, {});
    } else if (c >= 0x20) {
        // ES_NUMBER rejects a non-digit before the text is touched, so nothing is notified.
        if ((window->style & ES_NUMBER) && (c < u'0' || c > u'9')) return;
        changed = ReplaceSelection(edit, std::u16string_view(&c, 1));
    }
    if (changed) NotifyChange(edit);
}

void DeleteForward(HWND edit) {
    const Window* window = FindWindowRecord(edit);
    EditState* state = StateOf<EditState>(edit);
    if (!window || !state || (window->style & ES_READONLY)) return;
    // With no selection, delete widens it one character to the right. At the end of the text
    // nothing widens, and ReplaceSelection reports no change.
    if (state->selectionStart == state->selectionEnd && state->selectionEnd < window->text.size()) {
        ++state->selectionEnd;
    }
    if (ReplaceSelection(edit, {})) NotifyChange(edit);
}

}  // namespace

LRESULT EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(edit);
    if (!window) return 0;
    // The state is created here so that every later message finds it. Messages that arrive without
    // it go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        window->control = std::make_unique<EditState>();
        return TRUE;
    }
    EditState* state = StateOf<EditState>(edit);
    if (!state) return DefWindowProcW(edit, message, wParam, lParam);
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETTEXT: {
            std::u16string text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
            // Text set from outside is cut to the limit, clears the modification flag and puts the
            // caret at the start, yet it still sends EN_UPDATE and EN_CHANGE.
            if (text.size() > state->limit) text.resize(state->limit);
            window->text = std::move(text);
            state->selectionStart = state->selectionEnd = 0;
            state->modified = false;
            NotifyChange(edit);
            return TRUE;
        }
        case EM_SETSEL:
            // The int casts sign-extend, so a wParam of -1 arrives as a negative start and
            // collapses the selection.
            SetSelection(*state, window->text, static_cast<LONG_PTR>(static_cast<int>(wParam)),
                         static_cast<LONG_PTR>(static_cast<int>(lParam)));
            return 0;
        case EM_GETSEL: {
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(state->selectionStart);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(state->selectionEnd);
            // The result packs the start into the low word and the end into the high word. The out
            // parameters receive both values as full DWORDs.
            return MAKELONG(state->selectionStart, state->selectionEnd);
        }
        case EM_GETMODIFY:
            return state->modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            state->modified = wParam != 0;
            return 0;
        case EM_LIMITTEXT:
            state->limit = wParam ? static_cast<size_t>(wParam) : kDefaultLimit;
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(state->limit);
        case WM_CHAR:
            TypeCharacter(edit, static_cast<char16_t>(wParam));
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_DELETE) DeleteForward(edit);
            return 0;
        case WM_LBUTTONDOWN:
            // A click only moves the focus; the selection stays as it was.
            SetFocus(edit);
            return 0;
        case WM_SETFOCUS:
            NotifyParentCommand(edit, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParentCommand(edit, EN_KILLFOCUS);
            return 0;
        default:
            return DefWindowProcW(edit, message, wParam, lParam);
    }
}

}  // namespace win32
