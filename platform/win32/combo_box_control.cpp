// The "ComboBox" class as a drop-down list: entries with item data, one
// selection, item heights, and CBN_SELCHANGE when the user changes the
// selection (never when the program does). The window is as tall as its
// selection field; the height it was created with is that of the open list.
#include <algorithm>
#include <vector>

#include "win32/controls.h"
#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

// The selection field is this much taller than its item height (border and margin).
constexpr int kFieldMargin = 6;

struct ComboEntry {
    std::u16string text;
    LPARAM data = 0;
};

struct ComboState : ControlState {
    std::vector<ComboEntry> entries;
    // selection is -1 when nothing is selected. fieldHeight is the selection field, itemHeight is
    // the list rows, and listHeight is the height the window was created with.
    int selection = -1;
    int fieldHeight = 0;
    int itemHeight = 0;
    int listHeight = 0;
    bool dropped = false;
};

bool InRange(const ComboState& state, WPARAM index) {
    // WPARAM is unsigned, so an index of -1 becomes huge and fails the test.
    return static_cast<size_t>(index) < state.entries.size();
}

LRESULT Insert(ComboState& state, WPARAM at, LPCWSTR text) {
    // A negative position appends. With 3 entries, -1 inserts at 3, while 5 is past the end and
    // returns CB_ERR.
    const size_t index = static_cast<int>(at) < 0 ? state.entries.size() : static_cast<size_t>(at);
    if (index > state.entries.size()) return CB_ERR;
    state.entries.insert(state.entries.begin() + static_cast<std::ptrdiff_t>(index), ComboEntry{TextOf(text)});
    // Keeps the same entry selected. With selection 2, an insert at 1 moves it to 3.
    if (state.selection >= static_cast<int>(index)) ++state.selection;
    return static_cast<LRESULT>(index);
}

void FitHeight(HWND combo, const ComboState& state) {
    Window* window = FindWindowRecord(combo);
    if (!window) return;
    // With a line height of 13, the item and field heights start at 15, so the window is cut to 15
    // + 6 = 21 tall.
    window->rect.bottom = window->rect.top + state.fieldHeight + kFieldMargin;
}

void Select(HWND combo, ComboState& state, int index, bool byUser) {
    state.selection = index;
    // Only a user choice notifies the parent; CB_SETCURSEL passes false.
    if (byUser) NotifyParentCommand(combo, CBN_SELCHANGE);
}

}  // namespace

bool ComboUserSelect(HWND combo, int index) {
    // An extended combo box is replaced by its inner ComboBox, which holds the entries.
    if (const Window* window = FindWindowRecord(combo); window && NamesEqual(window->className, u"ComboBoxEx32")) {
        combo = reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    }
    ComboState* state = StateOf<ComboState>(combo);
    // A bad index returns false and leaves the selection unchanged.
    if (!state || index < 0 || static_cast<size_t>(index) >= state->entries.size()) return false;
    Select(combo, *state, index, true);
    return true;
}

LRESULT ComboBoxProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(combo);
    if (!window) return 0;
    if (message == WM_NCCREATE) {
        auto state = std::make_unique<ComboState>();
        state->itemHeight = window->lineHeight + 2;
        state->fieldHeight = state->itemHeight;
        window->control = std::move(state);
        return TRUE;
    }
    ComboState* state = StateOf<ComboState>(combo);
    if (!state) return DefWindowProcW(combo, message, wParam, lParam);
    switch (message) {
        case WM_CREATE:
            // The created height is kept as the open list's height before the window is cut to the
            // field.
            state->listHeight = window->rect.bottom - window->rect.top;
            FitHeight(combo, *state);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case CB_ADDSTRING:
            return Insert(*state, static_cast<WPARAM>(-1), reinterpret_cast<LPCWSTR>(lParam));
        case CB_INSERTSTRING:
            return Insert(*state, wParam, reinterpret_cast<LPCWSTR>(lParam));
        case CB_DELETESTRING:
            if (!InRange(*state, wParam)) return CB_ERR;
            state->entries.erase(state->entries.begin() + static_cast<std::ptrdiff_t>(wParam));
            // Deleting the selected entry clears the selection; deleting an entry before it shifts
            // it down by one.
            if (state->selection == static_cast<int>(wParam)) state->selection = -1;
            if (state->selection > static_cast<int>(wParam)) --state->selection;
            return static_cast<LRESULT>(state->entries.size());
        case CB_RESETCONTENT:
            state->entries.clear();
            state->selection = -1;
            return 0;
        case CB_GETCOUNT:
            return static_cast<LRESULT>(state->entries.size());
        case CB_GETCURSEL:
            return state->selection;
        case CB_SETCURSEL:
            // An index out of range clears the selection as well as returning CB_ERR.
            if (!InRange(*state, wParam)) {
                state->selection = -1;
                return CB_ERR;
            }
            Select(combo, *state, static_cast<int>(wParam), false);
            return static_cast<LRESULT>(wParam);
        case CB_GETLBTEXTLEN:
            return InRange(*state, wParam) ? static_cast<LRESULT>(state->entries[wParam].text.size()) : CB_ERR;
        case CB_GETLBTEXT: {
            // As on Win32 the buffer must hold the whole text and its terminator.
            if (!InRange(*state, wParam) || !lParam) return CB_ERR;
            const std::u16string& text = state->entries[wParam].text;
            auto* buffer = reinterpret_cast<LPWSTR>(lParam);
            text.copy(buffer, text.size());
            buffer[text.size()] = 0;
            return static_cast<LRESULT>(text.size());
        }
        case CB_GETITEMDATA:
            return InRange(*state, wParam) ? state->entries[wParam].data : CB_ERR;
        case CB_SETITEMDATA:
            if (!InRange(*state, wParam)) return CB_ERR;
            state->entries[wParam].data = lParam;
            return TRUE;
        case CB_FINDSTRINGEXACT: {
            const std::u16string text = TextOf(reinterpret_cast<LPCWSTR>(lParam));
            // The search starts after wParam and wraps around. With 4 entries and wParam 2, it
            // checks 3, 0, 1, 2; with -1 it starts at 0.
            const size_t start = static_cast<int>(wParam) < 0 ? 0 : static_cast<size_t>(wParam) + 1;
            for (size_t i = 0; i < state->entries.size(); ++i) {
                const size_t at = (start + i) % state->entries.size();
                if (NamesEqual(state->entries[at].text, text)) return static_cast<LRESULT>(at);
            }
            return CB_ERR;
        }
        case CB_SETITEMHEIGHT:
            // Heights must lie in 1..255. An index of -1 sets the field height and refits the
            // window; any other index sets the shared item height.
            if (lParam <= 0 || lParam > 255) return CB_ERR;
            if (static_cast<int>(wParam) == -1) {
                state->fieldHeight = static_cast<int>(lParam);
                FitHeight(combo, *state);
            } else {
                state->itemHeight = static_cast<int>(lParam);
            }
            return 0;
        case CB_GETITEMHEIGHT:
            return static_cast<int>(wParam) == -1 ? state->fieldHeight : state->itemHeight;
        case CB_SHOWDROPDOWN:
            state->dropped = wParam != 0;
            return TRUE;
        case WM_GETTEXT:
            // The window text is the selected entry's text, or empty when nothing is selected.
            return CopyText(state->selection >= 0 ? state->entries[static_cast<size_t>(state->selection)].text : u"",
                            reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
        case WM_GETTEXTLENGTH:
            return state->selection >= 0
                       ? static_cast<LRESULT>(state->entries[static_cast<size_t>(state->selection)].text.size())
                       : 0;
        case WM_KEYDOWN: {
            // The arrow keys move the selection of a closed list, as a pick would.
            const int step = wParam == VK_DOWN ? 1 : wParam == VK_UP ? -1 : 0;
            // Down from selection -1 selects entry 0. Up at entry 0 stays at 0 and sends no
            // notification.
            const int next = std::clamp(state->selection + step, 0, static_cast<int>(state->entries.size()) - 1);
            if (step && !state->entries.empty() && next != state->selection) Select(combo, *state, next, true);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // A click only takes the focus; it does not set dropped.
            SetFocus(combo);
            return 0;
        default:
            return DefWindowProcW(combo, message, wParam, lParam);
    }
}

}  // namespace win32
