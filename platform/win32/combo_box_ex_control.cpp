// The "ComboBoxEx32" class: an extended combo box around an inner "ComboBox"
// child that has the same control id. Entries go in with CBEM_INSERTITEMW and
// out with CBEM_GETITEMW; CB_ messages reach the inner combo box, and its
// notifications reach the parent with the outer control's id and window.
#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

struct ComboExState : ControlState {
    // The inner ComboBox child that holds the entries and the selection.
    HWND inner = nullptr;
};

bool IsComboMessage(UINT message) {
    // Messages in this range are passed on to the inner combo box unchanged.
    return message >= CB_ADDSTRING && message <= CB_FINDSTRINGEXACT + 0x10;
}

LRESULT InsertItem(HWND inner, const COMBOBOXEXITEMW* item) {
    if (!item) return -1;
    // Missing text or the callback marker inserts an empty entry.
    const bool hasText = (item->mask & CBEIF_TEXT) && item->pszText && item->pszText != LPSTR_TEXTCALLBACKW;
    // iItem goes through as the insert position, so -1 appends.
    const LRESULT index = SendMessageW(inner, CB_INSERTSTRING, static_cast<WPARAM>(item->iItem),
                                       reinterpret_cast<LPARAM>(hasText ? item->pszText : u""));
    if (index < 0) return -1;
    if (item->mask & CBEIF_LPARAM) SendMessageW(inner, CB_SETITEMDATA, static_cast<WPARAM>(index), item->lParam);
    return index;
}

bool GetItem(HWND inner, COMBOBOXEXITEMW* item) {
    if (!item) return false;
    // A negative iItem asks for the current selection and fails when nothing is selected.
    const INT_PTR index = item->iItem < 0 ? SendMessageW(inner, CB_GETCURSEL, 0, 0) : item->iItem;
    if (index < 0 || index >= SendMessageW(inner, CB_GETCOUNT, 0, 0)) return false;
    if (item->mask & CBEIF_TEXT) {
        const LRESULT length = SendMessageW(inner, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        // The buffer is one longer than the text because CB_GETLBTEXT also writes a terminator.
        std::u16string text(static_cast<size_t>(length) + 1, u'\0');
        SendMessageW(inner, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        CopyText(text, item->pszText, item->cchTextMax);
    }
    if (item->mask & CBEIF_LPARAM) item->lParam = SendMessageW(inner, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return true;
}

bool SetItem(HWND inner, const COMBOBOXEXITEMW* item) {
    if (!item || item->iItem < 0 || item->iItem >= SendMessageW(inner, CB_GETCOUNT, 0, 0)) return false;
    const auto index = static_cast<WPARAM>(item->iItem);
    if ((item->mask & CBEIF_TEXT) && item->pszText && item->pszText != LPSTR_TEXTCALLBACKW) {
        const LPARAM data = SendMessageW(inner, CB_GETITEMDATA, index, 0);
        const LRESULT selection = SendMessageW(inner, CB_GETCURSEL, 0, 0);
        // The text is changed by deleting and reinserting at the same index. Deletion drops the
        // item data and may clear the selection, so both are put back afterwards.
        SendMessageW(inner, CB_DELETESTRING, index, 0);
        SendMessageW(inner, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(item->pszText));
        SendMessageW(inner, CB_SETITEMDATA, index, data);
        if (selection == item->iItem) SendMessageW(inner, CB_SETCURSEL, index, 0);
    }
    // Applied after any text change, so a given lParam wins over the data the reinsert restored.
    if (item->mask & CBEIF_LPARAM) SendMessageW(inner, CB_SETITEMDATA, index, item->lParam);
    return true;
}

void FitToInner(HWND combo, HWND inner) {
    Window* outer = FindWindowRecord(combo);
    const Window* child = FindWindowRecord(inner);
    if (!outer || !child) return;
    // The outer window takes the inner box's height, which the inner box cut to its field at its
    // own WM_CREATE.
    outer->rect.bottom = outer->rect.top + (child->rect.bottom - child->rect.top);
}

}  // namespace

LRESULT ComboBoxExProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(combo);
    if (!window) return 0;
    if (message == WM_NCCREATE) {
        window->control = std::make_unique<ComboExState>();
        return TRUE;
    }
    ComboExState* state = StateOf<ComboExState>(combo);
    if (!state) return DefWindowProcW(combo, message, wParam, lParam);
    if (message == WM_CREATE) {
        const RECT rect = window->rect;
        // The inner box fills the outer rectangle, shares its control id and copies the outer
        // window's two lowest style bits.
        state->inner = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | (window->style & 0x3),
                                       0, 0, rect.right - rect.left, rect.bottom - rect.top, combo,
                                       reinterpret_cast<HMENU>(static_cast<intptr_t>(window->id)), window->instance,
                                       nullptr);
        // Returning -1 from WM_CREATE makes window creation fail when the inner box could not be
        // made.
        if (!state->inner) return -1;
        FitToInner(combo, state->inner);
        return 0;
    }
    const HWND inner = state->inner;
    if (IsComboMessage(message)) {
        const LRESULT result = SendMessageW(inner, message, wParam, lParam);
        // A change in item height can change the inner box's height, so the outer window is fitted
        // again.
        if (message == CB_SETITEMHEIGHT) FitToInner(combo, inner);
        return result;
    }
    switch (message) {
        case CBEM_GETCOMBOCONTROL:
            return reinterpret_cast<LRESULT>(inner);
        case CBEM_GETEDITCONTROL:
            return 0;
        case CBEM_INSERTITEMW:
            return InsertItem(inner, reinterpret_cast<const COMBOBOXEXITEMW*>(lParam));
        case CBEM_GETITEMW:
            return GetItem(inner, reinterpret_cast<COMBOBOXEXITEMW*>(lParam)) ? TRUE : FALSE;
        case CBEM_SETITEMW:
            return SetItem(inner, reinterpret_cast<const COMBOBOXEXITEMW*>(lParam)) ? TRUE : FALSE;
        case WM_COMMAND:
            // The inner box's notifications are sent on as if they came from the outer control,
            // with its id and window handle.
            if (reinterpret_cast<HWND>(lParam) == inner && window->parent) {
                return SendMessageW(window->parent, WM_COMMAND, MAKEWPARAM(window->id, HIWORD(wParam)),
                                    reinterpret_cast<LPARAM>(combo));
            }
            return 0;
        case WM_SIZE:
            // Only the width is passed on; the inner box keeps its own height.
            if (Window* child = FindWindowRecord(inner)) child->rect.right = child->rect.left + LOWORD(lParam);
            return 0;
        case WM_SETFOCUS:
            // The focus moves on to the inner box, which handles the keys.
            SetFocus(inner);
            return 0;
        case WM_GETDLGCODE:
            return SendMessageW(inner, message, wParam, lParam);
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return SendMessageW(inner, message, wParam, lParam);
        default:
            return DefWindowProcW(combo, message, wParam, lParam);
    }
}

}  // namespace win32
