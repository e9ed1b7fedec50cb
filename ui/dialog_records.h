// What the toolkit keeps per running modal dialog (DialogRecord, the dialog's
// GWLP_USERDATA) and per control that needs one (ControlRecord, the control's
// GWLP_USERDATA, handed out by the dialog that owns the control).
#pragma once

#include <cstdint>

#include "ui/toolkit_tables.h"

inline constexpr int32_t kMaxControlRecords = 128;
inline constexpr int32_t kMaxDialogBitmaps = 128;

struct ControlRecord {
    ItemNotifyProc notifyProc;
    int16_t unit;
    double minimum;  // in the control's unit
    double maximum;
    double value;
    double step;  // what one arrow-key press adds
};

struct DialogRecord {
    ControlRecord controls[kMaxControlRecords];
    int32_t controlCount;
    HBITMAP bitmaps[kMaxDialogBitmaps];
    int32_t bitmapCount;
    DialogInitProc initProc;
    void* userData;
    int32_t initialised;  // 0 until the init procedure has returned
};

// The record of a dialog the toolkit runs, or null for any other window.
DialogRecord* DialogRecordOf(HWND dialog);
// The control's record, or null when it has none.
ControlRecord* ControlRecordOf(HWND control);
// The control's record, handed out by its dialog on first need: no notify
// procedure, unit 0, range -1e200 to 1e200, step 1, value 0. Null when the
// control is not in a toolkit dialog or the dialog's records are used up.
ControlRecord* AttachControlRecord(HWND control);
