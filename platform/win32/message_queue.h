// The posted-message queue of the user-interface thread. Internal to
// platform/win32.
#pragma once

#include <cstddef>

namespace win32 {

size_t PostedMessageCount();
void ClearPostedMessages();

}  // namespace win32
