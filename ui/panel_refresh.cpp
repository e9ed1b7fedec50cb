/*
 * Brings the Engrave Panel's child dialog in line with the current layer's line settings.
 * RefreshEngravePanel disables the whole dialog while there is no current document. Otherwise it
 * reads the layer's settings into object->panelSettings and refills the level-map list. It then
 * writes each setting into its control through Show and Select. Without a layer, panelSettings
 * keeps its earlier values, and the controls still show them.
 */
#include "ui/panel_refresh.h"

#include <cassert>
#include <string>

#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/level_map_list.h"
#include "ui/panel_text.h"

namespace {

void Show(HWND dialog, int id, const std::string& text) {
    ShowControlText(GetDlgItem(dialog, id), text);
}

// The index travels as WPARAM, so -1 becomes all ones, which CB_SETCURSEL takes as clearing the
// selection.
void Select(HWND dialog, int id, int32_t index) {
    SendMessageW(GetDlgItem(dialog, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ShowSettings(VelmarPlugin* object, HWND dialog) {
    const LayerLineSettings& s = object->panelSettings;
    Select(dialog, 6, s.drawingMode);
    Select(dialog, 7, s.headCapShape);
    Select(dialog, 10, s.tailCapShape);
    Show(dialog, 8, FormatInteger(s.headCapLength));
    Show(dialog, 9, FormatInteger(s.tailCapLength));
    Show(dialog, 14, FormatInteger(s.dashLevel));
    // The dash size shows only for a positive dash level; its edit is disabled while the level is
    // 0.
    Show(dialog, 16, s.dashLevel <= 0 ? std::string() : FormatFixed2Trimmed(s.dashSize));
    EnableWindow(GetDlgItem(dialog, 16), s.dashLevel != 0);
    Show(dialog, 22, FormatFixed2Trimmed(s.waveAmplitude));
    Show(dialog, 20, s.waveAmplitude <= 0 ? std::string() : FormatFixed2Trimmed(s.waveLength));
    EnableWindow(GetDlgItem(dialog, 20), s.waveAmplitude > 0);
    Show(dialog, 24, s.dividerName);
    SendMessageW(GetDlgItem(dialog, 23), BM_SETCHECK, s.fuseBlackWhite ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

void RefreshEngravePanel(VelmarPlugin* object) {
    assert(object);
    const HWND dialog = object->panelDialog;
    if (!dialog) return;
    HostDocument document = nullptr;
    if (suites::Document->GetCurrentDocument(&document) != 0 || !document) {
        EnableWindow(dialog, FALSE);
        return;
    }
    EnableWindow(dialog, TRUE);
    HostLayer layer = nullptr;
    // A failing layer query counts as no layer, so the stored settings are kept rather than
    // overwritten.
    if (suites::Layer->GetCurrentLayer(&layer) != 0) layer = nullptr;
    if (layer) ReadLayerLineSettings(layer, object->panelSettings);
    FillLevelMapList(object);
    ShowSettings(object, dialog);
    // Only these layer-bound controls follow the layer's presence; the others stay enabled as long
    // as a document exists.
    for (const int id : {4, 6, 7, 10, 8, 9}) EnableWindow(GetDlgItem(dialog, id), layer != nullptr);
}
