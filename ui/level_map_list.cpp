/*
 * Edits the panel's level map from its list control. LevelMapListProc finds the plugin object
 * through a window property, lets Delete and double clicks change the nodes, and then passes the
 * message on. Each edit changes the nodes in panelSettings and the list rows together, so a row
 * index is always a node index. It then writes the whole map with WriteLevelProfile and redraws
 * the document. The rows hold no text: LevelMapCellText makes each cell's text from the nodes
 * whenever the list asks for it.
 */
#include "ui/level_map_list.h"

#include <cassert>
#include <string>

#include "resources/resource_ids.h"
#include "shell/app_context_guard.h"
#include "shell/localized_string.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/level_map_node_dialog.h"
#include "document/level_nodes.h"
#include "ui/panel_dialog_proc.h"
#include "ui/panel_text.h"

namespace {

// The selected row with the highest index, -1 for none.
int32_t LastSelectedRow(HWND list) {
    int32_t last = -1;
    // LVM_GETNEXTITEM searches after the given row, starting from -1, so selected rows come in
    // rising order and the last one seen is the highest: rows 2 and 5 selected give 2, then 5,
    // then -1, and the answer is 5.
    for (LRESULT row = -1;;) {
        row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED);
        if (row < 0) return last;
        last = static_cast<int32_t>(row);
    }
}

void DeleteSelectedNode(VelmarPlugin* object, HWND list) {
    AppContextGuard context(object->PluginRef());
    const int32_t row = LastSelectedRow(list);
    // The row is checked against the bounded node count, so a row beyond the stored nodes removes
    // nothing. The list row goes first and the node second, so both stay at the same indices.
    if (row >= 0 && row < BoundedLevelNodeCount(object->panelSettings)) {
        SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
        RemoveLevelNode(object->panelSettings, row);
        WriteLevelProfile(object->panelSettings.levelNodes, object->panelSettings.levelNodeCount);
    }
    // The list takes the focus back on both paths.
    SetFocus(list);
}

// The row under a point of the list's client area, -1 for none.
int32_t RowAt(HWND list, LPARAM point) {
    LVHITTESTINFO hit{};
    // The point holds signed client coordinates. The hit test answers -1 when no item is under the
    // point.
    hit.pt = POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    return static_cast<int32_t>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void AddNode(VelmarPlugin* object) {
    AppContextGuard context(object->PluginRef());
    // A new node starts the dialog at 100 and 100 percent. Cancel returns before anything is
    // changed or written.
    LevelNode node{100.0f, 100.0f};
    if (RunLevelNodeDialog(object->panelDialog, &node) != IDOK) return;
    // By the insertion rule, the node may replace one with the same input rather than adding a
    // row.
    PlaceLevelNode(object, node);
    WriteLevelProfile(object->panelSettings.levelNodes, object->panelSettings.levelNodeCount);
}

void DoubleClick(VelmarPlugin* object, HWND list, LPARAM point) {
    const int32_t row = RowAt(list, point);
    if (row >= 0 && row < BoundedLevelNodeCount(object->panelSettings)) {
        EditLevelNode(object, row);
    } else if (BoundedLevelNodeCount(object->panelSettings) < kMaxLevelNodes) {
        AddNode(object);
    } else {
        // An empty spot adds a node only while the bounded count is below kMaxLevelNodes.
        ShowLocalizedAlert(kStrLevelMapFull);  // a double click that adds nothing says why
    }
}

void LevelMapListHandler(VelmarPlugin* object, HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    // The document is redrawn after either gesture, even when the edit changed nothing.
    if (message == WM_KEYDOWN && wParam == VK_DELETE) {
        DeleteSelectedNode(object, list);
        suites::Document->RedrawDocument();
    } else if (message == WM_LBUTTONDBLCLK) {
        DoubleClick(object, list, lParam);
        suites::Document->RedrawDocument();
    }
}

}  // namespace

LRESULT LevelMapListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without the object property the message is answered 0 and goes no further, not even to the
    // list's own procedure.
    auto* object = static_cast<VelmarPlugin*>(GetPropW(list, kPanelObjectProperty));
    if (!object) return 0;
    LevelMapListHandler(object, list, message, wParam, lParam);
    // The level map reacts before the list's own procedure sees the message. A null saved
    // procedure falls back to DefWindowProcW.
    if (!gLevelMapListOwnProc) return DefWindowProcW(list, message, wParam, lParam);
    return CallWindowProcW(gLevelMapListOwnProc, list, message, wParam, lParam);
}

LRESULT InsertLevelMapRow(HWND list, int32_t index) {
    LVITEMW item{};
    // With LPSTR_TEXTCALLBACKW the list asks for each cell's text (LVN_GETDISPINFOW) whenever it
    // draws, so a changed node only needs its row redrawn.
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.iItem = index;
    item.pszText = LPSTR_TEXTCALLBACKW;
    return SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void FillLevelMapList(VelmarPlugin* object) {
    assert(object);
    LayerLineSettings& settings = object->panelSettings;
    // The bounded count is stored back before any row is made, so the loop below never passes the
    // node array.
    settings.levelNodeCount = BoundedLevelNodeCount(settings);
    const HWND list = object->levelMapList;
    if (!list) return;
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (int32_t row = 0; row < settings.levelNodeCount; ++row) {
        // A failed insert stops the fill, leaving fewer rows than nodes.
        if (InsertLevelMapRow(list, row) < 0) break;
    }
}

void LevelMapCellText(const VelmarPlugin* object, int32_t row, int32_t column, char16_t* buffer, int32_t size) {
    if (!buffer || size <= 0) return;
    // The buffer is emptied first, so every early return leaves an empty, terminated string.
    buffer[0] = u'\0';
    const LayerLineSettings& settings = object->panelSettings;
    if (row < 0 || row >= BoundedLevelNodeCount(settings)) return;
    const LevelNode& node = settings.levelNodes[row];
    const float value = column == 0 ? node.input : column == 1 ? node.output : 0.0f;
    const std::string text = FormatLevelCell(value);
    int32_t i = 0;
    // Each byte is widened unchanged, and copying stops one unit short of size so the terminator
    // fits: size 4 with "12.5 %" gives "12.".
    for (; i + 1 < size && i < static_cast<int32_t>(text.size()); ++i) buffer[i] = static_cast<char16_t>(text[i]);
    buffer[i] = u'\0';
}
