// Memory blocks whose start is a multiple of 64 bytes: a cache line, where
// 16-float vectors of the block neither straddle lines nor split their loads.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

constexpr uint64_t kAlignedBlockAlignment = 64;

// Writes the block, or null, to *block in every case. Answers 0, or 'MEMO' when no
// memory is available. The label names the buffer for the reader; it is not used.
HostErr AllocAlignedBlock(uint64_t size, void** block, const char* label);

// Frees a block of AllocAlignedBlock; null is passed over.
void FreeAlignedBlock(void* block);
