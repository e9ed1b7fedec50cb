// The level-map list (control 4 of the panel dialog): one callback row per
// level node, Delete removes the selected node, a double click edits the node
// under the pointer or adds one.
#pragma once

#include <cstdint>

#include "win32/windows.h"

class VelmarPlugin;

// The list's window procedure, put in place of its own by InitPanelControls.
// Without the property "TPNL" the message is swallowed; otherwise the level
// map handles it, then the list's own procedure does.
LRESULT LevelMapListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

// Inserts a row whose cells are asked for (LVN_GETDISPINFOW) at the index;
// answers the list's result, -1 on failure.
LRESULT InsertLevelMapRow(HWND list, int32_t index);

// Shows the panel's level map again: every row goes, then one row per node
// (stopping at the first failure). The node count is bounded first.
void FillLevelMapList(VelmarPlugin* object);

// The text of a cell: the node's input (column 0) or output (column 1) as
// "%.3g %"; empty for a row outside the nodes; "0 %" for other columns.
void LevelMapCellText(const VelmarPlugin* object, int32_t row, int32_t column, char16_t* buffer, int32_t size);
