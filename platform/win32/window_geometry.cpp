// Window rectangles, moves and coordinate mapping, and window regions. A
// window has no frame: its client area is the whole window.
#include <algorithm>

#include "win32/gdi_objects.h"
#include "win32/window_store.h"

using win32::FindWindowRecord;
using win32::Window;

namespace {

// The offset of the window's client origin on the screen.
POINT ClientOrigin(HWND window) {
    const Window* record = FindWindowRecord(window);
    // With no frame, the client origin is the top-left of the window's screen rectangle. An
    // unknown window maps as the screen origin.
    if (!record) return POINT{0, 0};
    const RECT screen = win32::ScreenRectOf(*record);
    return POINT{screen.left, screen.top};
}

void PlaceWindow(HWND window, int x, int y, int width, int height, bool redraw) {
    Window* record = FindWindowRecord(window);
    if (!record) return;
    const RECT old = record->rect;
    // Negative sizes clamp to zero: x 10 with width -5 gives left 10 and right 10.
    record->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    if (redraw) record->invalid = true;
    // WM_MOVE goes out only when the top-left changed. Its lParam carries x and y in 16-bit
    // halves.
    if (old.left != record->rect.left || old.top != record->rect.top) {
        SendMessageW(window, WM_MOVE, 0, MAKELPARAM(x, y));
    }
    // The record is looked up again because a WM_MOVE handler may have destroyed the window.
    // WM_SIZE compares the requested size with the old one.
    if (FindWindowRecord(window) && (old.right - old.left != width || old.bottom - old.top != height)) {
        SendMessageW(window, WM_SIZE, 0, MAKELPARAM(std::max(0, width), std::max(0, height)));
    }
}

}  // namespace

extern "C" {

BOOL GetWindowRect(HWND window, LPRECT rect) {
    const Window* record = FindWindowRecord(window);
    if (!record || !rect) return FALSE;
    *rect = win32::ScreenRectOf(*record);
    return TRUE;
}

// The client rectangle always starts at 0,0: a window at {10, 20, 110, 70} gives {0, 0, 100, 50}.
BOOL GetClientRect(HWND window, LPRECT rect) {
    const Window* record = FindWindowRecord(window);
    if (!record || !rect) return FALSE;
    *rect = RECT{0, 0, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top};
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    if (!FindWindowRecord(window)) return FALSE;
    PlaceWindow(window, x, y, width, height, repaint != FALSE);
    return TRUE;
}

// The insert-after window is ignored, so the order of siblings never changes here.
BOOL SetWindowPos(HWND window, HWND /*insertAfter*/, int x, int y, int width, int height, UINT flags) {
    const Window* record = FindWindowRecord(window);
    if (!record) return FALSE;
    // SWP_NOMOVE and SWP_NOSIZE replace the arguments with the current position or size.
    // PlaceWindow then sends no WM_MOVE or WM_SIZE for what is unchanged.
    if (flags & SWP_NOMOVE) x = record->rect.left, y = record->rect.top;
    if (flags & SWP_NOSIZE) {
        width = record->rect.right - record->rect.left;
        height = record->rect.bottom - record->rect.top;
    }
    PlaceWindow(window, x, y, width, height, !(flags & SWP_NOREDRAW));
    // Show is applied before hide, so when both flags are given the window ends hidden. SW_SHOWNA
    // is passed for the show.
    if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    if (!FindWindowRecord(window) || !point) return FALSE;
    const POINT origin = ClientOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    if (!FindWindowRecord(window) || !point) return FALSE;
    const POINT origin = ClientOrigin(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    // A null window stands for the screen, whose origin is 0,0. A null point array is accepted
    // only with a count of 0.
    if ((from && !FindWindowRecord(from)) || (to && !FindWindowRecord(to)) || (!points && count)) return 0;
    const POINT a = from ? ClientOrigin(from) : POINT{0, 0};
    const POINT b = to ? ClientOrigin(to) : POINT{0, 0};
    const LONG dx = a.x - b.x;
    const LONG dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The offset is answered with dx in the low word and dy in the high word. From a window whose
    // origin is 100,50 to one at 30,20, points move by 70,30.
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
    Window* record = FindWindowRecord(window);
    // The region is adopted before anything changes, so a region AdoptRegion rejects leaves the
    // window's old region in place.
    if (!record || (region && !win32::AdoptRegion(region))) return 0;
    // A different old region is deleted. Setting the same region again keeps it, and a null region
    // clears it.
    if (record->region && record->region != region) win32::DeleteOwnedRegion(record->region);
    record->region = region;
    if (redraw) record->invalid = true;
    return 1;
}

int GetWindowRgnBox(HWND window, LPRECT rect) {
    const Window* record = FindWindowRecord(window);
    // A window without a region answers RGN_ERROR.
    if (!record || !record->region || !rect) return RGN_ERROR;
    return GetRgnBox(record->region, rect);
}

}  // extern "C"
