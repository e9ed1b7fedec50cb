// Copying bytes between the host's stores and a caller's buffer. memcpy wants
// valid pointers even for no bytes, but an empty store has no data pointer and
// a caller that asks for nothing may pass no buffer: no bytes, no call.
#pragma once

#include <cstddef>
#include <cstring>

namespace host {

inline void CopyBytes(void* to, const void* from, size_t count) {
    if (count > 0) std::memcpy(to, from, count);
}

}  // namespace host
