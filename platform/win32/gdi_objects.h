// The registry of GDI objects (brushes, regions, bitmaps, icons) and device
// contexts. Internal to platform/win32.
#pragma once

#include <cstddef>

#include "win32/windows.h"

namespace win32 {

// Marks a region as owned by a window; false for an unknown region.
bool AdoptRegion(HRGN region);
// Deletes a region a window owned (with the window, or when replaced).
void DeleteOwnedRegion(HRGN region);
// The bounding box of a live region.
bool RegionBox(HRGN region, RECT* box);
// The colour of a live brush.
bool BrushColor(HBRUSH brush, COLORREF* color);
// Whether the handle is a live bitmap or icon.
bool IsImage(HANDLE image);
// Live brushes, regions, bitmaps and icons.
size_t GdiObjectCount();
// Deletes every object and device context.
void ResetGdiObjects();

}  // namespace win32
