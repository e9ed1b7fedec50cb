#include "ui/panel_dialog_proc.h"

#include "shell/velmar_plugin.h"
#include "ui/panel_tooltips.h"

WNDPROC gLevelMapListOwnProc = nullptr;

namespace {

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

// The tip of the control that sent the request: the tool's id is the control
// window when the tool's flags say so, else the control id itself.
void AnswerTooltipText(NMTTDISPINFOW* request) {
    const UINT_PTR tool = request->hdr.idFrom;
    const int id = (request->uFlags & TTF_IDISHWND) ? GetDlgCtrlID(reinterpret_cast<HWND>(tool))
                                                     : static_cast<int>(tool);
    request->lpszText = const_cast<LPWSTR>(PanelTooltipText(id));
}

}  // namespace

INT_PTR PanelDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetPropW(dialog, kPanelObjectProperty, reinterpret_cast<HANDLE>(lParam));
        if (auto* object = reinterpret_cast<VelmarPlugin*>(lParam)) NoteControls(object, dialog);
        return 1;
    }
    auto* object = static_cast<VelmarPlugin*>(GetPropW(dialog, kPanelObjectProperty));
    if (!object) return 0;
    switch (message) {
        case WM_MOUSEMOVE:
            AddPanelTooltips(object, dialog);
            return 0;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header && header->code == TTN_GETDISPINFOW)
                AnswerTooltipText(reinterpret_cast<NMTTDISPINFOW*>(header));
            return 0;
        }
        case WM_DESTROY:
            if (object->panelTooltip) DestroyWindow(object->panelTooltip);
            object->panelTooltip = nullptr;
            return 0;
        default:
            return 0;
    }
}
