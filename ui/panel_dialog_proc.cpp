/*
 * Routes the panel dialog's messages to the plug-in object. PanelDialogProc keeps the object as a
 * window property on WM_INITDIALOG and reads it back for every later message. Without the property
 * it answers 0; with it, PanelDialogHandler does the work. The control handles are noted in the
 * object before the controls are set up. Colour messages answer with the object's brush and
 * colours. Notifications are answered from the tooltip and level-map cell texts. Commands run
 * OnPanelCommand inside the host's application context.
 */
#include "ui/panel_dialog_proc.h"

#include <cassert>

#include "sdk/suites/user_interface_theme_suite.h"
#include "shell/app_context_guard.h"
#include "shell/velmar_plugin.h"
#include "ui/level_map_list.h"
#include "ui/panel_controls.h"
#include "ui/panel_edits.h"
#include "ui/panel_theme.h"
#include "ui/panel_tooltips.h"

WNDPROC gLevelMapListOwnProc = nullptr;

namespace {

// Runs before InitDialog, so the object holds the controls' handles while they are set up.
void NoteControls(VelmarPlugin* object, HWND dialog) {
    object->levelMapList = GetDlgItem(dialog, 4);
    object->modeCombo = GetDlgItem(dialog, 6);
    object->headCapCombo = GetDlgItem(dialog, 7);
    object->headCapEdit = GetDlgItem(dialog, 8);
    object->tailCapEdit = GetDlgItem(dialog, 9);
    object->tailCapCombo = GetDlgItem(dialog, 10);
    object->dashLevelEdit = GetDlgItem(dialog, 14);
    object->dashSizeEdit = GetDlgItem(dialog, 16);
    object->waveLengthEdit = GetDlgItem(dialog, 20);
    object->waveAmplitudeEdit = GetDlgItem(dialog, 22);
    object->fuseCheckBox = GetDlgItem(dialog, 23);
    object->dividerEdit = GetDlgItem(dialog, 24);
}

// Before the first brightness notification the colours are the theme's too,
// so that static text and the brush agree.
void InitDialog(VelmarPlugin* object, HWND dialog) {
    // The brush is made only once. While one exists, the stored colours and the brush stay as they
    // are.
    if (!object->panelBrush) {
        object->staticBackgroundColor = ReadThemeColor(kHostThemeStaticBackground);
        object->staticTextColor = ReadThemeColor(kHostThemeStaticText);
        object->panelBrush = CreateSolidBrush(object->staticBackgroundColor);
    }
    // The answered result is ignored, and the rest of the dialog is set up anyway.
    InitPanelControls(object, dialog);  // a missing column leaves the list as it is
    // Empty theme names take the visual style off these three controls, so that the colours
    // answered at WM_CTLCOLORSTATIC show on them.
    for (const int id : {23, 11, 17}) SetWindowTheme(GetDlgItem(dialog, id), u"", u"");
}

// The tip of the control that sent the request: the tool's id is the control
// window when the tool's flags say so, else the control id itself.
void AnswerTooltipText(NMTTDISPINFOW* request) {
    const UINT_PTR tool = request->hdr.idFrom;
    const int id = (request->uFlags & TTF_IDISHWND) ? GetDlgCtrlID(reinterpret_cast<HWND>(tool))
                                                     : static_cast<int>(tool);
    request->lpszText = const_cast<LPWSTR>(PanelTooltipText(id));
}

void AnswerCellText(const VelmarPlugin* object, NMLVDISPINFOW* request) {
    LVITEMW& item = request->item;
    // Nothing is written unless text is asked for and a real buffer is given, not the callback
    // marker.
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.pszText == LPSTR_TEXTCALLBACKW) return;
    LevelMapCellText(object, item.iItem, item.iSubItem, item.pszText, item.cchTextMax);
}

INT_PTR OnNotify(VelmarPlugin* object, NMHDR* header) {
    // A null header answers 0.
    if (!header) return 0;
    if (header->code == TTN_GETDISPINFOW) {
        AnswerTooltipText(reinterpret_cast<NMTTDISPINFOW*>(header));
    } else if (header->code == LVN_GETDISPINFOW) {
        AnswerCellText(object, reinterpret_cast<NMLVDISPINFOW*>(header));
    }
    // Both notifications are answered through their structures, so the result is always 0.
    return 0;
}

}  // namespace

INT_PTR PanelDialogHandler(VelmarPlugin* object, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    assert(object);
    switch (message) {
        case WM_INITDIALOG:
            InitDialog(object, dialog);
            // Answering 1 lets the system set the default focus.
            return 1;
        case WM_CTLCOLORDLG:
            // Returning the brush handle from the dialog procedure is how the dialog's background
            // is painted with it.
            return reinterpret_cast<INT_PTR>(object->panelBrush);
        case WM_CTLCOLORSTATIC: {
            const auto context = reinterpret_cast<HDC>(wParam);
            SetTextColor(context, object->staticTextColor);
            SetBkColor(context, object->staticBackgroundColor);
            return reinterpret_cast<INT_PTR>(object->panelBrush);
        }
        case WM_MOUSEMOVE:
            AddPanelTooltips(object, dialog);
            return 0;
        case WM_DESTROY:
            // The field is cleared so that nothing later finds a destroyed tooltip window.
            if (object->panelTooltip) DestroyWindow(object->panelTooltip);
            object->panelTooltip = nullptr;
            return 0;
        case WM_NOTIFY:
            return OnNotify(object, reinterpret_cast<NMHDR*>(lParam));
        case WM_COMMAND: {
            // The guard lasts for the whole command, including the writes to the document that
            // OnPanelCommand makes.
            AppContextGuard context(object->PluginRef());
            // The low word is the control id and the high word is the notification code.
            OnPanelCommand(object, dialog, LOWORD(wParam), HIWORD(wParam));
            return 0;
        }
        default:
            return 0;
    }
}

INT_PTR PanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* object = reinterpret_cast<VelmarPlugin*>(lParam);
        // The property is set even when lParam is null. Every later message then finds no object
        // and answers 0.
        SetPropW(dialog, kPanelObjectProperty, reinterpret_cast<HANDLE>(lParam));
        if (!object) return 1;
        NoteControls(object, dialog);
        return PanelDialogHandler(object, dialog, message, wParam, lParam);
    }
    auto* object = static_cast<VelmarPlugin*>(GetPropW(dialog, kPanelObjectProperty));
    // Messages that arrive before WM_INITDIALOG find no property and answer 0.
    if (!object) return 0;
    return PanelDialogHandler(object, dialog, message, wParam, lParam);
}
