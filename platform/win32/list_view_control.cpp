// The "SysListView32" class in report view: columns, rows whose cells hold a
// text or ask the parent for it (LPSTR_TEXTCALLBACKW, LVN_GETDISPINFOW), row
// states (selected, focused), hit tests and the mouse and key notifications.
//
// Geometry: a header as tall as one row, then the rows, each as tall as the
// font's line height; columns side by side from the left edge. A point below
// the last row or right of the last column hits nothing.
#include <algorithm>
#include <vector>

#include "win32/controls.h"
#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

// Size, in UTF-16 units including the terminator, of the buffer CellText offers the parent when it
// asks for a callback cell's text; a longer answer written into that buffer is cut to 259 units.
constexpr size_t kCellTextLimit = 260;

// One report column. The width is in pixels and is kept at 0 or more by InsertColumn and
// LVM_SETCOLUMNWIDTH. The format is stored and handed back by LVM_GETCOLUMNW, but the geometry
// here ignores it.
struct Column {
    std::u16string text;
    int width = 0;
    int format = LVCFMT_LEFT;
};

// When callback is set, the text stays empty and CellText asks the parent with LVN_GETDISPINFOW on
// each read.
struct Cell {
    bool callback = false;
    std::u16string text;
};

// state holds LVIS_ bits and is changed only through SetRowState, except at insertion. data is the
// row's lParam, which is handed to the parent in each text request.
struct Row {
    std::vector<Cell> cells;  // index = subitem; missing cells are empty
    UINT state = 0;
    LPARAM data = 0;
};

// Created on WM_NCCREATE. pressed is set by a button down in this control and cleared by the next
// button up, so NM_CLICK is sent only for a press that began here.
struct ListViewState : ControlState {
    std::vector<Column> columns;
    std::vector<Row> rows;
    DWORD extendedStyle = 0;
    bool pressed = false;
};

// Row height is at least 1, so the division in HitTest cannot divide by zero. A handle without a
// window record gets 16.
int RowHeight(HWND list) {
    const Window* window = FindWindowRecord(list);
    return window ? std::max(1, window->lineHeight) : 16;
}

int HeaderHeight(HWND list) {
    return RowHeight(list);
}

// Sums the widths of the columns before the given index. An index past the end sums every column,
// which is how TotalWidth gets its result. Example: widths 100 and 50 give ColumnLeft(1) = 100 and
// ColumnLeft(2) = 150.
int ColumnLeft(const ListViewState& state, size_t column) {
    int left = 0;
    for (size_t i = 0; i < column && i < state.columns.size(); ++i) left += state.columns[i].width;
    return left;
}

int TotalWidth(const ListViewState& state) {
    return ColumnLeft(state, state.columns.size());
}

// The row and column under a client point, or false.
bool HitTest(HWND list, const ListViewState& state, POINT point, int* row, int* column, UINT* flags) {
    // Example with rows 16 high (so the header is 16 too) and widths 100 and 50: the point (120,
    // 40) gives row (40 - 16) / 16 = 1 and column 1, because 120 is not below 100 but is below
    // 150.
    const int rowHeight = RowHeight(list);
    const int top = HeaderHeight(list);
    *row = -1;
    *column = -1;
    if (point.y < top || point.x < 0) {
        *flags = LVHT_NOWHERE;
        return false;
    }
    // y is at least top here, so the index is never negative.
    const int index = (point.y - top) / rowHeight;
    if (index >= static_cast<int>(state.rows.size())) {
        *flags = LVHT_NOWHERE | LVHT_BELOW;
        return false;
    }
    // Once the point passes this test, the total width is above 0 and x is below it, so the loop
    // below finds a column. A column of width 0 is skipped, and the point goes to the next column
    // that has width.
    if (point.x >= TotalWidth(state)) {
        *flags = LVHT_NOWHERE | LVHT_TORIGHT;
        return false;
    }
    for (size_t c = 0; c < state.columns.size(); ++c) {
        if (point.x < ColumnLeft(state, c + 1)) {
            *column = static_cast<int>(c);
            break;
        }
    }
    *row = index;
    *flags = LVHT_ONITEMLABEL;
    return true;
}

// Reports one row's change as LVN_ITEMCHANGED, with the old and new bits and uChanged set to
// LVIF_STATE.
void NotifyStateChange(HWND list, int row, UINT oldState, UINT newState) {
    NMLISTVIEW change{};
    change.iItem = row;
    change.uOldState = oldState;
    change.uNewState = newState;
    change.uChanged = LVIF_STATE;
    NotifyParent(list, &change.hdr, LVN_ITEMCHANGED);
}

// Sets the state bits under the mask of one row (or every row for -1).
bool SetRowState(HWND list, int row, UINT state, UINT mask) {
    // Out-of-range rows answer false. Rows below -1 are refused, and -1 means every row. The
    // function returns true even when no bit changes.
    ListViewState* list_state = StateOf<ListViewState>(list);
    if (!list_state || row < -1 || row >= static_cast<int>(list_state->rows.size())) return false;
    const Window* window = FindWindowRecord(list);
    const bool single = window && (window->style & LVS_SINGLESEL);
    // Changes are collected first and sent only after every row is updated, so a parent that
    // handles any one notification sees the final states of all rows.
    std::vector<std::pair<int, std::pair<UINT, UINT>>> changes;
    for (size_t i = 0; i < list_state->rows.size(); ++i) {
        Row& target = list_state->rows[i];
        const UINT old = target.state;
        if (row == -1 || static_cast<int>(i) == row) {
            target.state = (target.state & ~mask) | (state & mask);
        } else if (single && (mask & state & LVIS_SELECTED)) {
            target.state &= ~static_cast<UINT>(LVIS_SELECTED);
        }
        // Giving the focus bit to a row takes it away from every other row.
        if ((mask & state & LVIS_FOCUSED) && static_cast<int>(i) != row) target.state &= ~static_cast<UINT>(LVIS_FOCUSED);
        // Only rows whose bits really changed are reported. For example, a click on a row that is
        // already selected and focused sends nothing for that row.
        if (target.state != old) changes.push_back({static_cast<int>(i), {old, target.state}});
    }
    for (const auto& change : changes) NotifyStateChange(list, change.first, change.second.first, change.second.second);
    return true;
}

// The text of a cell: stored, or asked from the parent for a callback cell.
std::u16string CellText(HWND list, int row, int column) {
    // A missing control state, a row out of range or a negative column yields an empty text
    // without asking the parent.
    const ListViewState* state = StateOf<ListViewState>(list);
    if (!state || row < 0 || row >= static_cast<int>(state->rows.size()) || column < 0) return {};
    const Row& target = state->rows[static_cast<size_t>(row)];
    const size_t at = static_cast<size_t>(column);
    // A row whose text comes on request has its other cells' texts come so too.
    const bool rowOnRequest = !target.cells.empty() && target.cells[0].callback;
    const Cell cell = at < target.cells.size() ? target.cells[at] : Cell{rowOnRequest, {}};
    if (!cell.callback) return cell.text;
    // The parent may write into this buffer or point pszText at a string of its own. Both cases
    // are handled below.
    std::u16string buffer(kCellTextLimit, u'\0');
    NMLVDISPINFOW request{};
    request.item.mask = LVIF_TEXT;
    request.item.iItem = row;
    request.item.iSubItem = column;
    request.item.pszText = buffer.data();
    request.item.cchTextMax = static_cast<int>(buffer.size());
    request.item.lParam = target.data;
    NotifyParent(list, &request.hdr, LVN_GETDISPINFOW);
    // Null, or the callback marker left in place, means the parent gave no text.
    const LPWSTR answer = request.item.pszText;
    if (!answer || answer == LPSTR_TEXTCALLBACKW) return {};
    if (answer == buffer.data()) {
        buffer.back() = 0;  // never read past the buffer
        return TextOf(buffer.c_str());
    }
    // A string of the parent's own is read up to its terminator, with no length limit.
    return TextOf(answer);
}

// Grows the cell list so the subitem exists. Gap cells are created as stored empty texts rather
// than callbacks, so after a later subitem is set, those gaps no longer fall back to the row's
// callback in CellText.
void StoreCell(Row& row, size_t column, LPWSTR text) {
    if (row.cells.size() <= column) row.cells.resize(column + 1);
    Cell& cell = row.cells[column];
    cell.callback = text == LPSTR_TEXTCALLBACKW;
    cell.text = cell.callback ? std::u16string() : TextOf(text);
}

// Null answers -1. Fields not named in the mask keep the defaults: empty text, width 0, left
// format. The position is clamped to the end, so inserting at 10 among 3 columns appends and
// returns 3. Row cells are keyed by subitem and are not shifted, so an inserted column takes over
// the texts of the subitem index it lands on.
LRESULT InsertColumn(ListViewState& state, WPARAM at, const LVCOLUMNW* column) {
    if (!column) return -1;
    Column made;
    if (column->mask & LVCF_TEXT) made.text = TextOf(column->pszText);
    if (column->mask & LVCF_WIDTH) made.width = std::max(0, column->cx);
    if (column->mask & LVCF_FMT) made.format = column->fmt;
    const size_t index = std::min(static_cast<size_t>(at), state.columns.size());
    state.columns.insert(state.columns.begin() + static_cast<std::ptrdiff_t>(index), made);
    return static_cast<LRESULT>(index);
}

// Only subitem 0 and a nonnegative index are accepted. The index is clamped to the end, so
// inserting at 99 into 2 rows returns 2. No LVN_ITEMCHANGED is sent for the initial state.
LRESULT InsertRow(ListViewState& state, const LVITEMW* item) {
    if (!item || item->iSubItem != 0 || item->iItem < 0) return -1;
    Row made;
    if (item->mask & LVIF_TEXT) StoreCell(made, 0, item->pszText);
    if (item->mask & LVIF_STATE) made.state = item->state & item->stateMask;
    if (item->mask & LVIF_PARAM) made.data = item->lParam;
    const size_t index = std::min(static_cast<size_t>(item->iItem), state.rows.size());
    state.rows.insert(state.rows.begin() + static_cast<std::ptrdiff_t>(index), std::move(made));
    return static_cast<LRESULT>(index);
}

// The subitem picks only which text is set. The lParam and the state belong to the whole row. Text
// and data are stored before the state change, so the parent sees them when the notification
// arrives.
bool SetRow(HWND list, ListViewState& state, const LVITEMW* item) {
    if (!item || item->iItem < 0 || item->iItem >= static_cast<int>(state.rows.size()) || item->iSubItem < 0) return false;
    Row& row = state.rows[static_cast<size_t>(item->iItem)];
    if (item->mask & LVIF_TEXT) StoreCell(row, static_cast<size_t>(item->iSubItem), item->pszText);
    if (item->mask & LVIF_PARAM) row.data = item->lParam;
    if (item->mask & LVIF_STATE) SetRowState(list, item->iItem, item->state, item->stateMask);
    return true;
}

// State bits are masked by the caller's stateMask. The text goes through CellText, so reading a
// callback cell asks the parent. A negative subitem copies an empty text.
bool GetRow(HWND list, const ListViewState& state, LVITEMW* item) {
    if (!item || item->iItem < 0 || item->iItem >= static_cast<int>(state.rows.size())) return false;
    const Row& row = state.rows[static_cast<size_t>(item->iItem)];
    if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
    if (item->mask & LVIF_PARAM) item->lParam = row.data;
    if (item->mask & LVIF_TEXT) CopyText(CellText(list, item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
    return true;
}

// Searches only rows after start; -1 begins at row 0. With no flags, it returns the next row.
// Example: in four rows with only row 2 selected, LVNI_SELECTED from -1 gives 2, and from 2 gives
// -1.
LRESULT NextRow(const ListViewState& state, int start, UINT flags) {
    for (size_t i = static_cast<size_t>(std::max(start + 1, 0)); i < state.rows.size(); ++i) {
        const UINT rowState = state.rows[i].state;
        if ((flags & LVNI_SELECTED) && !(rowState & LVIS_SELECTED)) continue;
        if ((flags & LVNI_FOCUSED) && !(rowState & LVIS_FOCUSED)) continue;
        return static_cast<LRESULT>(i);
    }
    return -1;
}

// A miss keeps iItem at -1 but reports subitem 0.
void SendActivate(HWND list, UINT code, int row, int column, POINT point) {
    NMITEMACTIVATE activate{};
    activate.iItem = row;
    activate.iSubItem = std::max(column, 0);
    activate.ptAction = point;
    NotifyParent(list, &activate.hdr, code);
}

// Focus is taken before anything else. A hit selects and focuses that row, which takes the focus,
// and in single-select mode the selection, from the other rows. A miss clears every row's
// selection but leaves the focus bit alone. pressed is set either way.
void MouseDown(HWND list, POINT point) {
    SetFocus(list);
    ListViewState* state = StateOf<ListViewState>(list);
    if (!state) return;
    state->pressed = true;
    int row = -1, column = -1;
    UINT flags = 0;
    if (HitTest(list, *state, point, &row, &column, &flags)) {
        SetRowState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        SetRowState(list, -1, 0, LVIS_SELECTED);
    }
}

// The hit result is not checked, so a click on empty space still notifies, with iItem -1.
void MouseEvent(HWND list, UINT code, POINT point) {
    ListViewState* state = StateOf<ListViewState>(list);
    if (!state) return;
    int row = -1, column = -1;
    UINT flags = 0;
    HitTest(list, *state, point, &row, &column, &flags);
    SendActivate(list, code, row, column, point);
}

// Returns the hit row or -1, and writes the flags straight into info. For the subitem variant,
// iSubItem is -1 on a miss.
LRESULT HitTestMessage(HWND list, const ListViewState& state, LVHITTESTINFO* info, bool subitem) {
    if (!info) return -1;
    int row = -1, column = -1;
    HitTest(list, state, info->pt, &row, &column, &info->flags);
    info->iItem = row;
    if (subitem) info->iSubItem = row >= 0 ? column : -1;
    return row;
}

}  // namespace

// The row is not checked against the row count; only the column must exist. Example: rows 16 high
// with widths 100 and 50, row 2, column 1 gives {100, 48, 150, 64}, below a header of 16.
bool ListViewCellRect(HWND list, int row, int column, RECT* rect) {
    const ListViewState* state = StateOf<ListViewState>(list);
    if (!state || !rect || row < 0 || column < 0 || static_cast<size_t>(column) >= state->columns.size()) return false;
    const int top = HeaderHeight(list) + row * RowHeight(list);
    const int left = ColumnLeft(*state, static_cast<size_t>(column));
    *rect = RECT{left, top, left + state->columns[static_cast<size_t>(column)].width, top + RowHeight(list)};
    return true;
}

LRESULT ListViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(list);
    // A handle without a window record answers 0.
    if (!window) return 0;
    if (message == WM_NCCREATE) {
        // The state exists only from here on. Messages that arrive before it, or to a window whose
        // control state is another kind, go to DefWindowProcW.
        window->control = std::make_unique<ListViewState>();
        return TRUE;
    }
    ListViewState* state = StateOf<ListViewState>(list);
    if (!state) return DefWindowProcW(list, message, wParam, lParam);
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            const DWORD old = state->extendedStyle;
            // A zero wParam means every bit is affected. The old style is returned. Example: old
            // 0x1, wParam 0 and lParam 0x20 give 0x20.
            const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
            state->extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return state->extendedStyle;
        case LVM_INSERTCOLUMNW:
            return InsertColumn(*state, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
        case LVM_DELETECOLUMN:
            // Cells stay keyed by subitem index, so deleting a column does not move the texts of
            // later subitems.
            if (wParam >= state->columns.size()) return FALSE;
            state->columns.erase(state->columns.begin() + static_cast<std::ptrdiff_t>(wParam));
            return TRUE;
        case LVM_GETCOLUMNW: {
            auto* column = reinterpret_cast<LVCOLUMNW*>(lParam);
            if (!column || wParam >= state->columns.size()) return FALSE;
            const Column& source = state->columns[wParam];
            if (column->mask & LVCF_WIDTH) column->cx = source.width;
            if (column->mask & LVCF_FMT) column->fmt = source.format;
            if (column->mask & LVCF_TEXT) CopyText(source.text, column->pszText, column->cchTextMax);
            // The subitem reported is the column's position.
            if (column->mask & LVCF_SUBITEM) column->iSubItem = static_cast<int>(wParam);
            return TRUE;
        }
        case LVM_GETCOLUMNWIDTH:
            return wParam < state->columns.size() ? state->columns[wParam].width : 0;
        case LVM_SETCOLUMNWIDTH:
            if (wParam >= state->columns.size()) return FALSE;
            // The low word is read as signed and negatives become 0. Example: lParam 0xFFFF is -1,
            // so the width becomes 0.
            state->columns[wParam].width = std::max(0, static_cast<int>(static_cast<SHORT>(LOWORD(lParam))));
            return TRUE;
        case LVM_INSERTITEMW:
            return InsertRow(*state, reinterpret_cast<const LVITEMW*>(lParam));
        case LVM_SETITEMW:
            return SetRow(list, *state, reinterpret_cast<const LVITEMW*>(lParam)) ? TRUE : FALSE;
        case LVM_SETITEMTEXTW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            if (!item) return FALSE;
            // A copy of the caller's item is used so their record is not changed. Only the row,
            // taken from wParam, and the mask are replaced; the subitem and text come from the
            // caller.
            LVITEMW text = *item;
            text.iItem = static_cast<int>(wParam);
            text.mask = LVIF_TEXT;
            return SetRow(list, *state, &text) ? TRUE : FALSE;
        }
        case LVM_GETITEMW:
            return GetRow(list, *state, reinterpret_cast<LVITEMW*>(lParam)) ? TRUE : FALSE;
        case LVM_GETITEMTEXTW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            if (!item) return 0;
            // Returns what CopyText returns. A callback cell asks the parent.
            return CopyText(CellText(list, static_cast<int>(wParam), item->iSubItem), item->pszText, item->cchTextMax);
        }
        case LVM_GETITEMCOUNT:
            return static_cast<LRESULT>(state->rows.size());
        case LVM_DELETEITEM:
            // Deleting rows sends no notification.
            if (wParam >= state->rows.size()) return FALSE;
            state->rows.erase(state->rows.begin() + static_cast<std::ptrdiff_t>(wParam));
            return TRUE;
        case LVM_DELETEALLITEMS:
            state->rows.clear();
            return TRUE;
        case LVM_GETNEXTITEM:
            // A wParam of -1 starts the search at row 0. Only the low word of lParam carries
            // flags.
            return NextRow(*state, static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
        case LVM_SETITEMSTATE: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            if (!item) return FALSE;
            // A wParam of -1 applies the bits to every row.
            return SetRowState(list, static_cast<int>(wParam), item->state, item->stateMask) ? TRUE : FALSE;
        }
        case LVM_GETITEMSTATE:
            // lParam is the mask of bits wanted. A row out of range answers 0.
            return wParam < state->rows.size() ? state->rows[wParam].state & static_cast<UINT>(lParam) : 0;
        case LVM_GETSELECTEDCOUNT:
            return std::count_if(state->rows.begin(), state->rows.end(),
                                 [](const Row& row) { return (row.state & LVIS_SELECTED) != 0; });
        case LVM_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            // Needs at least one column. The rectangle spans every column, from x 0 to the total
            // width, with the height of column 0's cell in that row.
            if (!rect || wParam >= state->rows.size() || state->columns.empty()) return FALSE;
            RECT first{};
            ListViewCellRect(list, static_cast<int>(wParam), 0, &first);
            *rect = RECT{0, first.top, TotalWidth(*state), first.bottom};
            return TRUE;
        }
        case LVM_GETSUBITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!rect || wParam >= state->rows.size()) return FALSE;
            // On input, rect->top carries the subitem index. The cell's rectangle then overwrites
            // the record.
            return ListViewCellRect(list, static_cast<int>(wParam), rect->top, rect) ? TRUE : FALSE;
        }
        case LVM_HITTEST:
            return HitTestMessage(list, *state, reinterpret_cast<LVHITTESTINFO*>(lParam), false);
        case LVM_SUBITEMHITTEST:
            return HitTestMessage(list, *state, reinterpret_cast<LVHITTESTINFO*>(lParam), true);
        // Nothing scrolls here, so there is nothing to do.
        case LVM_ENSUREVISIBLE:
            return TRUE;
        case LVM_UPDATE:
        case LVM_REDRAWITEMS:
            // Only marks the window for repainting.
            window->invalid = true;
            return TRUE;
        case WM_LBUTTONDOWN:
            MouseDown(list, point);
            return 0;
        case WM_LBUTTONUP:
            // A release without an earlier press in this control sends nothing.
            if (!state->pressed) return 0;
            state->pressed = false;
            MouseEvent(list, NM_CLICK, point);
            return 0;
        // A double click neither checks pressed nor changes the selection.
        case WM_LBUTTONDBLCLK:
            MouseEvent(list, NM_DBLCLK, point);
            return 0;
        case WM_KEYDOWN: {
            // Only wVKey is filled in, and the key moves no selection here.
            NMLVKEYDOWN key{};
            key.wVKey = static_cast<WORD>(wParam);
            NotifyParent(list, &key.hdr, LVN_KEYDOWN);
            return 0;
        }
        default:
            return DefWindowProcW(list, message, wParam, lParam);
    }
}

}  // namespace win32
