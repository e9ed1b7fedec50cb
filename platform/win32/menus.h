// The registry of menus. Internal to platform/win32.
#pragma once

#include <cstddef>

namespace win32 {

// Live menus and submenus.
size_t MenuCount();
// Forgets every menu.
void ResetMenus();

}  // namespace win32
