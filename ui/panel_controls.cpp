/*
 * Sets up the panel dialog's controls when it starts and supplies the window procedures that
 * replace those of its list and edits. InitPanelControls measures the level-map list once, sizes
 * the list's two columns and the combo boxes' item heights from that measure, widens and clips the
 * combo boxes, and puts the panel procedures on the edits. Subclass keeps the first procedure it
 * replaces in a global for each kind of control, and PassOn hands every message the panel
 * procedures do not handle to that kept procedure.
 */
#include "ui/panel_controls.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "resources/resource_ids.h"
#include "shell/localized_string.h"
#include "shell/plugin_globals.h"
#include "shell/velmar_plugin.h"
#include "ui/level_map_list.h"
#include "ui/list_funcs.h"
#include "ui/panel_dialog_proc.h"
#include "ui/panel_text.h"

namespace {

// The edits' own procedures, kept the first time one is replaced.
WNDPROC gCapLengthEditOwnProc = nullptr;
WNDPROC gPanelEditOwnProc = nullptr;

// Whole-row selection and grid lines, set before any column is added.
constexpr DWORD kLevelMapListStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;  // 0x21
constexpr UINT kColumnMask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;   // 0xF
// The column titles are loaded into 16-unit buffers, so at most 15 units of a title show.
constexpr int kColumnTextUnits = 16;
// The shown cap length the arrow keys step within.
constexpr int kArrowCapLengthMax = 10;

// Puts proc on the control and answers the procedure it replaced. The replaced one is kept only
// while ownProc is still null and it is not proc itself. Keeping proc would make PassOn call the
// same procedure again without end. All edits of one kind share one kept procedure.
WNDPROC Subclass(HWND control, WNDPROC proc, WNDPROC& ownProc) {
    const auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    if (!ownProc && old != proc) ownProc = old;
    return old;
}

// Without a kept procedure the message goes to DefWindowProcW.
LRESULT PassOn(WNDPROC ownProc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ownProc ? CallWindowProcW(ownProc, window, message, wParam, lParam)
                   : DefWindowProcW(window, message, wParam, lParam);
}

// The list's window width in pixels / 60.
double ListUnit(HWND list) {
    RECT rect{};
    GetWindowRect(list, &rect);
    // For example, a 300-pixel-wide list gives a unit of 5.0: columns of 150 pixels and combo
    // items 45 pixels high.
    return (rect.right - rect.left) / 60.0;
}

HostErr InitLevelMapList(VelmarPlugin* object, HWND list, double unit) {
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, kLevelMapListStyle);
    HostErr result = 0;
    // Two columns, titled by string kStrLevelMapInput and the one after it, inserted at positions
    // 0 and 1.
    for (int i = 0; i < 2; ++i) {
        char16_t text[kColumnTextUnits] = {};
        LoadLocalizedStringW(gModuleHandle, static_cast<uint32_t>(kStrLevelMapInput + i), text, kColumnTextUnits);
        LVCOLUMNW column{};
        column.mask = kColumnMask;
        column.fmt = LVCFMT_FIXED_WIDTH;
        // Each column is 30 units, half of the 60 the width was divided by, so the two together
        // span the list's window width.
        column.cx = static_cast<int>(std::trunc(unit * 30));
        column.pszText = text;
        column.iSubItem = i;
        // A negative answer means the column was not added. The loop stops there, but the
        // property, the procedure and the disabling below still happen.
        if (SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)) < 0) {
            result = kErrListColumn;
            break;
        }
    }
    // Under the dialog's property name, so that LevelMapListProc can find the plug-in object from
    // the list.
    SetPropW(list, kPanelObjectProperty, object);
    Subclass(list, &LevelMapListProc, gLevelMapListOwnProc);
    EnableWindow(list, FALSE);
    return result;
}

// Item heights, then the combo box widened by `extra` and clipped to its
// original width, which hides the drop-down arrow. The region is kept.
void FitCombo(HWND combo, const RECT& original, int itemHeight, int extra, HRGN& region) {
    // Index -1 sets the height of the selection field, and 0 sets the height of the list items.
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, itemHeight);
    const int width = original.right - original.left;
    const int height = original.bottom - original.top;
    // GetWindowRect gives screen coordinates, and MoveWindow needs the parent's client
    // coordinates.
    POINT at{original.left, original.top};
    ScreenToClient(GetParent(combo), &at);
    MoveWindow(combo, at.x, at.y, width + extra, height, FALSE);
    // The region is in the combo's own coordinates and has the original width, so the `extra`
    // pixels on the right are clipped away.
    region = CreateRectRgn(0, 0, width, height);
    SetWindowRgn(combo, region, FALSE);
}

void InitModeCombo(HWND combo, int itemHeight, int extra, HRGN& region) {
    RECT original{};
    GetWindowRect(combo, &original);
    // Four entries, from consecutive strings, inserted at index equal to the mode. ComboChanged
    // writes the selected index as the drawing mode.
    for (int mode = 0; mode < 4; ++mode) {
        char16_t text[32] = {};
        LoadLocalizedStringW(gModuleHandle, static_cast<uint32_t>(kStrDrawingModeNormal + mode), text, 32);
        ListInsertTextW(combo, mode, text);
    }
    FitCombo(combo, original, itemHeight, extra, region);
}

// Unlike the mode combo, this one is fitted before its entries are filled from the menu.
void InitCapCombo(HWND combo, int menuId, int itemHeight, int extra, HRGN& region) {
    RECT original{};
    GetWindowRect(combo, &original);
    FitCombo(combo, original, itemHeight, extra, region);
    ListFillFromMenu(combo, menuId);
}

}  // namespace

HostErr InitPanelControls(VelmarPlugin* object, HWND dialog) {
    assert(object && dialog);
    // Control 4 is the level-map list. Its width sets the unit for the columns and for the combos'
    // item heights.
    const HWND list = GetDlgItem(dialog, 4);
    const double unit = ListUnit(list);
    // Only the column result is answered. The combos and edits are set up whether or not it
    // failed.
    const HostErr result = InitLevelMapList(object, list, unit);
    const int itemHeight = static_cast<int>(std::lround(unit * 9.0));
    // The extra width follows the interface scale: at 1.5 it is 30 pixels.
    const int extra = static_cast<int>(std::lround(object->interfaceScale * 20.0));
    InitModeCombo(GetDlgItem(dialog, 6), itemHeight, extra, object->comboRegions[0]);
    InitCapCombo(GetDlgItem(dialog, 7), kHeadCapMenuId, itemHeight, extra, object->comboRegions[1]);
    InitCapCombo(GetDlgItem(dialog, 10), kTailCapMenuId, itemHeight, extra, object->comboRegions[2]);
    for (const int id : {8, 9}) Subclass(GetDlgItem(dialog, id), &CapLengthEditProc, gCapLengthEditOwnProc);
    for (const int id : {14, 16, 20, 22, 24}) Subclass(GetDlgItem(dialog, id), &PanelEditProc, gPanelEditOwnProc);
    // Disabled until a refresh finds a document.
    EnableWindow(dialog, FALSE);
    return result;
}

LRESULT CapLengthEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        if (wParam == VK_RETURN) {
            const int other = GetDlgCtrlID(edit) == 8 ? 9 : 8;
            SetFocus(GetDlgItem(GetParent(edit), other));
            return 0;
        }
        if (wParam == VK_UP || wParam == VK_DOWN) {
            // The shown number is first held to -1..11, so that one step lands inside 0..10. For
            // example, "25" with Down shows 10, "-3" with Up shows 0, and 10 with Up stays 10.
            // Only the text changes; nothing is written here.
            const long shown = std::clamp(ParseInteger(ReadControlText(edit, 31)), -1L, kArrowCapLengthMax + 1L);
            const long step = wParam == VK_UP ? 1 : -1;
            const long next = std::clamp(shown + step, 0L, static_cast<long>(kArrowCapLengthMax));
            ShowControlText(edit, FormatInteger(static_cast<int32_t>(next)));
            return 0;
        }
    }
    return PassOn(gCapLengthEditOwnProc, edit, message, wParam, lParam);
}

LRESULT PanelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        SetFocus(GetParent(edit));
        return 0;
    }
    return PassOn(gPanelEditOwnProc, edit, message, wParam, lParam);
}
