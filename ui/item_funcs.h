// The toolkit's control operations (the ItemFuncs table) and the helpers built
// on them. A control is given by its window; operations on a null control do
// nothing and answer 0 unless noted. Values are in points at the interface and
// in the control's unit inside its record.
#pragma once

#include <cstdint>

#include "ui/toolkit_tables.h"

void ItemSetNotifyProc(HWND control, ItemNotifyProc proc);
void ItemReserved1(HWND control, int32_t value);
int32_t ItemGetId(HWND control);
HWND ItemGetDialog(HWND control);
HWND ItemGetList(HWND control);
void ItemShow(HWND control, int32_t showCommand);
bool ItemIsVisible(HWND control);
void ItemEnable(HWND control, bool enable);
bool ItemIsEnabled(HWND control);
void ItemActivate(HWND control);
bool ItemIsActive(HWND control);
void ItemSetBounds(HWND control, const RECT* bounds);
// The control's window rectangle in its parent's client coordinates.
void ItemGetBounds(HWND control, RECT* bounds);
void ItemMoveTo(HWND control, int32_t x, int32_t y);
void ItemSelectAllText(HWND control);
void ItemSetStep(HWND control, double step);
void ItemSetUnits(HWND control, int16_t unit);
int16_t ItemGetUnits(HWND control);
void ItemReserved18(HWND control, int32_t value);
void ItemReserved19(HWND control, int32_t value);
void ItemSetChecked(HWND control, bool checked);
bool ItemIsChecked(HWND control);
void ItemSetIntValue(HWND control, int32_t points);
int32_t ItemGetIntValue(HWND control);
void ItemSetRealValue(HWND control, double points);
double ItemGetRealValue(HWND control);
void ItemSetIntMin(HWND control, int32_t points);
// INT32_MIN (0x80000000) without a record.
int32_t ItemGetIntMin(HWND control);
void ItemSetIntMax(HWND control, int32_t points);
int32_t ItemGetIntMax(HWND control);
void ItemSetRealMin(HWND control, double points);
// NaN without a record.
double ItemGetRealMin(HWND control);
void ItemSetRealMax(HWND control, double points);
double ItemGetRealMax(HWND control);
void ItemSetPicture(HWND control, int32_t bitmapId);
void ItemSetTextW(HWND control, const char16_t* text);
void ItemGetTextW(HWND control, char16_t* buffer, int32_t size);
void ItemSetTextA(HWND control, const char* text);
void ItemGetTextA(HWND control, char* buffer, int32_t size);
// Reads the typed text into the control's value; true when the value changed.
bool ItemCommitText(HWND control);

// A real control: its unit, and its range in points (through single precision;
// the maximum is at least the minimum).
void ItemInitReal(HWND control, int16_t unit, float minimum, float maximum);
// An integer control: its unit and its range in points.
void ItemInitInt(HWND control, int16_t unit, int32_t minimum, int32_t maximum);
// The selected index of a combo control, -1 for none.
int32_t ItemGetSelectedIndex(HWND control);
// Shows the control's value as the host writes it in the control's unit.
void ItemShowValue(HWND control, const struct ControlRecord& record);
