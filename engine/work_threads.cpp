// The thread count of the preview's parallel regions.
#include "engine/work_threads.h"

#include <omp.h>

#include <algorithm>

#include "engine/processor_load.h"

int64_t g_pixelsPerThread = kPixelsPerThread;

// At least 1, even when no processor is left to spare.
int32_t AllowedWorkThreads() { return std::max(std::min(omp_get_max_threads(), ThreadsBesideOtherPrograms()), 1); }

int32_t ChooseWorkThreads(int64_t pixels, int64_t units) {
    const int64_t caller = AllowedWorkThreads();
    // The divisor is kept at 1 or more; e.g. 100,000 pixels at 32,768 per thread allow 3 threads.
    const int64_t byWork = std::max<int64_t>(pixels / std::max<int64_t>(g_pixelsPerThread, 1), 1);
    return static_cast<int32_t>(std::max<int64_t>(std::min({caller, byWork, units}), 1));
}

int32_t ChooseStreamThreads(int64_t elements, int64_t units) {
    // 200,000 elements weigh as 25,000 pixels, below the bound: one thread.
    return ChooseWorkThreads(elements / kStreamElementsPerPixel, units);
}
