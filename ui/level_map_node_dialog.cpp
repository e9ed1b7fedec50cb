/*
 * Edits one level node in a modal dialog and applies node edits to the panel's map and list.
 * RunLevelNodeDialog passes the node as the dialog's user data. The init procedure fills two
 * percent edits from it and hooks OK to LevelNodeDialogApply, which writes the edited values back
 * into that same node. Cancel leaves the node as it was. PlaceLevelNode and EditLevelNode then
 * change panelSettings and mirror the result in the list rows.
 */
#include "ui/level_map_node_dialog.h"

#include <cassert>

#include "resources/resource_ids.h"
#include "shell/app_context_guard.h"
#include "shell/plugin_globals.h"
#include "shell/velmar_plugin.h"
#include "ui/level_map_list.h"
#include "document/level_nodes.h"
#include "ui/item_funcs.h"
#include "ui/toolkit_tables.h"
#include "ui/unit_values.h"

namespace {

// Item numbers of the input and output edits in the dialog resource.
constexpr int32_t kInputEdit = 4;
constexpr int32_t kOutputEdit = 6;
constexpr float kPercentMinimum = 0.0f;
constexpr float kPercentMaximum = 100.0f;

void InitPercentEdit(HWND edit, float value) {
    // The range and unit are set before the value is shown.
    ItemInitReal(edit, kUnitPercent, kPercentMinimum, kPercentMaximum);
    gItemFuncs->ItemSetRealValue(edit, value);
}

// Redraws the row of a node whose values changed.
void RedrawRow(HWND list, int32_t row) {
    // LVM_REDRAWITEMS takes a first and a last index, here the same row. LVM_UPDATE then has the
    // list process it.
    SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
    SendMessageW(list, LVM_UPDATE, static_cast<WPARAM>(row), 0);
}

}  // namespace

void LevelNodeDialogInit(HWND dialog) {
    auto* node = static_cast<LevelNode*>(gDialogFuncs->DialogGetUserData(dialog));
    if (!node) return;
    InitPercentEdit(gDialogFuncs->DialogGetItem(dialog, kInputEdit), node->input);
    InitPercentEdit(gDialogFuncs->DialogGetItem(dialog, kOutputEdit), node->output);
    // Values are copied only by OK's notify procedure, so a canceled dialog never touches the
    // node.
    gItemFuncs->ItemSetNotifyProc(gDialogFuncs->DialogGetItem(dialog, IDOK), &LevelNodeDialogApply);
}

void LevelNodeDialogApply(HWND control, int32_t) {
    const HWND dialog = gItemFuncs->ItemGetDialog(control);
    auto* node = static_cast<LevelNode*>(gDialogFuncs->DialogGetUserData(dialog));
    if (!node) return;
    node->input = static_cast<float>(gItemFuncs->ItemGetRealValue(gDialogFuncs->DialogGetItem(dialog, kInputEdit)));
    node->output = static_cast<float>(gItemFuncs->ItemGetRealValue(gDialogFuncs->DialogGetItem(dialog, kOutputEdit)));
}

int32_t RunLevelNodeDialog(HWND owner, LevelNode* node) {
    assert(node);
    // The resource id is shifted by gLanguageOffset. The node pointer becomes the dialog's user
    // data.
    return gDialogFuncs->RunModalDialog(owner, "AddLevelNode", kLevelNodeDialogId + gLanguageOffset, 0,
                                        &LevelNodeDialogInit, node, 0);
}

bool PlaceLevelNode(VelmarPlugin* object, const LevelNode& node) {
    // A negative index means the node found no place, and the list is left untouched.
    const LevelNodePlace place = InsertLevelNode(object->panelSettings, node);
    if (place.index < 0) return false;
    // A replaced node keeps the row count, so only its row is redrawn. A new node needs a row at
    // its index, which moves later rows down just as the nodes moved.
    if (place.replaced) {
        RedrawRow(object->levelMapList, place.index);
    } else {
        InsertLevelMapRow(object->levelMapList, place.index);
    }
    return true;
}

HostErr EditLevelNode(VelmarPlugin* object, int32_t row) {
    assert(object);
    AppContextGuard context(object->PluginRef());
    LayerLineSettings& settings = object->panelSettings;
    if (row < 0 || row >= BoundedLevelNodeCount(settings)) return 0;
    // The old values are kept to compare with what the dialog returns.
    const LevelNode old = settings.levelNodes[row];
    LevelNode node = old;
    if (RunLevelNodeDialog(object->panelDialog, &node) != IDOK) return 0;
    // The floats are compared exactly. Unchanged values write nothing and answer 0.
    if (node.input == old.input && node.output == old.output) return 0;
    // A new output alone keeps the node at its row.
    if (node.input == old.input) {
        settings.levelNodes[row].output = node.output;
        RedrawRow(object->levelMapList, row);
    } else {
        // A new input can change the node's place, so the row and the node are removed first and
        // then placed again by the insertion rule.
        SendMessageW(object->levelMapList, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
        RemoveLevelNode(settings, row);
        PlaceLevelNode(object, node);
    }
    const HostErr result = WriteLevelProfile(settings.levelNodes, settings.levelNodeCount);
    SetFocus(object->levelMapList);
    return result;
}
