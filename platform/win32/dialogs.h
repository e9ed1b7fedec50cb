// Dialog windows from templates, shared by the modeless and modal entry points.
// Internal to platform/win32.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/windows.h"

namespace win32 {

// Creates the dialog and its controls and sends WM_INITDIALOG; null when the
// template is malformed or names a class that does not exist. A modal dialog
// stays hidden until its modal loop shows it; a modeless one is shown when its
// template says WS_VISIBLE.
HWND CreateDialogFromBytes(HINSTANCE instance, const uint8_t* bytes, size_t size, HWND parent, DLGPROC proc,
                           LPARAM initParam, bool modal);
// The template resource of a module: its bytes and size, or false.
bool FindDialogResource(HINSTANCE instance, LPCWSTR name, const uint8_t** bytes, size_t* size);
// The most a template given only by its address is read.
inline constexpr size_t kUnboundedTemplateSize = 0x10000;

}  // namespace win32
