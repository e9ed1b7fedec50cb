// The level-map node editor "AddLevelNode": input and output of one node, in
// percent, and the edits of the panel's level map that go through it.
#pragma once

#include <cstdint>

#include "document/layer_line_settings.h"
#include "sdk/host_types.h"
#include "win32/windows.h"

class VelmarPlugin;

// The node dialog's init procedure: edits 4 and 6 become real controls in
// percent (unit 6) from 0 to 100 showing the node's input and output (the
// dialog's user data); OK gets LevelNodeDialogApply.
void LevelNodeDialogInit(HWND dialog);
// OK: both values go back into the node as floats.
void LevelNodeDialogApply(HWND control, int32_t code);

// Runs the node dialog on the node; answers the dialog's end code (1 OK).
int32_t RunLevelNodeDialog(HWND owner, LevelNode* node);

// Places the node in the panel's level map by the insertion rule and shows it:
// a replaced node's row is redrawn, a new node gets its row. False when the
// map is full.
bool PlaceLevelNode(VelmarPlugin* object, const LevelNode& node);

// Edits the node of the row in the node dialog. Nothing when the dialog is not
// left with OK or both values stay; a new output changes the node in place, a
// new input moves it by the insertion rule (it replaces a node with that
// input). Then the level map is written to the current layer and the list
// takes the focus; answers that write's result (0 when nothing changed).
HostErr EditLevelNode(VelmarPlugin* object, int32_t row);
