// Reading controls as the user sees them: texts, combo box entries and
// selection, list view rows (callback cells asked for, as when the list is
// drawn), the tip a tooltip shows, themes and repaints.
#include <algorithm>

#include "win32/controls.h"
#include "win32/user_actions.h"
#include "win32/window_store.h"

namespace standin {

namespace {

// An extended combo box keeps its entries in an inner combo box, so readers query that one; any
// other window is returned unchanged.
HWND ListOfCombo(HWND combo) {
    const win32::Window* record = win32::FindWindowRecord(combo);
    if (record && win32::NamesEqual(record->className, u"ComboBoxEx32")) {
        return reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    }
    return combo;
}

}  // namespace

std::u16string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One more character than the length, so the terminator fits.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    // Shrinks the string to the count actually copied, which drops the terminator and any
    // shortfall.
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

bool CheckMark(HWND window, bool* checked) {
    const win32::Window* record = win32::FindWindowRecord(window);
    if (!record || !win32::NamesEqual(record->className, u"Button")) return false;
    // Only check-box and radio-button kinds report a mark; push buttons and other kinds return
    // false with *checked left untouched.
    switch (record->style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            *checked = SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
            return true;
        default:
            return false;
    }
}

std::vector<std::u16string> ComboEntries(HWND combo) {
    const HWND list = ListOfCombo(combo);
    std::vector<std::u16string> entries;
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        // A failed length query (negative) is clamped to 0, which gives an empty entry; the extra
        // character holds the terminator.
        std::u16string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        // Cuts the string back to the reported length, so the terminator is not part of the entry.
        text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
        entries.push_back(std::move(text));
    }
    return entries;
}

int ComboSelection(HWND combo) {
    if (!IsWindow(combo)) return -1;
    // -1 here matches what the control answers when nothing is selected.
    return static_cast<int>(SendMessageW(ListOfCombo(combo), CB_GETCURSEL, 0, 0));
}

int ListRowCount(HWND list) {
    return IsWindow(list) ? static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

std::vector<std::u16string> ListRow(HWND list, int row) {
    std::vector<std::u16string> cells;
    if (row < 0 || row >= ListRowCount(list)) return cells;
    RECT ignored{};
    // Columns are counted by asking for cell rectangles; the first column whose rectangle is
    // refused ends the row.
    for (int column = 0; win32::ListViewCellRect(list, row, column, &ignored); ++column) {
        // Zeroed so a cell that receives no text reads as empty.
        WCHAR buffer[260] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = 260;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        cells.emplace_back(buffer);
    }
    return cells;
}

std::vector<int> SelectedRows(HWND list) {
    std::vector<int> rows;
    if (!IsWindow(list)) return rows;
    // A start of -1 searches from the first row, and the loop ends when the control answers -1
    // because no later row is selected.
    for (LRESULT row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED); row >= 0;
         row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)) {
        rows.push_back(static_cast<int>(row));
    }
    return rows;
}

std::u16string TooltipText(HWND tooltip) {
    return win32::TooltipShownText(tooltip);
}

bool WindowTheme(HWND window, std::u16string* subAppName, std::u16string* subIdList) {
    const win32::Window* record = win32::FindWindowRecord(window);
    // An unthemed or unknown window reports false and leaves both outputs unchanged; either output
    // may be null.
    if (!record || !record->themed) return false;
    if (subAppName) *subAppName = record->themeSubApp;
    if (subIdList) *subIdList = record->themeIdList;
    return true;
}

int PaintCount(HWND window) {
    const win32::Window* record = win32::FindWindowRecord(window);
    // 0 for an unknown window, the same as a window that has not been painted yet.
    return record ? record->paints : 0;
}

}  // namespace standin
