// Memory handles of the AI MdMemory Suite: a handle points at the pointer to
// its data, so the data may move while the handle stays.
#pragma once

#include <cstddef>

#include "sdk/host_types.h"

namespace host {

// A new handle to `size` zeroed bytes; null when out of memory.
HostMemHandle NewMemHandle(size_t size);
// Whether the handle is alive (made by NewMemHandle and not yet disposed).
bool IsMemHandle(HostMemHandle handle);
// The number of handles alive.
size_t LiveMemHandles();

}  // namespace host
