/*
 * By default the engine allocates and releases through the aligned-block functions.
 */
#include "engine/plane_allocator.h"

#include "geometry/aligned_block.h"

PlaneAllocator g_planeAllocator = {AllocAlignedBlock, FreeAlignedBlock};
