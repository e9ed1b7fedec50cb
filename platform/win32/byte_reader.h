// Little-endian reads from byte buffers, for the file formats the stand-in parses
// (ELF headers, the binary resource format, the plug-in property list).
#pragma once

#include <cstddef>
#include <cstdint>

namespace win32 {

inline uint16_t LoadLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t LoadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t LoadLe64(const uint8_t* p) {
    return static_cast<uint64_t>(LoadLe32(p)) | (static_cast<uint64_t>(LoadLe32(p + 4)) << 32);
}

// Four bytes in reading order as a four-character code, the first in the high byte.
inline uint32_t LoadFourCharCode(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// n rounded up to a multiple of 4 (a DWORD boundary); n must be below SIZE_MAX - 3.
inline size_t AlignToDword(size_t n) {
    return (n + 3) & ~static_cast<size_t>(3);
}

}  // namespace win32
