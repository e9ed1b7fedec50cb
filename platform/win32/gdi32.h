// GDI objects the plug-in makes and hands to windows: brushes, regions, bitmaps,
// icons, and the device context of the colour messages. Included by
// win32/windows.h. Nothing is drawn; the stand-in counts live objects so that a
// test can see none is left behind (StandInGdiObjectCount in win32/standin.h).
#pragma once

#include "win32/user32.h"

#define RGB(r, g, b)                                                                  \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>(c))
#define GetGValue(c) (static_cast<BYTE>((c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))
#define CLR_INVALID 0xFFFFFFFF

// Region types.
#define RGN_ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

// LoadImageW flags.
#define LR_DEFAULTCOLOR 0x00000000
#define LR_DEFAULTSIZE 0x00000040
#define LR_SHARED 0x00008000

extern "C" {

HBRUSH CreateSolidBrush(COLORREF color);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
int GetRgnBox(HRGN region, LPRECT rect);
// Deletes a brush, region or bitmap. A region that a window owns cannot be
// deleted (FALSE); neither can an unknown or already deleted object.
BOOL DeleteObject(HGDIOBJ object);

// Bitmaps and icons from the module's resources; null when missing.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
BOOL DestroyIcon(HICON icon);

// A device context of a window, for the colour messages (WM_CTLCOLOR...).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);

}  // extern "C"
