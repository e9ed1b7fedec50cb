// What the built-in controls offer the rest of the stand-in beyond their
// messages: the user's own gestures that have no message of their own.
// Internal to platform/win32.
#pragma once

#include <string>

#include "win32/windows.h"

namespace win32 {

// The static control deletes its picture with itself (pictures the dialog
// manager loaded from the template).
void MarkStaticImageOwned(HWND control);

// The user picks an entry of a combo box (or of an extended combo box's inner
// one): the selection changes, then CBN_SELCHANGE goes to the parent. False for
// an index out of range, which changes nothing.
bool ComboUserSelect(HWND combo, int index);

// The list view's cell rectangle in its client coordinates; a row past the last
// gives the rectangle the next row would have.
bool ListViewCellRect(HWND list, int row, int column, RECT* rect);

// The tooltip shows the tip of a tool registered for the window at the point
// (the window's client coordinates): the text, asked for when the tool supplies
// it on request. False when no tool of this tooltip covers the point.
bool TooltipShow(HWND tooltip, HWND window, POINT point, std::u16string* text);
// The tip the tooltip shows, empty when none.
std::u16string TooltipShownText(HWND tooltip);

}  // namespace win32
