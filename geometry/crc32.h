// CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320) for change detection.
#pragma once

#include <cstdint>

// For each byte: state = (state >> 8) ^ table[(state ^ byte) & 0xFF]. No inversion
// before or after: the caller chooses the start value and reads the raw state. A
// length of 0 or less leaves the state.
void Crc32Update(uint32_t& state, const void* bytes, int32_t length);
