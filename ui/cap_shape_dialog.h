// The "set cap shape" dialog: one cap, its length in edit 5 (0 to 20) and its
// shape in combo 6 ("◗" round, "►" sharp), passed as a CapEnd user data.
#pragma once

#include <cstdint>

#include "document/cap_token.h"
#include "ui/toolkit_tables.h"

inline constexpr int32_t kCapLengthEdit = 5;
inline constexpr int32_t kCapShapeCombo = 6;

// Init procedure: shows the cap's length and selects its shape.
void CapShapeDialogInit(HWND dialog);
// OK procedure: reads the length and the shape (no selection: no cap) into
// the cap.
void CapShapeDialogApply(HWND control, int32_t code);

// Runs the dialog with the cap; true on OK, when the cap holds the answer.
bool RunCapShapeDialog(CapEnd& cap);
