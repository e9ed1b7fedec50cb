// The solved levels turned into the preview raster's bytes.
#pragma once

#include <cstdint>

// Byte j of the levels' memory = the low byte of level j, for j in
// begin..end - 1, as a loop from the first element up would leave it; the
// bytes before begin and the levels from end on are not touched.
void NarrowInPlace(int16_t* levels, int64_t begin, int64_t end);
